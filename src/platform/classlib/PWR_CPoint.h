#pragma once
#include "platform/classlib/PWR_Defs.h"

class PWR_CPoint {
public:
    PWR_CPoint() = default;
    PWR_CPoint(UNITS x, UNITS y) : x(x), y(y) {}

    PWR_CPoint operator+(const PWR_CPoint& other) const { return {x + other.x, y + other.y}; }
    PWR_CPoint operator-(const PWR_CPoint& other) const { return {x - other.x, y - other.y}; }
    bool operator==(const PWR_CPoint&) const = default;

    UNITS x = 0;
    UNITS y = 0;
};
