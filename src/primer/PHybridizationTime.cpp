/*
 * Works out a hybridization half-time in seconds and, separately, turns a number of seconds into a
 * short text whose units grow from seconds to minutes to hours.
 */
#include "primer/PHybridizationTime.h"

#include <cmath>
#include <cstdio>

namespace {

// The constants go through a text round trip into single precision.
float SinglePrecision(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", value);
    float result = 0;
    std::sscanf(text, "%f", &result);
    return result;
}

std::string Format(const char* format, long whole, double fraction)
{
    char text[64];
    std::snprintf(text, sizeof text, format, whole, fraction);
    return text;
}

}  // namespace

// The half-time is ln 2 / (rate constant * sqrt(length) * concentration), and dividing by 1e-12
// turns pM into molar. Length 25 at 250 pM gives about 1584 seconds, which DurationText shows as "
// 26 min 24 sec".
double PHybridizationTime::CalcHalfTime(int primerLength, float concentration)
{
    static const float ln2 = SinglePrecision(std::log(2.0));
    static const float rateConstant = SinglePrecision(1e5 * 3.5);
    const long double a = 1.0L / (std::sqrt((long double)primerLength) * concentration);
    const long double b = (long double)ln2 / rateConstant;
    return double((a * b) / 1e-12L);
}

std::string PHybridizationTime::DurationText(double seconds)
{
    char text[64];
    if (seconds < 60) {
        std::snprintf(text, sizeof text, " %.0f sec", seconds);
        return text;
    }
    const long minutes = long(seconds / 60);
    if (minutes < 60)
        return Format(" %li min %.0f sec", minutes, seconds - 60.0 * double(minutes));
    const long hours = minutes / 60;
    // Taken from the seconds, not the whole minutes, so that the fraction still rounds: 3700
    // seconds leave 1.67, shown as 2 min.
    const double remainingMinutes = seconds / 60 - 60.0 * double(hours);
    if (remainingMinutes < 0.5) {
        std::snprintf(text, sizeof text, " %li hr", hours);
        return text;
    }
    return Format(" %li hr %.0f min", hours, remainingMinutes);
}
