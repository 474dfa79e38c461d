#include "PDesignFixture.h"

#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "search/PBestFirstPrimers.h"
#include "search/PCandidateList.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct WeightCase {
    const char* name;
    int model;
    float dimer;
    float hairpin;
    float falsePriming;
};

void PrintTo(const WeightCase& c, std::ostream* os)
{
    *os << c.name;
}

// Place, length and rating of a primer handed out.
using Handed = std::tuple<int, int, int>;

Handed Of(const PCPrimer& primer)
{
    return {primer.GetPosition(), int(primer.GetSequence().length()), primer.GetRating()};
}

class BestFirstPrimers : public PDesignFixture, public testing::WithParamInterface<WeightCase> {
protected:
    void SetUp() override
    {
        PDesignFixture::SetUp();
        const WeightCase& c = GetParam();
        preferences->thermodynamicModel = c.model;
        preferences->ratingWeights[PPreferences::kDimerWeightSlot] = c.dimer;
        preferences->ratingWeights[PPreferences::kHairpinWeightSlot] = c.hairpin;
        preferences->ratingWeights[PPreferences::kFalsePrimingWeightSlot] = c.falsePriming;
        preferences->ApplyAnalysisConditions();
        Open(text);
        for (int32_t start = 0; start + 22 <= int32_t(text.size()); ++start)
            for (int32_t length = 18; length <= 22; ++length)
                survivors.Add(start, length);
    }
    void TearDown() override { PPreferences::MakeDefaults().ApplyAnalysisConditions(); }

    // Each survivor analysed as it is made, then sorted by rating, the earlier first among equals:
    // the search's list.
    std::vector<Handed> SortedList() const
    {
        std::vector<Handed> analysed;
        for (std::size_t i = 0; i < survivors.Size(); ++i)
            analysed.push_back(Of(PCPrimer(survivors.starts[i], survivors.lengths[i], text, 1, 0, 1)));
        std::stable_sort(analysed.begin(), analysed.end(),
                         [](const Handed& one, const Handed& other) { return std::get<2>(one) > std::get<2>(other); });
        return analysed;
    }

    PBestFirstPrimers Lazy() const
    {
        return PBestFirstPrimers(survivors, text, true, PAnalysisSettings::Current().GetDesignDocument());
    }

    // A template whose random part holds a stretch that folds and dimerises, so that ratings
    // spread and tie.
    const std::string text = RandomBases(60, 11) + "GGATCCGAATTCGGATCC" + RandomBases(40, 12);
    PCandidateList survivors;
};

TEST_P(BestFirstPrimers, HandsOutThePrimersInTheSortedListsOrder)
{
    std::vector<Handed> handed;
    PBestFirstPrimers lazy = Lazy();
    lazy.Visit([](int32_t, int32_t) { return true; },
               [&handed](PCPrimer& primer) {
                   handed.push_back(Of(primer));
                   return true;
               });
    EXPECT_EQ(handed, SortedList());
}

// The primers a caller takes, in their order, until it has enough; those never reached are
// never analysed where the bounds hold.
TEST_P(BestFirstPrimers, HandsOutWhatIsTakenUntilTheCallerStops)
{
    const auto takes = [](int32_t start, int32_t) { return start % 3 != 0; };
    std::vector<Handed> expected;
    for (const Handed& primer : SortedList())
        if (std::get<0>(primer) % 3 != 0 && expected.size() < 12)
            expected.push_back(primer);
    std::vector<Handed> handed;
    PBestFirstPrimers lazy = Lazy();
    lazy.Visit(takes, [&handed](PCPrimer& primer) {
        handed.push_back(Of(primer));
        return handed.size() < 12;
    });
    EXPECT_EQ(handed, expected);
    const std::vector<PCPrimer*> analysed = lazy.ReleaseAnalysed();
    for (const PCPrimer* primer : analysed) {
        EXPECT_TRUE(primer->IsAnalyzed());
        delete primer;
    }
    const WeightCase& c = GetParam();
    if (c.model == PPreferences::kUnifiedModel && std::min({c.dimer, c.hairpin, c.falsePriming}) >= 0) {
        EXPECT_LT(analysed.size(), survivors.Size() / 2);
    }
}

// The cheap ceilings of the self dimers bound their penalties from below on pools of many seeds,
// each with a stretch planted that dimerises in loops and bulges the ceiling does not weigh.
TEST_P(BestFirstPrimers, HandsOutTheSortedOrderOnSeededPools)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const std::string pool = RandomBases(30, seed) + "GCGCATATTAGCGCAAAGCGCTAATATGCGC" + RandomBases(30, seed + 50);
        Open(pool);
        PCandidateList candidates;
        for (int32_t start = 0; start + 22 <= int32_t(pool.size()); ++start)
            for (int32_t length = 18; length <= 22; ++length)
                candidates.Add(start, length);
        std::vector<Handed> sorted;
        for (std::size_t i = 0; i < candidates.Size(); ++i)
            sorted.push_back(Of(PCPrimer(candidates.starts[i], candidates.lengths[i], pool, 1, 0, 1)));
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Handed& one, const Handed& other) { return std::get<2>(one) > std::get<2>(other); });
        std::vector<Handed> handed;
        PBestFirstPrimers lazy(candidates, pool, true, PAnalysisSettings::Current().GetDesignDocument());
        lazy.Visit([](int32_t, int32_t) { return true; },
                   [&handed](PCPrimer& primer) {
                       handed.push_back(Of(primer));
                       return true;
                   });
        EXPECT_EQ(handed, sorted) << "seed " << seed;
    }
}

// A judge left to the order drops the candidates it rejects, on either strand: the others come in
// the order of the sorted list of those it admits, and it is asked about each candidate once at
// most, before the candidate is handed out.
TEST_P(BestFirstPrimers, DropsWhatTheJudgeRejects)
{
    std::string complement = text;
    for (char& base : complement)
        base = base == 'A' ? 'T' : base == 'C' ? 'G' : base == 'G' ? 'C' : 'A';
    const auto admitted = [](int32_t start, int32_t length) { return start % 4 != 1 && length != 20; };
    for (const bool isSense : {true, false}) {
        const std::string& strand = isSense ? text : complement;
        std::vector<Handed> expected;
        for (std::size_t i = 0; i < survivors.Size(); ++i)
            if (admitted(survivors.starts[i], survivors.lengths[i]))
                expected.push_back(
                    Of(PCPrimer(survivors.starts[i], survivors.lengths[i], strand, int16_t(isSense ? 1 : 0), 0, 1)));
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Handed& one, const Handed& other) { return std::get<2>(one) > std::get<2>(other); });
        std::vector<std::pair<int32_t, int32_t>> asked;
        std::vector<Handed> handed;
        PBestFirstPrimers lazy(survivors, strand, isSense, PAnalysisSettings::Current().GetDesignDocument(),
                               [&](int32_t start, int32_t length) {
                                   asked.emplace_back(start, length);
                                   for (const Handed& primer : handed)
                                       EXPECT_FALSE(std::get<0>(primer) == start && std::get<1>(primer) == length);
                                   return admitted(start, length);
                               });
        lazy.Visit([](int32_t, int32_t) { return true; },
                   [&handed](PCPrimer& primer) {
                       handed.push_back(Of(primer));
                       return true;
                   });
        EXPECT_EQ(handed, expected) << isSense;
        std::vector<std::pair<int32_t, int32_t>> once = asked;
        std::sort(once.begin(), once.end());
        EXPECT_EQ(std::unique(once.begin(), once.end()), once.end()) << isSense;
        const std::vector<PCPrimer*> analysed = lazy.ReleaseAnalysed();
        EXPECT_EQ(analysed.size(), expected.size()) << isSense;
        for (const PCPrimer* primer : analysed)
            delete primer;
    }
}

// A caller that stops early has the judge asked about few candidates where the bounds hold.
TEST_P(BestFirstPrimers, AsksTheJudgeOnlyAboutTheCandidatesReached)
{
    std::size_t asked = 0;
    PBestFirstPrimers lazy(survivors, text, true, PAnalysisSettings::Current().GetDesignDocument(),
                           [&asked](int32_t start, int32_t) {
                               ++asked;
                               return start % 2 == 0;
                           });
    std::size_t handed = 0;
    lazy.Visit([](int32_t, int32_t) { return true; }, [&handed](PCPrimer& primer) {
        EXPECT_EQ(primer.GetPosition() % 2, 0);
        return ++handed < 5;
    });
    EXPECT_EQ(handed, 5u);
    const WeightCase& c = GetParam();
    if (c.model == PPreferences::kUnifiedModel && std::min({c.dimer, c.hairpin, c.falsePriming}) >= 0) {
        EXPECT_LT(asked, survivors.Size() / 2);
    }
    for (const PCPrimer* primer : lazy.ReleaseAnalysed())
        delete primer;
}

INSTANTIATE_TEST_SUITE_P(Weights, BestFirstPrimers,
                         testing::Values(WeightCase{"unified", PPreferences::kUnifiedModel, 1.7f, 1.4f, 1.5f},
                                         WeightCase{"unified_heavy", PPreferences::kUnifiedModel, 30, 20, 25},
                                         WeightCase{"unified_no_dimer", PPreferences::kUnifiedModel, 0, 1.4f, 1.5f},
                                         // The hairpin, counted while the dimer's ceiling still
                                         // stands for the dimer, decides most of the order.
                                         WeightCase{"unified_hairpin_heavy", PPreferences::kUnifiedModel, 0.5f, 30,
                                                    1.5f},
                                         WeightCase{"unified_hairpin_gains", PPreferences::kUnifiedModel, 1.7f, -3,
                                                    1.5f},
                                         WeightCase{"classic", PPreferences::kClassicModel, 1.7f, 1.4f, 1.5f}),
                         [](const testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

}  // namespace
