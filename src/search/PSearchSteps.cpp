#include "search/PSearchSteps.h"

#include "search/PCandidateFilters.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchThresholds.h"
#include "search/PStructureLimitFilter.h"

namespace {

using C = PSearchCriteria;
using Work = PSearchSteps::Work;

void Enumerate(Work& w)
{
    std::vector<PWindowJudge::Strand> strands{{w.isSense, &w.judged}};
    if (w.alsoAntisense) {
        strands.push_back({false, w.alsoAntisense});
    }
    w.filters.JudgeWindows(w.range, w.levels, strands);
    const PWindowLevels::Level& level = w.judged.At(w.level);
    w.rejected[0] = level.tmRejected;
    w.rejected[1] = level.gcRejected;
}

void Degeneracy(Work& w)
{
    w.rejected[0] = w.judged.At(w.level).degeneracyRejected;
}

void EndStability(Work& w)
{
    const PWindowLevels::Level& level = w.judged.At(w.level);
    w.rejected[0] = level.stabilityRejected;
    w.rejected[1] = level.clampRejected;
}

// The survivors of a start after its shortest fall to the rule of the equal start.
void Redundancy(Work& w)
{
    const PCandidateList firstOfEachStart = w.judged.FirstOfEachStart(w.level);
    w.filters.FilterRedundancy(firstOfEachStart, w.out, w.rejected[0]);
    w.rejected[0] += w.judged.At(w.level).passed - static_cast<int32_t>(firstOfEachStart.Size());
}

void RepeatsRuns(Work& w)
{
    w.filters.FilterRepeatsRuns(w.in, w.out, w.rejected[0], w.limits.runLimit);
}

// The bond counts first, then the structure limits on what they pass.
void DimerHairpin(Work& w)
{
    if (!w.limits.structureLimits.IsOn()) {
        w.filters.FilterDimerHairpin(w.in, w.out, w.rejected[0], w.limits.bondLimit, w.limits.consecutiveBonds,
                                     w.limits.structureEnergyLimit, w.isSense);
        return;
    }
    PCandidateList bondsPassed;
    w.filters.FilterDimerHairpin(w.in, bondsPassed, w.rejected[0], w.limits.bondLimit, w.limits.consecutiveBonds,
                                 w.limits.structureEnergyLimit, w.isSense);
    w.structureFilter.Filter(bondsPassed, w.out, w.rejected[0], w.limits.structureLimits, w.isSense);
}

void FalsePriming(Work& w)
{
    w.filters.FilterFalsePriming(w.in, w.out, w.rejected[0], w.limits.falsePrimingEnd, w.limits.falsePrimingWindow,
                                 w.isSense);
}

constexpr int kNoSwitch = PSearchSteps::kNoSwitch;

constexpr std::array<PSearchSteps::Step, PSearchSteps::kSteps> kStepTable = {{
    {true, 2, {{C::kTm, 1, "Tm"}, {C::kGc, 2, "GC%"}}, Enumerate, false},
    {false, 1, {{C::kDegeneracy, 3, "Degeneracy"}, {}}, Degeneracy, false},
    {false, 2, {{C::kEndStability, 4, "3' End Stability"}, {C::kGcClamp, 5, "GC Clamp"}}, EndStability, false},
    {false, 1, {{kNoSwitch, 6, "Redundancy"}, {}}, Redundancy, false},
    {false, 1, {{C::kRepeatsRuns, 7, "Repeats/Runs"}, {}}, RepeatsRuns, false},
    {false, 1, {{C::kDimerHairpin, 8, "Dimer/Hairpin"}, {}}, DimerHairpin, true},
    {false, 1, {{C::kFalsePriming, 9, "False Priming"}, {}}, FalsePriming, true},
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
