#pragma once

#include "search/PWindowLevels.h"

#include <array>
#include <cstdint>
#include <vector>

class PCandidateFilters;
class PCandidateList;
class PSearchThresholds;
class PStructureLimitFilter;

// The seven steps through which a search pass takes the candidates of one strand, in their
// fixed order: which criteria each judges, the result row and title of each, and the filter
// that runs it. The engine runs them in one loop; the progress window labels its rows by them.
class PSearchSteps {
public:
    static constexpr int kSteps = 7;
    // A judged criterion that has no switch: its step always runs and writes its row.
    static constexpr int kNoSwitch = -1;

    struct Judged {
        int criterion;
        int row;
        const char* title;

        bool IsOn(const PSearchThresholds& limits) const;
    };

    // What a filter reads and writes. The first three steps judge the strand's windows at
    // every level of the search at once (the enumeration does it) and read the judgement of
    // the pass's level; redundancy takes the shortest survivor of each start from it; the
    // others read the input list.
    struct Work {
        const PCandidateFilters& filters;
        const PSearchThresholds& limits;
        bool isSense;
        PWindowLevels::Range range;
        const std::vector<PSearchThresholds>& levels;
        std::size_t level;
        PWindowLevels& judged;
        // The anti-sense judgement to make in the same walk, when that strand searches the
        // same range next; or none.
        PWindowLevels* alsoAntisense;
        const PCandidateList& in;
        PCandidateList& out;
        int32_t rejected[2];
        const PStructureLimitFilter& structureFilter;
    };

    struct Step {
        // Only the enumeration runs with every switch off.
        bool alwaysRuns;
        int judgedCount;
        Judged judged[2];
        void (*filter)(Work& work);
        // The step is costly and judges each candidate on its own: a reading best first may
        // leave it to the candidates it reaches.
        bool judgedOnDemand;

        bool Runs(const PSearchThresholds& limits) const;
        // The first judged criterion that is on, whose light shows the step running; or none.
        const Judged* Lit(const PSearchThresholds& limits) const;
    };

    static const std::array<Step, kSteps>& All();
};
