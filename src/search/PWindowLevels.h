#pragma once

#include "search/PCandidateList.h"

#include <cstdint>
#include <vector>

// What the first three steps (Tm and GC, degeneracy, 3' end stability and GC clamp) make of
// the candidate windows of one strand at each stringency level of a search. The levels are
// judged in one walk over the windows, which they share; a level's survivors are not kept
// one by one: redundancy passes at most the shortest survivor of a start, so only its length is.
class PWindowLevels {
public:
    // The windows of a strand: starts first .. lastStart, lengths shortest .. longest.
    struct Range {
        int32_t first = 0;
        int32_t lastStart = -1;
        int32_t shortest = 0;
        int32_t longest = -1;

        bool operator==(const Range&) const = default;
    };

    struct Level {
        int32_t tmRejected = 0;
        int32_t gcRejected = 0;
        int32_t degeneracyRejected = 0;
        int32_t stabilityRejected = 0;
        int32_t clampRejected = 0;
        // Windows that pass the three steps.
        int32_t passed = 0;
    };

    // Whether these windows of the strand have been judged since the last Clear.
    bool Holds(const Range& range, bool isSense) const
    {
        return itsJudged && itsRange == range && itsIsSense == isSense;
    }
    // Empties the levels and notes which windows they will hold.
    void Start(const Range& range, bool isSense, std::size_t levelCount)
    {
        itsRange = range;
        itsIsSense = isSense;
        itsJudged = true;
        itsLevels.assign(levelCount, Level());
        const int32_t starts = range.lastStart >= range.first ? range.lastStart - range.first + 1 : 0;
        itsShortestPassing.assign(static_cast<std::size_t>(starts) * levelCount, 0);
    }
    void Clear()
    {
        itsJudged = false;
        itsLevels.clear();
        itsShortestPassing.clear();
    }
    // By level, the length of the shortest window of a start that passes the three steps, for
    // the judge to fill; primers have at most 70 letters.
    uint8_t* ShortestPassingOf(int32_t start)
    {
        return itsShortestPassing.data() + static_cast<std::size_t>(start - itsRange.first) * itsLevels.size();
    }
    // Those windows of every start in order: the only ones redundancy can pass. Every start is
    // written after the windows found so far, and only one with a window moves the end on, so
    // that no branch waits for the length.
    PCandidateList FirstOfEachStart(std::size_t level) const
    {
        PCandidateList first;
        const std::size_t levels = itsLevels.size();
        const std::size_t starts = levels != 0 ? itsShortestPassing.size() / levels : 0;
        if (starts == 0) {
            return first;  // no lengths to point into
        }
        first.starts.resize(starts);
        first.lengths.resize(starts);
        int32_t* const firstStarts = first.starts.data();
        int32_t* const firstLengths = first.lengths.data();
        const uint8_t* const lengths = itsShortestPassing.data() + level;
        std::size_t found = 0;
        // Unrolled, the loop's own count and test no longer outweigh its few steps.
#pragma GCC unroll 4
        for (std::size_t start = 0; start < starts; ++start) {
            const uint8_t length = lengths[start * levels];
            firstStarts[found] = itsRange.first + static_cast<int32_t>(start);
            firstLengths[found] = length;
            found += length != 0 ? 1 : 0;
        }
        first.starts.resize(found);
        first.lengths.resize(found);
        return first;
    }
    Level& At(std::size_t level) { return itsLevels[level]; }
    const Level& At(std::size_t level) const { return itsLevels[level]; }
    std::size_t LevelCount() const { return itsLevels.size(); }

private:
    Range itsRange;
    bool itsIsSense = true;
    bool itsJudged = false;
    std::vector<Level> itsLevels;
    // By start, then level; 0 where no window passes.
    std::vector<uint8_t> itsShortestPassing;
};
