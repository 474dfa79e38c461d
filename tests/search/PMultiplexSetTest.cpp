#include "platform/collect/RWSortedVector.h"
#include "MultiplexDimerHistory.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PCrossDimerSearch.h"
#include "primer/PStructure.h"
#include "search/PMultiplexSet.h"
#include "StrandPrimers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr float kKelvin = 310.15f;

AnalysisConditions ClassicAt(float kelvin)
{
    AnalysisConditions conditions;
    conditions.freeEnergyKelvin = kelvin;
    return conditions;
}

// What a cross dimer shows: energy, lines and the strands of its two primers.
struct Shown {
    float energy;
    std::string line1;
    std::string line2;
    std::string line3;
    int upperStrand;
    int lowerStrand;

    bool operator==(const Shown&) const = default;
};

Shown ShownOf(const PStructure& dimer)
{
    return {dimer.GetFreeEnergy(), dimer.GetLine1().str(), dimer.GetLine2().str(), dimer.GetLine3().str(),
            dimer.GetFirstMarker(), dimer.GetSecondMarker()};
}

std::vector<Shown> ShownOf(const RWSortedVector& list)
{
    std::vector<Shown> shown;
    for (const RWCollectable* item : list)
        shown.push_back(ShownOf(*static_cast<const PStructure*>(item)));
    return shown;
}

std::vector<Shown> ShownOf(const MultiplexDimerHistory& history)
{
    std::vector<Shown> shown;
    for (const PStructure* dimer : history.Listed())
        shown.push_back(ShownOf(*dimer));
    return shown;
}

std::vector<Shown> PairDimers(const PCPrimer& upper, const PCPrimer& lower)
{
    std::vector<Shown> shown;
    const PCrossDimerSearch search(upper.GetSequence().str(), lower.GetSequence().str(), upper.GetStrand(),
                                   lower.GetStrand(), ClassicAt(kKelvin));
    for (const std::unique_ptr<PStructure>& dimer : search.Find())
        shown.push_back(ShownOf(*dimer));
    return shown;
}

// The list owns copies of the primers.
class Results {
public:
    ~Results()
    {
        for (RWCollectable* item : list)
            delete item;
        list.clear();
    }
    Results& Add(const PCPrimer& primer)
    {
        list.insert(new PCPrimer(primer));
        return *this;
    }
    RWSortedVector list;
};

TEST(MultiplexLocations, OneLocationPerStartOrEndTheShortestFirst)
{
    PCPrimer::SetSortByCriterion(0);
    PCPrimer::SetSortByName(0);
    Results sense;
    sense.Add(Sense("GATTACAGATTACAGATTAC", 10))
        .Add(Sense("CCGGTTAACCGGTTAACC", 10))
        .Add(Sense("AAGGTTAACCGGTTAACC", 10))
        .Add(Sense("TTGCATGCATGCATGCAT", 40));
    const PMultiplexSet::Primers senseLocations = PMultiplexSet::SenseLocations(&sense.list);
    ASSERT_EQ(senseLocations.size(), 2u);
    // Of the two 18-mers at 10 the list holds "AAGG..." first.
    EXPECT_EQ(senseLocations[0]->GetSequence(), RWCString("AAGGTTAACCGGTTAACC"));
    EXPECT_EQ(senseLocations[1]->GetPosition(), 40);

    // Anti-sense primers group by their end: 30 + 20 and 32 + 18 end at 50.
    Results antisense;
    antisense.Add(Antisense("GATTACAGATTACAGATTAC", 30))
        .Add(Antisense("CCGGTTAACCGGTTAACC", 32))
        .Add(Antisense("TTGCATGCATGCATGCAT", 60));
    const PMultiplexSet::Primers antisenseLocations = PMultiplexSet::AntisenseLocations(&antisense.list);
    ASSERT_EQ(antisenseLocations.size(), 2u);
    EXPECT_EQ(antisenseLocations[0]->GetPosition(), 32);
    EXPECT_EQ(antisenseLocations[1]->GetPosition(), 60);

    Results single;
    single.Add(Sense("TTGCATGCATGCATGCAT", 5));
    EXPECT_EQ(PMultiplexSet::SenseLocations(&single.list).size(), 1u);
    EXPECT_TRUE(PMultiplexSet::SenseLocations(nullptr).empty());
}

// The Search Results window may have sorted the lists otherwise: the places still group.
TEST(MultiplexLocations, ListsInAnyOrderGroupByPlace)
{
    const RWCString names[] = {"a", "b", "c", "d"};
    PCPrimer::SetSortByName(1);
    Results sense;
    sense.Add(PCPrimer(&names[0], RWCString("TTGCATGCATGCATGCAT"), 40, 1, 1, 0))
        .Add(PCPrimer(&names[1], RWCString("GATTACAGATTACAGATTAC"), 10, 1, 1, 0))
        .Add(PCPrimer(&names[2], RWCString("CCGGTTAACCGGTTAACC"), 10, 1, 1, 0))
        .Add(PCPrimer(&names[3], RWCString("TTGCATGCATGCATGCAT"), 25, 1, 1, 0))
        .Add(PCPrimer(&names[3], RWCString("AAGGTTAACCGGTTAACC"), 10, 1, 1, 0));
    PCPrimer::SetSortByName(0);
    const PMultiplexSet::Primers locations = PMultiplexSet::SenseLocations(&sense.list);
    ASSERT_EQ(locations.size(), 3u);
    EXPECT_EQ(locations[0]->GetSequence(), RWCString("CCGGTTAACCGGTTAACC"));
    EXPECT_EQ(locations[1]->GetPosition(), 25);
    EXPECT_EQ(locations[2]->GetPosition(), 40);
}

TEST(MultiplexLocations, CodesMarkStartsEndsAndChosenOnes)
{
    Results sense;
    sense.Add(Sense("GATTACAGATTACAGATTAC", 2)).Add(Sense("CCGGTTAACCGGTTAACC", 5));
    Results antisense;
    antisense.Add(Antisense("TTGCATGCATGCATGCAT", 10));
    PMultiplexSet set(&sense.list, &antisense.list, ClassicAt(kKelvin));
    set.ToggleLocation(set.SenseLocationAt(5));
    set.ToggleLocation(set.AntisenseLocationEndingAt(27));
    const std::string codes = set.SenseCodes(30);
    ASSERT_EQ(codes.size(), 31u);
    EXPECT_EQ(codes.substr(0, 7), "  $  & ");
    const std::string antisenseCodes = set.AntisenseCodes(30);
    EXPECT_EQ(antisenseCodes[27], '+');
    EXPECT_EQ(antisenseCodes.find_first_not_of(' '), 27u);
    EXPECT_EQ(set.SenseLocationAt(3), nullptr);
    EXPECT_EQ(set.AntisenseLocationEndingAt(10), nullptr);
}

// The primer at 60 enters first, so the one at 10, earlier in table order, is the sense member
// of the pair they make.
TEST(MultiplexCrossDimers, ThePrimerThatEntersIsTheSenseMemberOfEachPair)
{
    // Most stable first; of equal energies the one found first.
    const auto listed = [](std::vector<std::vector<Shown>> found) {
        std::vector<Shown> all;
        for (const std::vector<Shown>& pair : found)
            all.insert(all.end(), pair.begin(), pair.end());
        std::stable_sort(all.begin(), all.end(),
                         [](const Shown& left, const Shown& right) { return left.energy < right.energy; });
        return all;
    };
    PMultiplexSet set(nullptr, nullptr, ClassicAt(kKelvin));
    const PCPrimer first = Sense("GGATCCAAGCTTGAATTCGC", 10);
    const PCPrimer second = Antisense("GCGAATTCAAGCTTGGATCC", 60);
    ASSERT_NE(PairDimers(first, second), PairDimers(second, first)) << "the pair's order shows in its dimers";
    set.AddTyped(second);
    EXPECT_EQ(ShownOf(set.GetCrossDimers()), listed({PairDimers(second, second)}));
    set.AddTyped(first);
    EXPECT_EQ(ShownOf(set.GetCrossDimers()),
              listed({PairDimers(second, second), PairDimers(first, first), PairDimers(first, second)}));
}

TEST(MultiplexCrossDimers, ALocationClickedTwiceLeavesTheSetAsBefore)
{
    Results sense;
    sense.Add(Sense("GGATCCAAGCTTGAATTCGC", 10));
    PMultiplexSet set(&sense.list, nullptr, ClassicAt(kKelvin));
    set.AddTyped(Antisense("GCGAATTCAAGCTTGGATCC", 60));
    const std::vector<Shown> before = ShownOf(set.GetCrossDimers());
    const PCPrimer* location = set.SenseLocationAt(10);
    set.ToggleLocation(location);
    EXPECT_TRUE(set.IsMember(location));
    EXPECT_GT(ShownOf(set.GetCrossDimers()).size(), before.size());
    set.ToggleLocation(location);
    EXPECT_FALSE(set.IsMember(location));
    EXPECT_EQ(ShownOf(set.GetCrossDimers()), before);
}

TEST(MultiplexCrossDimers, RemoveTakesEverySamePrimerOutAndKeepsLocationsOnTheMap)
{
    Results sense;
    sense.Add(Sense("GGATCCAAGCTTGAATTCGC", 10));
    PMultiplexSet set(&sense.list, nullptr, ClassicAt(kKelvin));
    const PCPrimer* location = set.SenseLocationAt(10);
    set.ToggleLocation(location);
    // Typed as well: the same primer twice in the set.
    set.AddTyped(Sense("GGATCCAAGCTTGAATTCGC", 10));
    EXPECT_TRUE(set.HasTyped(Sense("GGATCCAAGCTTGAATTCGC", 10)));
    EXPECT_FALSE(set.HasTyped(Antisense("CGCTTAAGTTCGAACCTAGG", 10)));
    EXPECT_EQ(set.GetRows().size(), 2u);
    EXPECT_FALSE(set.Remove(Sense("GGATCCAAGCTTGAATTCGC", 11)));
    EXPECT_TRUE(set.Remove(Sense("GGATCCAAGCTTGAATTCGC", 10)));
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_TRUE(set.GetCrossDimers().isEmpty());
    EXPECT_EQ(set.GetTypedCount(), 0u);
    EXPECT_EQ(set.SenseLocationAt(10), location);
}

// Primers of a random template, some of them with the same letters at another place and some
// typed as a location's very primer, enter and leave at random; after every step the cross
// dimers listed are those that follow from the primers' entries and leavings.
TEST(MultiplexCrossDimers, KeptUpOneByOneTheyFollowTheEntriesAndLeavings)
{
    std::mt19937 random(20261214);
    const std::string bases = "ACGT";
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += bases[random() % 4];
    const auto pick = [&](int position, int length, bool sense) {
        const std::string letters = text.substr(std::size_t(position), std::size_t(length));
        return sense ? Sense(letters, position) : Antisense(letters, position);
    };
    Results sense;
    Results antisense;
    for (int i = 0; i < 8; ++i) {
        sense.Add(pick(int(random() % 360), 18 + int(random() % 5), true));
        antisense.Add(pick(int(random() % 360), 18 + int(random() % 5), false));
    }
    PMultiplexSet set(&sense.list, &antisense.list, ClassicAt(kKelvin));
    MultiplexDimerHistory history(ClassicAt(kKelvin));
    std::vector<PCPrimer> typed;
    for (int step = 0; step < 120; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        switch (random() % 4) {
        case 0: {
            const auto& locations = random() % 2 ? set.GetSenseLocations() : set.GetAntisenseLocations();
            set.ToggleLocation(locations[random() % locations.size()].get());
            break;
        }
        case 1: {
            // The same letters as another primer, somewhere else.
            PCPrimer primer = typed.empty() || random() % 2 ? pick(int(random() % 360), 20, random() % 2 == 0)
                                                            : typed[random() % typed.size()];
            primer = PCPrimer(primer.GetStrand() ? primer.GetSequence() : primer.GetSequence3to5(),
                              primer.GetPosition() + int(random() % 3), primer.GetStrand(), 0, 0);
            if (!set.HasTyped(primer)) {
                set.AddTyped(primer);
                typed.push_back(primer);
            }
            break;
        }
        case 2:
            if (!set.IsEmpty())
                set.Remove(*set.GetRows()[random() % set.GetRows().size()]);
            break;
        default:
            set.AddTyped(*set.GetSenseLocations()[random() % set.GetSenseLocations().size()]);
            break;
        }
        history.Follow(set.GetRows());
        ASSERT_EQ(ShownOf(set.GetCrossDimers()), ShownOf(history));
    }
}

// After a change of model a set is figured again: every primer takes the figures of the model
// in force and the dimers are those the same entries and leavings list at the new temperature.
TEST(MultiplexCrossDimers, ARefiguredSetListsWhatTheSameStepsListUnderTheNewConditions)
{
    std::mt19937 random(20261215);
    const std::string bases = "ACGT";
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += bases[random() % 4];
    Results sense;
    for (int i = 0; i < 6; ++i) {
        const int position = int(random() % 170);
        sense.Add(Sense(text.substr(std::size_t(position), 20), position));
    }
    PMultiplexSet set(&sense.list, nullptr, ClassicAt(kKelvin));
    const PMultiplexSet::Primers& locations = set.GetSenseLocations();
    std::vector<PMultiplexSet::Rows> steps;
    for (int step = 0; step < 30; ++step) {
        if (step % 5 == 4)
            set.AddTyped(Antisense(text.substr(std::size_t(step), 20), step));
        else
            set.ToggleLocation(locations[random() % locations.size()].get());
        steps.push_back(set.GetRows());
    }
    ASSERT_GE(set.GetRows().size(), 3u);
    const std::vector<Shown> before = ShownOf(set.GetCrossDimers());

    const AnalysisConditions classic = PAnalysisSettings::Current().GetConditions();
    AnalysisConditions unified = classic;
    unified.model = ThermodynamicModel::unified;
    PAnalysisSettings::Current().SetConditions(unified);
    constexpr float kWarmer = kKelvin + 40;
    MultiplexDimerHistory history(ClassicAt(kWarmer));
    for (const PMultiplexSet::Rows& rows : steps)
        history.Follow(rows);
    set.Refigure(ClassicAt(kWarmer));
    EXPECT_EQ(ShownOf(set.GetCrossDimers()), ShownOf(history));
    EXPECT_NE(ShownOf(set.GetCrossDimers()), before);
    for (const PCPrimer* row : set.GetRows()) {
        const PCPrimer fresh(row->GetStrand() ? row->GetSequence() : row->GetSequence3to5(), row->GetPosition(),
                             row->GetStrand(), 0, 0);
        EXPECT_EQ(row->GetTm(), fresh.GetTm()) << row->GetSequence().str();
    }
    PAnalysisSettings::Current().SetConditions(classic);
}

// Members of 20, 25 and 61 bases and a degenerate one under the unified model: the cross dimers
// of the first two are looked for, and only the 61-mer and the degenerate one, which the alignment
// refuses, are named with why. The notes follow the set's conditions: the classic model looks at
// every member.
TEST(MultiplexSet, NamesExactlyTheMembersWhoseCrossDimersWereNotLookedFor)
{
    AnalysisConditions unified = ClassicAt(kKelvin);
    unified.model = ThermodynamicModel::unified;
    PMultiplexSet set(nullptr, nullptr, unified);
    set.AddTyped(Sense("GGATCCAAGCTTGAATTCGC", 10));
    set.AddTyped(Antisense("GCGAATTCAAGCTTGGATCCGCGCA", 60));
    std::string sixtyOne;
    while (sixtyOne.size() < 61)
        sixtyOne += "ACGTTGCA";
    sixtyOne.resize(61);
    set.AddTyped(Sense(sixtyOne, 200));
    set.AddTyped(Sense("GCGAATTCAAGCTTGGATCYGC", 400));
    ASSERT_EQ(set.GetRows().size(), 4u);
    EXPECT_FALSE(set.GetCrossDimers().isEmpty());
    const std::vector<std::string> unchecked = {
        "Seq No 201: Hairpins and dimers are aligned for oligos of at most 60 bases; this one has 61.",
        "Seq No 401: Hairpins and dimers are aligned for oligos of A, C, G and T only; this one has Y."};
    EXPECT_EQ(set.UncheckedNotes(1), unchecked);
    set.Refigure(ClassicAt(kKelvin));
    EXPECT_EQ(set.UncheckedNotes(1), std::vector<std::string>());
    set.Refigure(unified);
    EXPECT_EQ(set.UncheckedNotes(1), unchecked);
    set.Remove(Sense(sixtyOne, 200));
    set.Remove(Sense("GCGAATTCAAGCTTGGATCYGC", 400));
    EXPECT_EQ(set.UncheckedNotes(1), std::vector<std::string>());
}

} // namespace
