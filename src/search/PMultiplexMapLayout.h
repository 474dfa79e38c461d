#pragma once

#include <cstdint>

// The arithmetic of the multiplex window's maps: how many bases the detailed map shows, how
// its scroll bar (steps of five bases) moves it, and where a base stands in the overview.
class PMultiplexMapLayout {
public:
    static constexpr std::int32_t kScrollStep = 5;
    // Characters of the map's width that its labels keep.
    static constexpr std::int32_t kLabelColumns = 6;

    // The bases of a map of that width (in the font's character widths), never more than length.
    static std::int32_t VisibleBases(std::int32_t mapWidth, std::int32_t charWidth, std::int32_t length);
    // The scroll bar's highest position; a sequence the map shows whole still scrolls 0 to 1.
    static std::int32_t ScrollMaximum(std::int32_t length, std::int32_t visible);
    // The first base shown at a bar position; the map never runs past the sequence's end.
    static std::int32_t FirstShown(std::int32_t barPosition, std::int32_t length, std::int32_t visible);
    // The x of a base in a lane that width wide, from its left edge.
    static std::int32_t LaneX(std::int32_t index, std::int32_t laneWidth, std::int32_t length);
};
