#pragma once
// A run of residues of one alignment row, and the moves that slide it into the gaps beside it.
// Columns are 1-based and inclusive. A move only trades places with gaps: the row's letters stay
// as they were, in their order.
#include <cstddef>
#include <optional>
#include <string>

class PAlignmentBlock {
public:
    struct Range {
        std::size_t first = 0;
        std::size_t last = 0;
        bool operator==(const Range&) const = default;
    };

    // The run of residues around `column` when at least one gap bounds it; none on a gap, past
    // the row or in a row without gaps.
    static std::optional<Range> RunAround(const std::string& row, std::size_t column);
    // The gaps right before the block, up to the row's start.
    static std::size_t GapsBefore(const std::string& row, const Range& block);
    // The gaps right after the block, up to the next letter or the row's end.
    static std::size_t GapsAfter(const std::string& row, const Range& block);
    // Slides the block up to `cells` to the left over the gaps before it; they reappear after
    // it, or are dropped when the block ends the row. Returns the cells moved.
    static std::size_t MoveLeft(std::string& row, Range& block, std::size_t cells);
    // Slides the block up to `cells` to the right over the gaps after it; they reappear before
    // it. A block that ends the row stays. Returns the cells moved.
    static std::size_t MoveRight(std::string& row, Range& block, std::size_t cells);
    // A found match may be dragged when it holds no gap and gaps stand at both its ends (the
    // row's start or end counting as one side's gap), but not when it is the whole row.
    static bool IsBetweenGaps(const std::string& row, const Range& match);

private:
    static bool IsInside(const std::string& row, const Range& block);
};
