#pragma once
// A rectangle in logical units: left and top inside, right and bottom just outside.
#include "platform/classlib/PWR_CPoint.h"
#include "platform/toolkit/XvtTypes.h"

class PWR_CRect {
public:
    PWR_CRect() = default;
    PWR_CRect(UNITS left, UNITS top, UNITS right, UNITS bottom) : left(left), top(top), right(right), bottom(bottom) {}
    PWR_CRect(const PWR_CPoint& topLeft, const PWR_CPoint& bottomRight);
    static PWR_CRect FromRCT(const RCT& rect);

    UNITS Left() const { return left; }
    UNITS Top() const { return top; }
    UNITS Right() const { return right; }
    UNITS Bottom() const { return bottom; }
    UNITS Width() const { return right - left; }
    UNITS Height() const { return bottom - top; }
    PWR_CPoint TopLeft() const { return {left, top}; }
    PWR_CPoint BottomRight() const { return {right, bottom}; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool IsPointInRect(const PWR_CPoint& point) const;

    PWR_CRect Inset(UNITS dx, UNITS dy) const;
    PWR_CRect Offset(UNITS dx, UNITS dy) const;
    PWR_CRect Union(const PWR_CRect& other) const;
    PWR_CRect Intersection(const PWR_CRect& other) const;
    // Truncated to whole device pixels.
    RCT ToRCT() const;

    bool operator==(const PWR_CRect&) const = default;

    UNITS left = 0;
    UNITS top = 0;
    UNITS right = 0;
    UNITS bottom = 0;
};
