/*
 * Converts between logical units and device pixels with one factor per axis, taken from the screen
 * or the printer pair according to the current device. Factors pass through Sane on their way in,
 * so the divisions back to logical units do not meet a zero.
 */
#include "platform/classlib/PWR_CUnits.h"

#include <cmath>

namespace {
PWR_CUnits defaultUnits;
PWR_CUnits* globalUnits = nullptr;
} // namespace

PWR_CUnits::PWR_CUnits(float hScreen, float vScreen, float hPrinter, float vPrinter, Device device)
    : hScreen(Sane(hScreen)), vScreen(Sane(vScreen)), hPrinter(Sane(hPrinter)), vPrinter(Sane(vPrinter)),
      device(device)
{
}

float PWR_CUnits::Sane(float mapping)
{
    return mapping > 0.0f && std::isfinite(mapping) ? mapping : 1.0f;
}

void PWR_CUnits::SetScreenMapping(float horizontal, float vertical)
{
    hScreen = Sane(horizontal);
    vScreen = Sane(vertical);
}

void PWR_CUnits::SetPrinterMapping(float horizontal, float vertical)
{
    hPrinter = Sane(horizontal);
    vPrinter = Sane(vertical);
}

float PWR_CUnits::GetHMapping() const
{
    return device == PRINTER ? hPrinter : hScreen;
}

float PWR_CUnits::GetVMapping() const
{
    return device == PRINTER ? vPrinter : vScreen;
}

int PWR_CUnits::LogicalToPhysicalH(UNITS units) const
{
    // The cast cuts toward zero: 15 units at a mapping of 1.5 give 22 pixels, not 23.
    return static_cast<int>(units * GetHMapping());
}

int PWR_CUnits::LogicalToPhysicalV(UNITS units) const
{
    return static_cast<int>(units * GetVMapping());
}

UNITS PWR_CUnits::PhysicalToLogicalH(int pixels) const
{
    return static_cast<UNITS>(pixels) / GetHMapping();
}

UNITS PWR_CUnits::PhysicalToLogicalV(int pixels) const
{
    return static_cast<UNITS>(pixels) / GetVMapping();
}

float PWR_CUnits::PrinterMappingFor(int dotsPerInch)
{
    return dotsPerInch > 0 ? static_cast<float>(dotsPerInch) / 100.0f : 1.0f;
}

PWR_CUnits* PWR_CUnits::GetGlobalUnits()
{
    return globalUnits != nullptr ? globalUnits : &defaultUnits;
}

void PWR_CUnits::SetGlobalUnits(PWR_CUnits* units)
{
    // Just the pointer is kept, so the object must outlive its use here; null brings the default
    // units back.
    globalUnits = units;
}
