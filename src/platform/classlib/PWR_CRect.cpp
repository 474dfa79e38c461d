#include "platform/classlib/PWR_CRect.h"

#include <algorithm>

PWR_CRect::PWR_CRect(const PWR_CPoint& topLeft, const PWR_CPoint& bottomRight)
    : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y)
{
}

PWR_CRect PWR_CRect::FromRCT(const RCT& rect)
{
    return {static_cast<UNITS>(rect.left), static_cast<UNITS>(rect.top), static_cast<UNITS>(rect.right),
            static_cast<UNITS>(rect.bottom)};
}

bool PWR_CRect::IsPointInRect(const PWR_CPoint& point) const
{
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

PWR_CRect PWR_CRect::Inset(UNITS dx, UNITS dy) const
{
    return {left + dx, top + dy, right - dx, bottom - dy};
}

PWR_CRect PWR_CRect::Offset(UNITS dx, UNITS dy) const
{
    return {left + dx, top + dy, right + dx, bottom + dy};
}

PWR_CRect PWR_CRect::Union(const PWR_CRect& other) const
{
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

PWR_CRect PWR_CRect::Intersection(const PWR_CRect& other) const
{
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

RCT PWR_CRect::ToRCT() const
{
    return RCT{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}
