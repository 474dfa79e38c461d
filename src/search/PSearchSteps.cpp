#include "search/PSearchSteps.h"

#include "search/PCandidateFilters.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchThresholds.h"

namespace {

using C = PSearchCriteria;
using Work = PSearchSteps::Work;

void Enumerate(Work& w)
{
    w.filters.EnumerateCandidates(w.first, w.lastStart, w.shortest, w.longest, w.limits, w.out, w.rejected[0],
                                  w.rejected[1]);
}

void Degeneracy(Work& w)
{
    w.filters.FilterDegeneracy(w.in, w.out, w.rejected[0], w.limits.degenerateEndLimit,
                               w.limits.degeneratePercentLimit, w.isSense);
}

void EndStability(Work& w)
{
    w.filters.FilterEndStability(w.in, w.out, w.rejected[0], w.rejected[1], w.limits, w.isSense);
}

void Redundancy(Work& w)
{
    w.filters.FilterRedundancy(w.in, w.out, w.rejected[0]);
}

void RepeatsRuns(Work& w)
{
    w.filters.FilterRepeatsRuns(w.in, w.out, w.rejected[0], w.limits.runLimit);
}

void DimerHairpin(Work& w)
{
    w.filters.FilterDimerHairpin(w.in, w.out, w.rejected[0], w.limits.bondLimit, w.limits.consecutiveBonds,
                                 w.isSense);
}

void FalsePriming(Work& w)
{
    w.filters.FilterFalsePriming(w.in, w.out, w.rejected[0], w.limits.falsePrimingEnd, w.limits.falsePrimingWindow,
                                 w.isSense);
}

constexpr int kNoSwitch = PSearchSteps::kNoSwitch;

constexpr std::array<PSearchSteps::Step, PSearchSteps::kSteps> kStepTable = {{
    {true, 2, {{C::kTm, 1, "Tm"}, {C::kGc, 2, "GC%"}}, Enumerate},
    {false, 1, {{C::kDegeneracy, 3, "Degeneracy"}, {}}, Degeneracy},
    {false, 2, {{C::kEndStability, 4, "3' End Stability"}, {C::kGcClamp, 5, "GC Clamp"}}, EndStability},
    {false, 1, {{kNoSwitch, 6, "Redundancy"}, {}}, Redundancy},
    {false, 1, {{C::kRepeatsRuns, 7, "Repeats/Runs"}, {}}, RepeatsRuns},
    {false, 1, {{C::kDimerHairpin, 8, "Dimer/Hairpin"}, {}}, DimerHairpin},
    {false, 1, {{C::kFalsePriming, 9, "False Priming"}, {}}, FalsePriming},
}};

}  // namespace

bool PSearchSteps::Judged::IsOn(const PSearchThresholds& limits) const
{
    return criterion == kNoSwitch || limits.use[criterion];
}

bool PSearchSteps::Step::Runs(const PSearchThresholds& limits) const
{
    return alwaysRuns || Lit(limits) != nullptr;
}

const PSearchSteps::Judged* PSearchSteps::Step::Lit(const PSearchThresholds& limits) const
{
    for (int i = 0; i < judgedCount; ++i) {
        if (judged[i].IsOn(limits)) {
            return &judged[i];
        }
    }
    return nullptr;
}

const std::array<PSearchSteps::Step, PSearchSteps::kSteps>& PSearchSteps::All()
{
    return kStepTable;
}
