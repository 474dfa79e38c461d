#pragma once

#include <cstdio>
#include <string>

// The value as the windows show a figure of one decimal.
inline std::string OneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}
