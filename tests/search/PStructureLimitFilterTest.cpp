#include "search/PCandidateFilters.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchSteps.h"
#include "search/PSearchThresholds.h"
#include "search/PStructureLimitFilter.h"
#include "PSearchTextsForTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ntthal's and oligotm's defaults: 50 mM monovalent ions, no Mg2+ or dNTP, 50 nM strands, 37 C.
AnalysisConditions Conditions(ThermodynamicModel model)
{
    AnalysisConditions conditions;
    conditions.model = model;
    conditions.nucleicAcidMolar = 50e-9f;
    conditions.monovalentIonMolar = 0.05f;
    conditions.monovalentMolar = 0.05;
    conditions.freeEnergyKelvin = 310.15f;
    return conditions;
}

// Structures on which the alignment and ntthal agree. A 7-pair stem round a TTTT loop: oligotm
// Tm 49.62; ntthal -a HAIRPIN dG -5.44 kcal/mol, Tm 69.03; -a ANY with itself dG -9.08, Tm 31.35.
const std::string kStemmed = "GGATCCGTTTTCGGATCC";
// oligotm Tm 57.59; ntthal -a HAIRPIN dG -0.16, Tm 40.87; -a ANY with itself dG -6.40, Tm 9.33.
const std::string kWeak = "CGTAGGGGCAGCGCAGTATG";

PStructureLimits FreeEnergyBelow(float least)
{
    PStructureLimits limits;
    limits.useFreeEnergy = true;
    limits.leastFreeEnergy = least;
    return limits;
}

PStructureLimits TmWithin(float margin)
{
    PStructureLimits limits;
    limits.useTmMargin = true;
    limits.tmMargin = margin;
    return limits;
}

std::string ReverseComplement(const std::string& letters)
{
    const std::string complement = ComplementOf(letters);
    return {complement.rbegin(), complement.rend()};
}

struct LimitCase {
    const char* name;
    ThermodynamicModel model;
    std::string letters;
    PStructureLimits limits;
    bool rejected;
};

class StructureLimitCases : public testing::TestWithParam<LimitCase> {};

}  // namespace

TEST_P(StructureLimitCases, RejectsWhatLiesBeyondTheLimit)
{
    const LimitCase& c = GetParam();
    const PSearchTexts texts = TextsOf(c.letters);
    const PStructureLimitFilter filter(texts, Conditions(c.model));
    EXPECT_EQ(filter.Rejects(c.letters, c.limits), c.rejected);
}

constexpr ThermodynamicModel kUnified = ThermodynamicModel::unified;
constexpr ThermodynamicModel kClassic = ThermodynamicModel::classic;

INSTANTIATE_TEST_SUITE_P(
    Limits, StructureLimitCases,
    testing::Values(
        // The self dimer's -9.08 lies below -9.0, not below -9.2.
        LimitCase{"StemmedDimerBelow", kUnified, kStemmed, FreeEnergyBelow(-9.0f), true},
        LimitCase{"StemmedDimerAbove", kUnified, kStemmed, FreeEnergyBelow(-9.2f), false},
        LimitCase{"WeakDimerBelow", kUnified, kWeak, FreeEnergyBelow(-6.3f), true},
        LimitCase{"WeakDimerAbove", kUnified, kWeak, FreeEnergyBelow(-6.5f), false},
        // The hairpin's 40.87 against 57.59 - 16.6 = 40.99 and 57.59 - 16.8 = 40.79.
        LimitCase{"WeakHairpinBelowTheMargin", kUnified, kWeak, TmWithin(16.6f), false},
        LimitCase{"WeakHairpinWithinTheMargin", kUnified, kWeak, TmWithin(16.8f), true},
        // A hairpin that melts 19 degrees above the primer fails any margin.
        LimitCase{"StemmedHairpinAboveThePrimer", kUnified, kStemmed, TmWithin(0), true},
        LimitCase{"LimitsOff", kUnified, kStemmed, PStructureLimits{}, false},
        // No figure for a degenerate letter: nothing to judge.
        LimitCase{"Degenerate", kUnified, "GGATCCGTTNTCGGATCC", FreeEnergyBelow(-1), false},
        // The stem rules give no structure Tm; their free energies still count.
        LimitCase{"ClassicHasNoStructureTm", kClassic, kStemmed, TmWithin(0), false},
        LimitCase{"ClassicStemBelowZero", kClassic, kStemmed, FreeEnergyBelow(0), true},
        LimitCase{"ClassicNoStem", kClassic, "AAAAAAAAAAAAAAAAAAAA", FreeEnergyBelow(0), false}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(StructureLimitFilter, ReadsAnAntisenseCandidateFromItsFivePrimeEnd)
{
    // The anti-sense primers at 0 and 18 read the stemmed and the weak primer. Read wrongly they
    // would be other oligos: the sense strand's GGATCCGAAAACGGATCC (its self dimer -9.48 at
    // ntthal) or, 3' to 5', CCTAGGCTTTTGCCTAGG and GTATGACGCGACGGGGATGC (-8.62 and -7.34).
    const PSearchTexts texts = TextsOf(ReverseComplement(kStemmed) + ReverseComplement(kWeak));
    const PStructureLimitFilter filter(texts, Conditions(kUnified));
    PCandidateList in;
    in.Add(0, 18);
    in.Add(18, 20);
    const struct {
        float least;
        PCandidateList::Numbers passed;
    } cases[] = {{-7.0f, {18}}, {-9.3f, {0, 18}}};
    for (const auto& c : cases) {
        PCandidateList out;
        int32_t rejected = 0;
        filter.Filter(in, out, rejected, FreeEnergyBelow(c.least), false);
        EXPECT_EQ(out.starts, c.passed) << c.least;
        EXPECT_EQ(rejected, int32_t(2 - c.passed.size())) << c.least;
    }
}

TEST(StructureLimitFilter, TheDimerHairpinStepDropsWhatPassesTheBondsButNotTheLimits)
{
    const PSearchTexts texts = TextsOf(kWeak + kStemmed);
    // The weak primer at 0, the stemmed one at 20.
    const AnalysisConditions conditions = Conditions(kUnified);
    const PCandidateFilters filters(texts, conditions, [] { return false; });
    const PStructureLimitFilter structureFilter(texts, conditions);
    PSearchThresholds limits;
    limits.use[PSearchCriteria::kDimerHairpin] = true;
    limits.bondLimit = 6;
    limits.consecutiveBonds = 8;
    // The fixed limit of the unified model's own test held out of the way.
    limits.structureEnergyLimit = -50;
    PCandidateList in;
    in.Add(0, 20);
    in.Add(20, 18);
    const PSearchSteps::Step& step = PSearchSteps::All()[5];
    for (const bool withLimits : {false, true}) {
        limits.structureLimits = withLimits ? FreeEnergyBelow(-8) : PStructureLimits{};
        std::vector<PSearchThresholds> levels = {limits};
        PWindowLevels judged;
        PCandidateList out;
        PSearchSteps::Work work{filters, limits, true, {0, 21, 18, 20}, levels, 0, judged, nullptr, in, out, {0, 0},
                                structureFilter};
        step.filter(work);
        EXPECT_EQ(work.rejected[0], withLimits ? 1 : 0);
        ASSERT_EQ(out.Size(), withLimits ? 1u : 2u);
        EXPECT_EQ(out.starts[0], 0);
    }
}

TEST(StructureLimitFilter, TheUsersFreeEnergyLimitIsTheOneTheUnifiedSearchAligns)
{
    PSearchCriteria criteria;
    EXPECT_FLOAT_EQ(PSearchThresholds::FromCriteria(criteria).structureEnergyLimit, -9.0f);
    criteria.structureLimits = FreeEnergyBelow(-12);
    EXPECT_FLOAT_EQ(PSearchThresholds::FromCriteria(criteria).structureEnergyLimit, -12.0f);
}
