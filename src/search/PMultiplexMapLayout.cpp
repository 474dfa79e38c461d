/*
 * Turns map widths and scroll bar positions into base counts and places, in integer arithmetic
 * without state. VisibleBases comes first, as the two scroll methods take its result.
 */
#include "search/PMultiplexMapLayout.h"

#include <algorithm>

std::int32_t PMultiplexMapLayout::VisibleBases(std::int32_t mapWidth, std::int32_t charWidth, std::int32_t length)
{
    const std::int32_t fitting = mapWidth / std::max(charWidth, 1) - kLabelColumns;
    return std::clamp(fitting, 0, std::max(length, 0));
}

std::int32_t PMultiplexMapLayout::ScrollMaximum(std::int32_t length, std::int32_t visible)
{
    return length < visible ? 0 : (length - visible) / kScrollStep + 1;
}

std::int32_t PMultiplexMapLayout::FirstShown(std::int32_t barPosition, std::int32_t length, std::int32_t visible)
{
    const std::int32_t first = barPosition * kScrollStep;
    // With 100 bases and 94 visible the bar's maximum is 2; position 2 asks for base 10, but 10 +
    // 94 passes 100, so the map starts at 6.
    return std::max(0, first + visible > length ? length - visible : first);
}

std::int32_t PMultiplexMapLayout::LaneX(std::int32_t index, std::int32_t laneWidth, std::int32_t length)
{
    // The product is taken in 64 bits because a wide lane times a large index can exceed 32.
    return length > 0 ? std::int32_t(std::int64_t(laneWidth) * index / length) : 0;
}
