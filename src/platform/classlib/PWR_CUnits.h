#pragma once
// Logical units: one unit is mapping device pixels. The screen mapping is normally 1.0; the
// printer mapping is the printer's dots per inch / 100 and never 0.
#include "platform/classlib/PWR_CRect.h"

class PWR_CUnits {
public:
    enum Device { SCREEN = 0, PRINTER = 1 };

    PWR_CUnits(float hScreen = 1.0f, float vScreen = 1.0f, float hPrinter = 1.0f, float vPrinter = 1.0f,
               Device device = SCREEN);

    void SetScreenMapping(float horizontal, float vertical);
    void SetPrinterMapping(float horizontal, float vertical);
    void SetOutputDevice(Device newDevice) { device = newDevice; }
    Device GetOutputDevice() const { return device; }
    float GetHMapping() const;
    float GetVMapping() const;
    float GetPrinterHMapping() const { return hPrinter; }
    float GetPrinterVMapping() const { return vPrinter; }

    int LogicalToPhysicalH(UNITS units) const;
    int LogicalToPhysicalV(UNITS units) const;
    UNITS PhysicalToLogicalH(int pixels) const;
    UNITS PhysicalToLogicalV(int pixels) const;

    static float PrinterMappingFor(int dotsPerInch);
    // The program-wide units; a default screen mapping until one is set.
    static PWR_CUnits* GetGlobalUnits();
    static void SetGlobalUnits(PWR_CUnits* units);

private:
    static float Sane(float mapping);

    float hScreen;
    float vScreen;
    float hPrinter;
    float vPrinter;
    Device device;
};
