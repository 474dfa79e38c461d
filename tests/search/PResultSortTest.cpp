#include "PDesignFixture.h"

#include "platform/collect/RWCollectableInt.h"
#include "primer/PCPrimer.h"
#include "search/PResultList.h"
#include "primer/PPair.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Identity = std::tuple<int, int, int, int>;

// Position and length of each primer, or of both primers of each pair, in list order.
std::vector<Identity> Identities(const RWSortedVector& list)
{
    std::vector<Identity> found;
    for (const RWCollectable* item : list) {
        if (item->isA() == PPair::classId) {
            const auto* pair = static_cast<const PPair*>(item);
            found.emplace_back(pair->GetSense()->GetPosition(), int(pair->GetSense()->GetSequence().length()),
                               pair->GetAntisense()->GetPosition(), int(pair->GetAntisense()->GetSequence().length()));
        } else {
            const auto* primer = static_cast<const PCPrimer*>(item);
            found.emplace_back(primer->GetPosition(), int(primer->GetSequence().length()), 0, 0);
        }
    }
    return found;
}

// Both strands, manual, every criterion off: dozens of primers with many equal keys.
std::unique_ptr<PSearchCriteria> BothStrands()
{
    auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
    criteria->searchType = PSearchCriteria::kBoth;
    criteria->searchMode = PSearchCriteria::kManual;
    criteria->stringency = PSearchCriteria::kManualStringency;
    criteria->primerLength = 20;
    criteria->lengthTolerance = 2;
    std::fill(std::begin(criteria->useCriterion), std::end(criteria->useCriterion), int16_t{0});
    criteria->criterionMin[PSearchCriteria::kDimerHairpin] = 7;
    criteria->criterionMax[PSearchCriteria::kDimerHairpin] = 60;
    return criteria;
}

// Items equal to others come after them, whether they come one by one or together.
TEST(ResultList, InsertingTogetherOrdersAsOneByOne)
{
    std::vector<RWCollectableInt> items = {3, 1, 3, 2, 1, 3, 2};
    PResultList oneByOne;
    PResultList together;
    oneByOne.insert(&items[0]);
    together.insert(&items[0]);
    oneByOne.insert(&items[1]);
    together.insert(&items[1]);
    std::vector<RWCollectable*> rest;
    for (std::size_t i = 2; i < items.size(); ++i) {
        oneByOne.insert(&items[i]);
        rest.push_back(&items[i]);
    }
    together.InsertAll(rest);
    EXPECT_EQ(std::vector<RWCollectable*>(together.begin(), together.end()),
              std::vector<RWCollectable*>(oneByOne.begin(), oneByOne.end()));
    EXPECT_EQ(together.first(), &items[1]);
    EXPECT_EQ(together.at(2), &items[3]);
    oneByOne.clear();
    together.clear();
}

// An item taken out and put in again came last. Sorted again after another order, the items of
// equal keys stand as they last came: not as they first came, nor as the other order left them.
TEST(ResultList, AnItemThatCameAgainStandsByItsLastArrival)
{
    std::vector<RWCollectableInt> items = {1, 1, 1};
    PResultList list;
    for (RWCollectableInt& item : items)
        list.insert(&item);
    ASSERT_EQ(list.removeAt(0), &items[0]);
    list.insert(&items[0]);
    items[0].value(1);
    items[1].value(2);
    items[2].value(0);
    PResultList::Resort(list);
    ASSERT_EQ(std::vector<RWCollectable*>(list.begin(), list.end()),
              (std::vector<RWCollectable*>{&items[2], &items[0], &items[1]}));
    for (RWCollectableInt& item : items)
        item.value(1);
    PResultList::Resort(list);
    EXPECT_EQ(std::vector<RWCollectable*>(list.begin(), list.end()),
              (std::vector<RWCollectable*>{&items[1], &items[2], &items[0]}));
    list.clear();
}

class ResultSorting : public PDesignFixture {
protected:
    void Search(int criterion, std::unique_ptr<PSearchCriteria> criteria)
    {
        document->SetSortCriterion(criterion);
        PHeadlessSearchProgress progress;
        PSearchEngine engine(*document, std::move(criteria), progress);
        ASSERT_TRUE(engine.Run());
        ASSERT_TRUE(engine.AcceptResults());
    }
    void Sort(char list, int criterion)
    {
        document->SetSortCriterion(criterion);
        document->SortResults(list);
    }
    const RWSortedVector& List(char list) const
    {
        const PSearchResults& results = document->GetResults();
        return *(list == 'S' ? results.sense : list == 'A' ? results.antisense : results.pairs);
    }
};

// Criteria of the primer lists: 1 rating, 2 Seq No, 3 length, 4 Tm, 5 GC%.
class PrimerSortCriterion : public ResultSorting, public testing::WithParamInterface<int> {};

// A sort gives the order one sort of the search's list gives, whatever order came before it
// and whatever criterion was in force while the search ran.
TEST_P(PrimerSortCriterion, ASortOrdersAsOneSortOfTheSearchesList)
{
    const std::string sequence = RandomBases(160, 41);
    Open(sequence);
    Search(1, BothStrands());
    Sort('S', GetParam());
    Sort('A', GetParam());
    const std::vector<Identity> sense = Identities(List('S'));
    const std::vector<Identity> antisense = Identities(List('A'));
    ASSERT_GT(sense.size(), 50u);

    Open(sequence);
    Search(GetParam(), BothStrands());
    // Another order first, so that equal keys would show any order left over from it.
    for (const int criterion : {4, 3, GetParam()}) {
        Sort('S', criterion);
        Sort('A', criterion);
    }
    EXPECT_EQ(Identities(List('S')), sense);
    EXPECT_EQ(Identities(List('A')), antisense);
}

INSTANTIATE_TEST_SUITE_P(Criteria, PrimerSortCriterion, testing::Values(1, 2, 3, 4, 5));

TEST_F(ResultSorting, PairsSortedBackByRatingStandAsTheSearchListedThem)
{
    Open(RandomBases(1000, 1));
    Search(1, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()));
    const std::vector<Identity> byRating = Identities(List('P'));
    ASSERT_GT(byRating.size(), 3u);
    Sort('P', 7);
    const std::vector<Identity> byAnnealing = Identities(List('P'));
    Sort('P', 6);
    Sort('P', 7);
    EXPECT_EQ(Identities(List('P')), byAnnealing);
    Sort('P', 1);
    EXPECT_EQ(Identities(List('P')), byRating);
}

TEST_F(ResultSorting, MarkedPrimersComeSenseAntisenseThenThePairsPrimers)
{
    Open(RandomBases(1000, 1));
    Search(1, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()));
    PSearchResults& results = document->GetResults();
    EXPECT_TRUE(results.GetMarkedPrimers().empty());
    auto* sense = static_cast<PCPrimer*>(results.sense->at(1));
    auto* antisense = static_cast<PCPrimer*>(results.antisense->at(0));
    auto* pair = static_cast<PPair*>(results.pairs->at(2));
    pair->SetMarked(1);
    antisense->SetMarked(1);
    sense->SetMarked(1);
    EXPECT_EQ(results.GetMarkedPrimers(),
              (std::vector<PCPrimer*>{sense, antisense, pair->GetSense(), pair->GetAntisense()}));
    EXPECT_EQ(PCPrimer(*sense).GetMarked(), 0) << "a copy is a primer of no list";
}

}  // namespace
