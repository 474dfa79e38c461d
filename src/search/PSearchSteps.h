#pragma once

#include <array>
#include <cstdint>

class PCandidateFilters;
class PCandidateList;
class PSearchThresholds;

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

    // What a filter reads and writes; the enumeration reads the range, the others the input.
    struct Work {
        const PCandidateFilters& filters;
        const PSearchThresholds& limits;
        bool isSense;
        int32_t first;
        int32_t lastStart;
        int32_t shortest;
        int32_t longest;
        const PCandidateList& in;
        PCandidateList& out;
        int32_t rejected[2];
    };

    struct Step {
        // Only the enumeration runs with every switch off.
        bool alwaysRuns;
        int judgedCount;
        Judged judged[2];
        void (*filter)(Work& work);

        bool Runs(const PSearchThresholds& limits) const;
        // The first judged criterion that is on, whose light shows the step running; or none.
        const Judged* Lit(const PSearchThresholds& limits) const;
    };

    static const std::array<Step, kSteps>& All();
};
