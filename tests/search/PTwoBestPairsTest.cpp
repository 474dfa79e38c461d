#include "PDesignFixture.h"

#include "background/PLoadedBackground.h"
#include "primer/PPair.h"
#include "search/PBatchFileSearch.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/POffTargetCheck.h"
#include "search/PSearchEngine.h"
#include "support/TemporaryFolder.h"
#include "StrandPrimers.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kTarget = RandomBases(700, 5);

// What the batch reads of a pair search: whether it went through, at which level, and the two
// best pairs with their off-target counts.
struct Read {
    bool succeeded = false;
    int stringency = -1;
    bool enough = false;
    std::vector<std::string> best;

    bool operator==(const Read&) const = default;
};

std::string Described(const PPair& pair)
{
    return pair.GetSense()->GetSequence().str() + "@" + std::to_string(pair.GetSense()->GetPosition()) + " " +
           pair.GetAntisense()->GetSequence().str() + "@" + std::to_string(pair.GetAntisense()->GetPosition()) +
           " rating " + std::to_string(pair.GetRating()) + " products " + std::to_string(pair.GetOffTargetProducts());
}

struct Background {
    const char* name;
    std::size_t from;
    std::size_t length;
    int copies;
};

}  // namespace

// The batch's pair search, checking as few pairs as tell the two best, reads what the search
// that checks them all reads: in a background with none of the target, with stretches of it
// that hold the best pairs' products or others', and with the whole target, all rated down or
// dropped.
class TwoBestPairs : public PDesignFixture, public testing::WithParamInterface<Background> {
protected:
    void SetUp() override
    {
        PDesignFixture::SetUp();
        Open(kTarget);
        document->SetSenseRange(0, int32_t(kTarget.size()) - 1);
        document->SetAntisenseRange(0, int32_t(kTarget.size()) - 1);
        document->SetProductRange(200, 400);
        const Background& planted = GetParam();
        std::string bases = RandomBases(6000, 70);
        for (int copy = 0; copy < planted.copies; ++copy)
            bases += kTarget.substr(planted.from, planted.length) + RandomBases(500, 71 + unsigned(copy));
        TemporaryFolder::WriteAll(folder.PathOf("background.fa"), ">chr\n" + bases + "\n");
    }

    Read Search(int action, bool twoBestOnly, int& unchecked)
    {
        auto criteria = std::make_unique<PSearchCriteria>(PBatchFileSearch::MakePairCriteria());
        criteria->offTarget.files = {folder.PathOf("background.fa")};
        criteria->offTarget.action = action;
        PHeadlessSearchProgress progress;
        PSearchEngine engine(*document, std::move(criteria), progress);
        engine.UseBackgrounds(backgrounds);
        if (twoBestOnly)
            engine.ReadTwoBestPairsOnly();
        Read read;
        read.succeeded = engine.Run();
        const PSearchResults& results = engine.GetResults();
        read.stringency = engine.GetCriteria()->stringency;
        read.enough = PSearchResults::Count(results.pairs) >= PSearchEngine::kRequiredAutomatic;
        unchecked = 0;
        for (std::size_t i = 0; results.pairs && i < results.pairs->entries(); ++i) {
            const auto* pair = static_cast<const PPair*>(results.pairs->at(i));
            if (i < 2)
                read.best.push_back(Described(*pair));
            unchecked += pair->GetOffTargetProducts() < 0 ? 1 : 0;
        }
        return read;
    }

    TemporaryFolder folder;
    PLoadedBackground backgrounds{folder.Folder() / "cache"};
};

TEST_P(TwoBestPairs, AreThoseOfTheSearchThatChecksEveryPair)
{
    for (const int action : {POffTargetSettings::kRateDown, POffTargetSettings::kDrop}) {
        SCOPED_TRACE(action == POffTargetSettings::kDrop ? "drop" : "rate down");
        int uncheckedByAll = 0, uncheckedByBest = 0;
        const Read all = Search(action, false, uncheckedByAll);
        const Read best = Search(action, true, uncheckedByBest);
        EXPECT_EQ(best, all);
        EXPECT_EQ(uncheckedByAll, 0);
        if (GetParam().copies == 0) {
            ASSERT_EQ(all.best.size(), 2u);
            EXPECT_GT(uncheckedByBest, 0) << "nothing rated down: the first pairs checked tell the best";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, TwoBestPairs,
                         testing::Values(Background{"none", 0, 0, 0}, Background{"whole", 0, 700, 2},
                                         Background{"head", 0, 380, 2}, Background{"middle", 150, 400, 2},
                                         Background{"tail", 330, 370, 1}, Background{"tail_twice", 330, 370, 2},
                                         Background{"best", 240, 270, 2}, Background{"best_once", 240, 270, 1}),
                         [](const testing::TestParamInfo<Background>& info) { return std::string(info.param.name); });

namespace {

std::string ReverseComplementOf(const std::string& bases)
{
    std::string result(bases.rbegin(), bases.rend());
    for (char& base : result)
        base = base == 'A' ? 'T' : base == 'C' ? 'G' : base == 'G' ? 'C' : 'A';
    return result;
}

}  // namespace

// Pairs made in the order A to E, each with a product of 250 bases of its own: A rated 10 below
// the others, C, D and E with a second copy of their products in the background. Rated down,
// C, D and E fall to A's rating, and A, made first, comes second after B: the first four checked
// (B to E) do not settle it.
class TwoBestPairsInOrder : public PDesignFixture {
protected:
    TemporaryFolder folder;
    PLoadedBackground backgrounds{folder.Folder() / "cache"};
};

TEST_F(TwoBestPairsInOrder, AnEqualPairMadeEarlierIsCheckedBeforeTheSecondIsKnown)
{
    const std::string target = RandomBases(2000, 8);
    Open(target);
    std::vector<PCPrimer> primers;
    primers.reserve(10);
    std::vector<PPair*> pairs;
    std::string background = RandomBases(3000, 80);
    for (int k = 0; k < 5; ++k) {
        const int start = 400 * k;
        primers.push_back(Sense(target.substr(std::size_t(start), 20), start));
        primers.push_back(Antisense(ReverseComplementOf(target.substr(std::size_t(start) + 230, 20)), start + 230));
        pairs.push_back(new PPair(&primers[primers.size() - 2], &primers.back()));
        if (k >= 2) {
            for (unsigned copy = 0; copy < 2; ++copy)
                background += target.substr(std::size_t(start), 250) + RandomBases(300, 81 + 2 * unsigned(k) + copy);
        }
    }
    int least = pairs[0]->GetRating();
    for (const PPair* pair : pairs)
        least = std::min(least, pair->GetRating());
    ASSERT_GT(least, 10);
    for (std::size_t k = 0; k < pairs.size(); ++k)
        pairs[k]->TakeOffTargetProducts(pairs[k]->GetRating() - least + (k == 0 ? 10 : 0), 1);
    TemporaryFolder::WriteAll(folder.PathOf("background.fa"), ">chr\n" + background + "\n");

    POffTargetSettings settings;
    settings.files = {folder.PathOf("background.fa")};
    settings.action = POffTargetSettings::kRateDown;
    settings.maxProductLength = 400;
    POffTargetCheck check(settings, backgrounds);
    PHeadlessSearchProgress progress;
    ASSERT_EQ(check.Prepare(progress), POffTargetCheck::Readiness::kReady);
    std::vector<PPair*> checked = pairs;
    check.ApplyToBest(checked, target, 2);
    ASSERT_EQ(checked, pairs);
    EXPECT_EQ(pairs[1]->GetRating(), least);
    EXPECT_EQ(pairs[0]->GetOffTargetProducts(), 0) << "A was checked";
    EXPECT_EQ(pairs[0]->GetRating(), least - 10);
    for (std::size_t k = 2; k < pairs.size(); ++k) {
        EXPECT_EQ(pairs[k]->GetOffTargetProducts(), 1);
        EXPECT_EQ(pairs[k]->GetRating(), least - 10);
    }
    for (PPair* pair : pairs)
        delete pair;
}
