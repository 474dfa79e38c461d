/*
 * Drives the primer search engine from end to end on short made-up templates and checks what it
 * reports and returns. Each test opens a sequence, sets the ranges and preferences, hands a
 * criteria object to a new engine and runs it, then reads the lists from the engine and the
 * counts, lights and status text from the shared progress object. Exact counts come from ranges
 * small enough to work out by hand, while the later tests compare two ways of running the same
 * search. Accepting the results is a separate step after the run, and a failed or aborted search
 * refuses it. The thermodynamic model is a process-wide setting, so the fixtures that change it
 * put the defaults back.
 */
#include "PDesignFixture.h"

#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PFalsePrimingScan.h"
#include "primer/PPair.h"
#include "primer/PPrimerStrings.h"
#include "primer/PPrimerTemplate.h"
#include "primer/ThermodynamicAlignment.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "search/PSearchSteps.h"
#include "search/PSearchThresholds.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Light = PSearchProgress::Light;

// Every criterion off, manual mode: only redundancy judges the candidates.
std::unique_ptr<PSearchCriteria> PlainCriteria(int32_t searchType, int32_t length = 20, int32_t tolerance = 2)
{
    // Starts from the defaults, so a field not set below keeps its default value. The lengths
    // searched run from length - tolerance to length + tolerance: 18 to 22 with the default
    // arguments.
    auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
    criteria->searchType = searchType;
    criteria->searchMode = PSearchCriteria::kManual;
    criteria->stringency = PSearchCriteria::kManualStringency;
    criteria->primerLength = length;
    criteria->lengthTolerance = tolerance;
    // These switches stop the judging of single candidates only. Pairing still reads the
    // kDimerHairpin thresholds with its switch off, which is why they are set next.
    std::fill(std::begin(criteria->useCriterion), std::end(criteria->useCriterion), int16_t{0});
    // Pairing never finds 3'-end complementarity with these thresholds.
    criteria->criterionMin[PSearchCriteria::kDimerHairpin] = 7;
    criteria->criterionMax[PSearchCriteria::kDimerHairpin] = 60;
    return criteria;
}

// Takes lists of pairs and lists of primers alike, choosing the cast by class id. An item that is
// not a PPair is taken for a PCPrimer, so no other class may be in the list.
std::vector<int> Ratings(const RWSortedVector& list)
{
    std::vector<int> ratings;
    for (const RWCollectable* item : list) {
        ratings.push_back(item->isA() == PPair::classId ? static_cast<const PPair*>(item)->GetRating()
                                                         : static_cast<const PCPrimer*>(item)->GetRating());
    }
    return ratings;
}

// Answers the polls through a callback, so that a test can act in the middle of a search.
class PScriptedProgress : public PHeadlessSearchProgress {
public:
    explicit PScriptedProgress(std::function<bool(int64_t)> onPoll) : itsOnPoll(std::move(onPoll)) {}
    bool PollAbort() override
    {
        // The base is called first, so the count handed to the callback includes the poll now
        // being answered: the first poll is number 1.
        const bool asked = PHeadlessSearchProgress::PollAbort();
        // The callback stands to the left of the ||, so it runs at every poll, even when the base
        // already asks to stop.
        return itsOnPoll(GetPollCount()) || asked;
    }

private:
    std::function<bool(int64_t)> itsOnPoll;
};

}  // namespace

// Keeps the engine as a member, so a test can still read its results and criteria after Search
// returns. The criteria are handed over for good, and a test that wants them back asks
// engine->GetCriteria().
class SearchEngine : public PDesignFixture {
protected:
    bool Search(std::unique_ptr<PSearchCriteria> criteria)
    {
        engine = std::make_unique<PSearchEngine>(*document, std::move(criteria), progress);
        return engine->Run();
    }

    // Shared by the searches of one test: a later run writes over the figures of an earlier one,
    // so they must be read in between. Being declared before the engine, it is destroyed after it.
    PHeadlessSearchProgress progress;
    std::unique_ptr<PSearchEngine> engine;
};

// The sense range runs from 0 to last, both ends included, and total is the number of windows
// expected in it over the five lengths 18 to 22.
struct TotalCase {
    int32_t last;
    int64_t total;
};

void PrintTo(const TotalCase& c, std::ostream* os)
{
    *os << "0.." << c.last;
}

class TotalPossible : public SearchEngine, public testing::WithParamInterface<TotalCase> {};

TEST_P(TotalPossible, CountsEveryWindowOfTheRange)
{
    Open(RandomBases(200, 1)).SetSenseRange(0, GetParam().last);
    Search(PlainCriteria(PSearchCriteria::kSense));
    // The first argument picks the strand, true for sense, and row 0 is the number of possible
    // candidates before any is judged. A strand that is not searched has no figure at all, which
    // is not the same as 0.
    EXPECT_EQ(progress.GetFigure(true, 0), GetParam().total);
    EXPECT_EQ(progress.GetFigure(false, 0), std::nullopt);
}

// A range of n bases holds n - k + 1 windows of length k. For 0..19, n is 20: 3 + 2 + 1 = 6 for
// the lengths 18, 19 and 20, and none for 21 and 22. For 0..17 only one window of 18 fits, and for
// 0..16 none does. For 0..99 the sum is 83 + 82 + 81 + 80 + 79 = 405.
INSTANTIATE_TEST_SUITE_P(Ranges, TotalPossible,
                         testing::Values(TotalCase{19, 6}, TotalCase{17, 1}, TotalCase{16, 0}, TotalCase{99, 405}));

// The range 0..17 holds a single window, 18 bases long, so there is one candidate and redundancy
// has nothing to compare it with. One survivor is enough for a manual search to succeed.
TEST_F(SearchEngine, ManualSearchWithOneSurvivorCompletes)
{
    Open(RandomBases(200, 1)).SetSenseRange(0, 17);
    EXPECT_TRUE(Search(PlainCriteria(PSearchCriteria::kSense)));
    EXPECT_EQ(progress.GetStatus(), "Search Complete.");
    EXPECT_EQ(PSearchResults::Count(engine->GetResults().sense), 1u);
    // Row 10 counts the candidates left at the end, while rows 1 to 9 count those rejected by each
    // criterion. A row that ran and rejected nothing shows 0; a row that did not run has no value.
    EXPECT_EQ(progress.GetFigure(true, 10), 1);
    EXPECT_EQ(progress.GetFigure(true, 6), 0) << "redundancy always runs";
    EXPECT_EQ(progress.GetFigure(true, 1), std::nullopt) << "switched-off rows stay blank";
}

// A range's first base is a candidate's first base: a probe sought after a primer may begin on
// the base right after it.
TEST_F(SearchEngine, ASenseRangeBeginsOnItsFirstBase)
{
    Open(RandomBases(200, 1)).SetSenseRange(37, 120);
    ASSERT_TRUE(Search(PlainCriteria(PSearchCriteria::kSense)));
    // Starts at the template's length, beyond any real position, so an empty list would fail the
    // check below instead of passing it.
    int32_t first = 200;
    for (const RWCollectable* item : *engine->GetResults().sense)
        first = std::min(first, static_cast<const PCPrimer*>(item)->GetPosition());
    EXPECT_EQ(first, 37);
}

// The range 0..16 has 17 bases, one fewer than the shortest primer of 18. A manual search makes no
// further attempts by itself, so its message leaves the next step to the user.
TEST_F(SearchEngine, ManualSearchWithoutSurvivorsAsksToLowerTheStringency)
{
    Open(RandomBases(200, 1)).SetSenseRange(0, 16);
    EXPECT_FALSE(Search(PlainCriteria(PSearchCriteria::kSense)));
    EXPECT_EQ(progress.GetStatus(), "No primers found. Lower search stringency.");
}

// The same range without a window, now in automatic mode: each pass finds nothing, so the engine
// moves on through the levels 0 to 4 and marks each one done. The stringency ends at 5, one past
// the last level, which tells a search that gave up from one that stopped at a level that worked.
TEST_F(SearchEngine, AutomaticSearchWithoutCandidatesRunsFivePassesAndGivesUp)
{
    Open(RandomBases(200, 1)).SetSenseRange(0, 16);
    auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
    criteria->searchType = PSearchCriteria::kSense;
    EXPECT_FALSE(Search(std::move(criteria)));
    EXPECT_EQ(progress.GetStatus(), "Unable to locate sufficient primers. Try manual search.");
    EXPECT_EQ(engine->GetCriteria()->stringency, 5);
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(progress.GetLevelLight(level), Light::kDone) << level;
    }
}

// Covers a template with no bases and one of 5. The total must be 0 and not blank, since the
// strand was searched and merely had no windows.
TEST_F(SearchEngine, SequenceShorterThanAPrimerHasNoCandidates)
{
    for (const std::string& text : {std::string(), std::string("ACGTA")}) {
        Open(text);
        EXPECT_FALSE(Search(std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault())));
        EXPECT_EQ(progress.GetFigure(true, 0), 0);
        EXPECT_EQ(progress.GetStatus(), "Unable to locate sufficient primers. Try manual search.");
    }
}

TEST_F(SearchEngine, SearchWithNothingAcceptableAtAnyLevelFails)
{
    Open(std::string(300, 'A'));
    EXPECT_FALSE(Search(std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault())));
    EXPECT_EQ(progress.GetStatus(), "Unable to locate sufficient primers. Try manual search.");
    // 100 bases give 405 windows, and each further base adds one window for each of the five
    // lengths, so 300 bases give 405 + 1000 = 1405. The figure is that of one pass: the passes at
    // the other levels do not add to it.
    EXPECT_EQ(progress.GetFigure(true, 2), 405 + 5 * (300 - 100)) << "every window fails GC";
    EXPECT_FALSE(engine->AcceptResults());
}

// An automatic pair search needs at least four pairs to stop at a level. Here level 0 yields too
// few and level 1 enough, so both lights are done, the third stays idle and the criteria keep the
// thresholds of the level that succeeded.
TEST_F(SearchEngine, AutomaticPairSearchRelaxesStringencyUntilEnoughPairsAreFound)
{
    Open(RandomBases(1000, 1));
    EXPECT_TRUE(Search(std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault())));
    EXPECT_EQ(progress.GetStatus(), "Search Complete.");
    EXPECT_EQ(engine->GetCriteria()->stringency, 1) << "Very High finds too few on this template";
    EXPECT_EQ(engine->GetCriteria()->criterionMin[PSearchCriteria::kGc], 35.0f) << "the High presets";
    EXPECT_EQ(progress.GetLevelLight(0), Light::kDone);
    EXPECT_EQ(progress.GetLevelLight(1), Light::kDone);
    EXPECT_EQ(progress.GetLevelLight(2), Light::kIdle);
    const PSearchResults& results = engine->GetResults();
    ASSERT_GE(PSearchResults::Count(results.pairs), 4u);
    EXPECT_LE(PSearchResults::Count(results.pairs), 100u);
    const std::vector<int> pairRatings = Ratings(*results.pairs);
    // Testing the reversed range for ascending order means that the list itself must descend, with
    // equal ratings allowed next to each other.
    EXPECT_TRUE(std::is_sorted(pairRatings.rbegin(), pairRatings.rend())) << "best rating first";
    const std::vector<int> senseRatings = Ratings(*results.sense);
    EXPECT_TRUE(std::is_sorted(senseRatings.rbegin(), senseRatings.rend()));
    // The bounds are read from the document, since this test sets no product range of its own.
    // Both ends are allowed.
    for (const RWCollectable* item : *results.pairs) {
        const auto* pair = static_cast<const PPair*>(item);
        EXPECT_GE(pair->GetProductLength(), document->GetProductMin());
        EXPECT_LE(pair->GetProductLength(), document->GetProductMax());
    }
    EXPECT_EQ(progress.GetPairsFound(), static_cast<int64_t>(PSearchResults::Count(results.pairs)));
    EXPECT_EQ(progress.GetPairLight(), Light::kDone);
    for (int row = 1; row <= 10; ++row) {
        EXPECT_EQ(progress.GetCriterionLight(row), Light::kDone) << row;
        // The figures are optional values, so this asks only that both strands have one in the
        // row. A count of 0 passes.
        EXPECT_TRUE(progress.GetFigure(true, row) && progress.GetFigure(false, row)) << row;
    }
    EXPECT_EQ(progress.GetFigure(true, 10), static_cast<int64_t>(PSearchResults::Count(results.sense)));
}

// Checks the quicker Find against the full scan at each primer found, on both strands. The sites
// must be equal as a whole, and the primer itself must carry as many as the full scan finds, so a
// shortcut that misses a site shows up here.
TEST_F(SearchEngine, ResultPrimersCarryTheFalsePrimingSitesOfTheFullScan)
{
    Open(RandomBases(1000, 1));
    ASSERT_TRUE(Search(std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault())));
    const PPrimerTemplate& primerTemplate = document->GetPrimerTemplate();
    for (const auto* list : {engine->GetResults().sense.get(), engine->GetResults().antisense.get()}) {
        for (const RWCollectable* item : *list) {
            const auto* primer = static_cast<const PCPrimer*>(item);
            const PPrimerStrings strings(std::string(primer->GetSequence()));
            const PFalsePrimingScan scan(strings, primer->GetPosition(), PFalsePrimingScan::Orientations::both);
            EXPECT_EQ(scan.Find(primerTemplate), scan.FindByFullScan(primerTemplate));
            EXPECT_EQ(primer->GetFalsePrimingSites()->entries(), scan.FindByFullScan(primerTemplate).size());
        }
    }
}

TEST_F(SearchEngine, SenseSearchBuildsOnlyTheSenseListAndAcceptingDropsTheOldPairs)
{
    Open(RandomBases(300, 2));
    // An empty pair list is planted so that accepting has something to drop. A sense search makes
    // no pairs, and old ones left beside the new sense list would not belong to it.
    document->GetResults().pairs = std::make_unique<RWSortedVector>();
    EXPECT_TRUE(Search(PlainCriteria(PSearchCriteria::kSense)));
    // A list that was built is non-null even when it is empty, and a null pointer means that the
    // search type does not build that list. These checks ask for the pointer, not for the number
    // of entries.
    EXPECT_TRUE(engine->GetResults().sense);
    EXPECT_FALSE(engine->GetResults().antisense);
    EXPECT_FALSE(engine->GetResults().pairs);
    EXPECT_TRUE(engine->AcceptResults());
    EXPECT_TRUE(document->GetResults().sense);
    EXPECT_FALSE(document->GetResults().pairs);
    EXPECT_EQ(host.resultsShown, 1);
}

TEST_F(SearchEngine, BothBuildsTwoListsAndNoPairs)
{
    Open(RandomBases(300, 2));
    EXPECT_TRUE(Search(PlainCriteria(PSearchCriteria::kBoth)));
    EXPECT_TRUE(engine->GetResults().sense);
    EXPECT_TRUE(engine->GetResults().antisense);
    EXPECT_FALSE(engine->GetResults().pairs);
}

// The sense primer is given, so only the antisense strand is searched. The result still has a
// sense list, which holds a copy of the current primer, and the pairs point to that copy, so they
// do not depend on the document's current pair.
TEST_F(SearchEngine, CompatibleWithSensePairsTheCurrentSensePrimerWithFoundAntisensePrimers)
{
    PPrimerDesignDoc& doc = Open(RandomBases(300, 3));
    ASSERT_TRUE(doc.MakeCurrentPair(0, 0));
    // Wide enough for any product this 300-base template can give, so the product length does not
    // decide whether pairs are found.
    doc.SetProductRange(20, 300);
    EXPECT_TRUE(Search(PlainCriteria(PSearchCriteria::kCompatibleWithSense)));
    const PSearchResults& results = engine->GetResults();
    ASSERT_EQ(PSearchResults::Count(results.sense), 1u);
    const auto* sense = static_cast<const PCPrimer*>(results.sense->at(0));
    EXPECT_TRUE(sense->IsSamePrimer(*doc.GetCurrentPair()->GetSense()));
    EXPECT_NE(sense, doc.GetCurrentPair()->GetSense()) << "a copy";
    EXPECT_EQ(progress.GetFigure(true, 0), std::nullopt) << "the sense strand is not searched";
    ASSERT_GT(PSearchResults::Count(results.pairs), 0u);
    for (const RWCollectable* item : *results.pairs) {
        // Compares addresses, not sequences: each pair must use the primer in the result's own
        // list.
        EXPECT_EQ(static_cast<const PPair*>(item)->GetSense(), sense);
    }
}

// One product range and maximum with the number of pairs they should leave. Since only one pair is
// possible in this setup, pairs is 0 or 1.
struct PairCase {
    int32_t productMin;
    int32_t productMax;
    int32_t maxPairs;
    std::size_t pairs;
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.productMin << ".." << c.productMax << " max " << c.maxPairs;
}

class FormPairs : public SearchEngine, public testing::WithParamInterface<PairCase> {};

TEST_P(FormPairs, ProductBoundsAreIncludedAndTheMaximumCutsOff)
{
    const PairCase c = GetParam();
    preferences->maxPairsSearched = c.maxPairs;
    PPrimerDesignDoc& doc = Open(RandomBases(60, 4));
    // Each range is exactly 20 bases long and the tolerance is 0, so it holds one window. The
    // product runs from base 0 to base 59, both primers included.
    doc.SetSenseRange(0, 19);
    doc.SetAntisenseRange(40, 59);
    doc.SetProductRange(c.productMin, c.productMax);
    // One candidate of 20 bases a strand: the product is 60 bases.
    EXPECT_EQ(Search(PlainCriteria(PSearchCriteria::kPairs, 20, 0)), c.pairs >= 1);
    EXPECT_EQ(PSearchResults::Count(engine->GetResults().pairs), c.pairs);
}

// The product is 60. The ranges 60..60 and 20..60 accept it, 61..70 misses it by one from above
// and 20..59 by one from below. In the last case the range fits, but a maximum of 0 pairs leaves
// none, so the search fails.
INSTANTIATE_TEST_SUITE_P(Bounds, FormPairs,
                         testing::Values(PairCase{60, 60, 100, 1}, PairCase{20, 60, 100, 1}, PairCase{61, 70, 100, 0},
                                         PairCase{20, 59, 100, 0}, PairCase{20, 60, 0, 0}));

// Each range holds 11 windows of 20 bases, and redundancy leaves 6 of the sense ones. The products
// run from 70 to 90 bases, well inside 20..120, so it is the maximum of 5 and not the product
// range that limits the pairs.
TEST_F(SearchEngine, MaximumNumberOfPairsIsKept)
{
    preferences->maxPairsSearched = 5;
    PPrimerDesignDoc& doc = Open(RandomBases(120, 5));
    doc.SetSenseRange(0, 29);
    doc.SetAntisenseRange(60, 89);
    doc.SetProductRange(20, 120);
    EXPECT_TRUE(Search(PlainCriteria(PSearchCriteria::kPairs, 20, 0)));
    EXPECT_EQ(PSearchResults::Count(engine->GetResults().sense), 6u);
    EXPECT_EQ(PSearchResults::Count(engine->GetResults().pairs), 5u);
    EXPECT_EQ(progress.GetPairsFound(), 5);
}

class VetoedPrimers : public SearchEngine, public testing::WithParamInterface<bool> {
protected:
    // Builds a new engine for each call and returns a reference into it. The next call replaces
    // the engine, and with it the lists returned before. An empty function vetoes nothing, and
    // with onDemand the primers are rated as the pairing reaches them.
    const PSearchResults& SearchVetoing(std::function<bool(const PCPrimer&)> vetoed, bool onDemand)
    {
        engine = std::make_unique<PSearchEngine>(*document, PlainCriteria(PSearchCriteria::kPairs, 20, 0), progress);
        if (onDemand)
            engine->ReadPairsOnly();
        engine->VetoPrimers(std::move(vetoed));
        EXPECT_TRUE(engine->Run());
        return engine->GetResults();
    }
};

// The most pairs kept are made of the primers left, however far down the rating they stand,
// whether the primers are rated before the pairing or as it reaches them.
TEST_P(VetoedPrimers, TakeNoPairAndLeaveThePairsToTheOthers)
{
    preferences->maxPairsSearched = 5;
    PPrimerDesignDoc& doc = Open(RandomBases(120, 5));
    doc.SetSenseRange(0, 29);
    doc.SetAntisenseRange(60, 89);
    doc.SetProductRange(20, 120);
    for (const int16_t strand : {int16_t{1}, int16_t{0}}) {
        // Every primer of the strand rated.
        const PSearchResults& unvetoed = SearchVetoing(nullptr, false);
        const RWSortedVector& primers = *(strand == 1 ? unvetoed.sense : unvetoed.antisense);
        ASSERT_GE(primers.entries(), 5u);
        // The strand's worst rated primer alone is left.
        const int32_t kept = static_cast<const PCPrimer*>(primers.last())->GetPosition();
        // The veto covers one strand only, so the other still offers all its primers as partners.
        const PSearchResults& vetoing = SearchVetoing(
            [&](const PCPrimer& primer) { return primer.GetStrand() == strand && primer.GetPosition() != kept; },
            GetParam());
        ASSERT_TRUE(vetoing.pairs);
        // A single primer on this strand makes five pairs only with five different partners. If
        // the maximum were applied before the veto, pairs of vetoed primers could use up the
        // places and fewer would be left.
        EXPECT_EQ(vetoing.pairs->entries(), 5u) << strand;
        for (const RWCollectable* item : *vetoing.pairs) {
            const auto* pair = static_cast<const PPair*>(item);
            // Checks that each pair uses the one primer left on the strand, and so that no vetoed
            // primer slipped into a pair.
            EXPECT_EQ((strand == 1 ? pair->GetSense() : pair->GetAntisense())->GetPosition(), kept) << strand;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rating, VetoedPrimers, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OnDemand" : "First");
                         });

// A consensus window counts only if neither sequence has a gap in it. The minority has its gap at
// 40 and the majority at 70, in an alignment of 100 columns, so each gap removes the 20 windows
// that cover it, and the windows between the two gaps run from 41 to 69.
TEST_F(SearchEngine, GappedConsensusWindowsAreNotPossibleCandidates)
{
    const std::string minority = RandomBases(40, 6) + "-" + RandomBases(59, 7);
    std::string majority = minority;
    majority[40] = 'A';
    majority[70] = '-';
    PPrimerDesignDoc& doc = OpenConsensus(minority, majority);
    doc.SetSenseRange(0, 99);
    Search(PlainCriteria(PSearchCriteria::kSense, 20, 0));
    // Windows of 20 free of gaps start at 0 .. 20, 41 .. 50 and 71 .. 80.
    EXPECT_EQ(progress.GetFigure(true, 0), 21 + 10 + 10);
}

TEST_F(SearchEngine, AbortStopsTheSearchAndLeavesTheDocumentAlone)
{
    Open(RandomBases(10000, 8));
    // An empty list is planted as a marker: after the abort it must still be there and still be
    // empty, so neither a partial list nor a null pointer may have replaced it.
    document->GetResults().sense = std::make_unique<RWSortedVector>();
    // Goes on asking to stop from the 20th poll on. The count staying at exactly 20 shows that the
    // engine ends at the first request and does not poll again while it unwinds.
    PScriptedProgress aborting([](int64_t polls) { return polls >= 20; });
    // A local engine, since the fixture's Search always passes the plain progress object. The
    // 10000 bases keep the search busy long enough to reach the poll that stops it.
    PSearchEngine search(*document, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()), aborting);
    EXPECT_FALSE(search.Run());
    EXPECT_EQ(aborting.GetStatus(), "Search aborted.");
    EXPECT_EQ(aborting.GetPollCount(), 20) << "no poll after the abort was seen";
    EXPECT_FALSE(search.AcceptResults());
    EXPECT_TRUE(document->GetResults().sense);
    EXPECT_EQ(PSearchResults::Count(document->GetResults().sense), 0u);
}

// The callback destroys the document during a poll but answers false, so the stop can come only
// from the engine noticing that the document is gone. After each poll the engine must check this
// before it touches the document again, and AcceptResults must then refuse, having nothing to
// write to.
TEST_F(SearchEngine, DocumentClosedWhileTheSearchLetsEventsRunStopsIt)
{
    Open(RandomBases(10000, 8));
    PScriptedProgress closing([this](int64_t polls) {
        if (polls == 30) {
            document.reset();
        }
        return false;
    });
    PSearchEngine search(*document, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()), closing);
    EXPECT_FALSE(search.Run());
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(closing.GetStatus(), "Search aborted.");
    EXPECT_FALSE(search.AcceptResults());
}

TEST_F(SearchEngine, ResultListsResortByEveryCriterion)
{
    Open(RandomBases(1000, 1));
    ASSERT_TRUE(Search(std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault())));
    ASSERT_TRUE(engine->AcceptResults());
    // Maps the criteria 1 to 5 to rating, position, length, Tm and GC%. The position is negated
    // because it sorts ascending while the others sort descending, so a single descending check
    // serves all five.
    const auto primerKeys = [&](int criterion) {
        std::vector<double> keys;
        for (const RWCollectable* item : *document->GetResults().sense) {
            const auto* primer = static_cast<const PCPrimer*>(item);
            const double values[] = {double(primer->GetRating()), -double(primer->GetPosition()),
                                     double(primer->GetSequence().length()), double(primer->GetTm()),
                                     double(primer->GetGcPercent())};
            keys.push_back(values[criterion - 1]);
        }
        return keys;
    };
    for (int criterion = 1; criterion <= 5; ++criterion) {
        document->SetSortCriterion(criterion);
        document->SortResults('S');
        const std::vector<double> keys = primerKeys(criterion);
        EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend())) << "criterion " << criterion;
    }
    // Criteria 6 and 7 are figures of a pair, product length and annealing temperature, so they
    // are tested on the pair list, again in descending order.
    for (const int criterion : {6, 7}) {
        document->SetSortCriterion(criterion);
        document->SortResults('P');
        std::vector<double> keys;
        for (const RWCollectable* item : *document->GetResults().pairs) {
            const auto* pair = static_cast<const PPair*>(item);
            keys.push_back(criterion == 6 ? pair->GetProductLength() : pair->GetAnnealingTemp());
        }
        EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend())) << "criterion " << criterion;
    }
}

// Three pairs are never enough for an automatic pass, so the search goes through all five levels
// and fails. The last level's three pairs stay readable in the engine although the run returned
// false.
TEST_F(SearchEngine, AutomaticPairSearchWithThreePairsAtEveryLevelFails)
{
    // The maximum keeps every level at three pairs at most; four are needed.
    preferences->maxPairsSearched = 3;
    Open(RandomBases(1000, 1));
    EXPECT_FALSE(Search(std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault())));
    EXPECT_EQ(progress.GetStatus(), "Unable to locate sufficient primers. Try manual search.");
    EXPECT_EQ(engine->GetCriteria()->stringency, 5);
    EXPECT_EQ(PSearchResults::Count(engine->GetResults().pairs), 3u) << "the last level found three";
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(progress.GetLevelLight(level), Light::kDone) << level;
    }
}

// Whatever order the results were last shown in, the search builds its lists by rating and
// forms its pairs from the best primers: the same pairs, in the same order, carrying their
// product figures. The criterion in force stays for the windows to sort by.
TEST_F(SearchEngine, ThePairSearchWorksByRatingWhateverCriterionIsInForce)
{
    const std::string sequence = RandomBases(1000, 1);
    // Runs the same search on a fresh document with another sort criterion in force and returns
    // the rating, places and annealing temperature of each pair. It also checks that the search
    // put the criterion back and that the product figures were worked out.
    const auto pairsFound = [this, &sequence](int criterion) {
        Open(sequence).SetSortCriterion(criterion);
        EXPECT_TRUE(Search(std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault())));
        EXPECT_EQ(document->GetSortCriterion(), criterion);
        std::vector<std::tuple<int, int, int, float>> pairs;
        for (const RWCollectable* item : *engine->GetResults().pairs) {
            const auto* pair = static_cast<const PPair*>(item);
            EXPECT_GT(pair->GetAnnealingTemp(), 0.0f);
            EXPECT_GT(pair->GetProductTm(), 0.0f);
            pairs.emplace_back(pair->GetRating(), pair->GetSense()->GetPosition(), pair->GetAntisense()->GetPosition(),
                               pair->GetAnnealingTemp());
        }
        return pairs;
    };
    const auto byRating = pairsFound(1);
    ASSERT_GE(byRating.size(), 4u);
    EXPECT_TRUE(std::is_sorted(byRating.begin(), byRating.end(),
                               [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); }));
    // Order counts in this comparison, so a list built by position or length, and cut off or
    // paired in that order, would differ from the one by rating.
    for (const int criterion : {2, 3, 4, 5, 6, 7})
        EXPECT_EQ(pairsFound(criterion), byRating) << "criterion " << criterion;
}

// Pins the table that links each step to its switch, its progress row and its title. The other
// tests read the rows by number, such as 8 for Dimer/Hairpin, so a changed row must be changed
// there too.
TEST(SearchSteps, SevenStepsInTheirOrderWithTheirCriteriaRowsAndTitles)
{
    struct Expected {
        bool alwaysRuns;
        std::vector<std::tuple<int, int, std::string>> judged;
    };
    using C = PSearchCriteria;
    // Redundancy is not marked alwaysRuns, yet no switch can turn it off, as kNoSwitch stands in
    // place of a criterion. The first step judges two criteria, and so does the third, each with a
    // row of its own.
    const Expected expected[] = {
        {true, {{C::kTm, 1, "Tm"}, {C::kGc, 2, "GC%"}}},
        {false, {{C::kDegeneracy, 3, "Degeneracy"}}},
        {false, {{C::kEndStability, 4, "3' End Stability"}, {C::kGcClamp, 5, "GC Clamp"}}},
        {false, {{PSearchSteps::kNoSwitch, 6, "Redundancy"}}},
        {false, {{C::kRepeatsRuns, 7, "Repeats/Runs"}}},
        {false, {{C::kDimerHairpin, 8, "Dimer/Hairpin"}}},
        {false, {{C::kFalsePriming, 9, "False Priming"}}},
    };
    const auto& steps = PSearchSteps::All();
    // The loop runs over the engine's steps and indexes the expected ones, so a step added there
    // needs its entry here as well.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].alwaysRuns, expected[i].alwaysRuns) << "step " << i;
        ASSERT_EQ(static_cast<std::size_t>(steps[i].judgedCount), expected[i].judged.size()) << "step " << i;
        for (std::size_t j = 0; j < expected[i].judged.size(); ++j) {
            const PSearchSteps::Judged& judged = steps[i].judged[j];
            EXPECT_EQ(std::tuple(judged.criterion, judged.row, std::string(judged.title)), expected[i].judged[j])
                << "step " << i;
        }
    }
}

// Run with the switch on and then off, because a search that always left it in one fixed state
// would pass with only one of the two. The setting is shared by the whole process, so a change
// left behind would reach later sorting.
TEST_F(SearchEngine, SearchLeavesThePrimerSortSwitchAsItFoundIt)
{
    Open(RandomBases(300, 2));
    for (const bool on : {true, false}) {
        PAnalysisSettings::Current().SetSortByCriterion(on);
        Search(PlainCriteria(PSearchCriteria::kBoth));
        document->SortResults('S');
        EXPECT_EQ(PAnalysisSettings::Current().IsSortByCriterion(), on);
    }
}

// The unified model in force for one test, the defaults again after it.
class UnifiedSearchEngine : public SearchEngine {
protected:
    void SetUp() override
    {
        SearchEngine::SetUp();
        // Setting the preference is not enough: ApplyAnalysisConditions must follow to put the
        // model in force.
        preferences->thermodynamicModel = PPreferences::kUnifiedModel;
        preferences->ApplyAnalysisConditions();
    }
    void TearDown() override { PPreferences::MakeDefaults().ApplyAnalysisConditions(); }

    // Below the limit: beyond what the search accepts.
    static bool Beyond(const ThermodynamicAlignment::Result& result)
    {
        // An alignment that formed no structure is never beyond the limit, whatever its energy
        // figure. The comparison is strict, so a structure exactly at the limit still passes.
        return result.formed && result.freeEnergy < PSearchThresholds().structureEnergyLimit;
    }
};

// Random bases around a 20-base palindrome, whose windows dimerise at about -20 kcal/mol though
// bond rules this lax find nothing: under the unified model the alignment judges every
// candidate and pair, so none that passes has a hairpin, self dimer or 3'-end dimer beyond the
// limit, and the palindrome's windows are rejected.
TEST_F(UnifiedSearchEngine, NoCandidateOrPairThatPassesHasAnAlignedStructureBeyondTheLimit)
{
    // Equal to its own reverse complement, so primers over it can dimerise on either strand.
    const std::string palindrome = "GAGCTCGAATTCGAGCTC";
    Open(RandomBases(150, 3) + palindrome + RandomBases(150, 4));
    auto criteria = PlainCriteria(PSearchCriteria::kPairs);
    // PlainCriteria turned this switch off, and its thresholds of 7 and 60 stay. The rejections
    // counted below therefore come from the alignment and not from the bond rules.
    criteria->useCriterion[PSearchCriteria::kDimerHairpin] = 1;
    ASSERT_TRUE(Search(std::move(criteria)));
    const int dimerHairpinRow = 8;
    EXPECT_GT(progress.GetFigure(true, dimerHairpinRow).value_or(0), 0);
    // Uses the conditions now in force, so the test measures structures under the same settings as
    // the search did.
    ThermodynamicAlignment alignment(PAnalysisSettings::Current().GetConditions());
    const PSearchResults& results = engine->GetResults();
    ASSERT_FALSE(results.sense->isEmpty());
    for (const auto* list : {results.sense.get(), results.antisense.get()}) {
        for (const RWCollectable* item : *list) {
            const std::string primer = static_cast<const PCPrimer*>(item)->GetSequence().str();
            EXPECT_FALSE(Beyond(alignment.Hairpin(primer))) << primer;
            EXPECT_FALSE(Beyond(alignment.Dimer(primer, primer, ThermodynamicAlignment::Mode::any))) << primer;
            // These are the middle eight bases of the palindrome and also their own reverse
            // complement, so one search text serves the sense and the antisense primers.
            EXPECT_EQ(primer.find("CGAATTCG"), std::string::npos) << primer;
        }
    }
    for (const RWCollectable* item : *results.pairs) {
        const auto* pair = static_cast<const PPair*>(item);
        const std::string sense = pair->GetSense()->GetSequence().str();
        const std::string antisense = pair->GetAntisense()->GetSequence().str();
        // Whether a dimer counts depends on whose 3' end lies in it, so the pair is aligned twice,
        // once for the end of each primer.
        EXPECT_FALSE(Beyond(alignment.Dimer(sense, antisense, ThermodynamicAlignment::Mode::endOfFirst)));
        EXPECT_FALSE(Beyond(alignment.Dimer(sense, antisense, ThermodynamicAlignment::Mode::endOfSecond)));
    }
}

namespace {

// Place and length of each primer, then its rating.
std::vector<std::tuple<int, int, int>> PrimerRows(const RWSortedVector& list)
{
    std::vector<std::tuple<int, int, int>> rows;
    for (const RWCollectable* item : list) {
        const auto* primer = static_cast<const PCPrimer*>(item);
        rows.emplace_back(primer->GetPosition(), int(primer->GetSequence().length()), primer->GetRating());
    }
    return rows;
}

// The places of each pair's primers, then its rating.
std::vector<std::tuple<int, int, int>> PairRows(const RWSortedVector& list)
{
    std::vector<std::tuple<int, int, int>> rows;
    for (const RWCollectable* item : list) {
        const auto* pair = static_cast<const PPair*>(item);
        rows.emplace_back(pair->GetSense()->GetPosition(), pair->GetAntisense()->GetPosition(), pair->GetRating());
    }
    return rows;
}

using PairTaker = std::function<bool(const PPair&)>;

// The sorted list's pairs up to the count-th one the caller takes.
std::vector<std::tuple<int, int, int>> PairRowsUpToTheCountTaken(const RWSortedVector& all, std::size_t count,
                                                                 const PairTaker& takes)
{
    std::vector<std::tuple<int, int, int>> rows;
    std::size_t taken = 0;
    for (const RWCollectable* item : all) {
        if (taken == count)
            break;
        const auto* pair = static_cast<const PPair*>(item);
        rows.emplace_back(pair->GetSense()->GetPosition(), pair->GetAntisense()->GetPosition(), pair->GetRating());
        taken += takes(*pair) ? 1 : 0;
    }
    return rows;
}

// Tests for a subsequence: part may leave rows out but not reorder them. For the rows a, b, c it
// accepts a, c and refuses c, a. An empty part passes, so callers must check separately that
// something was found.
bool IsInOrderWithin(const std::vector<std::tuple<int, int, int>>& part,
                     const std::vector<std::tuple<int, int, int>>& whole)
{
    auto next = whole.begin();
    for (const auto& row : part) {
        next = std::find(next, whole.end(), row);
        if (next == whole.end())
            return false;
        // Steps past the row just matched, so a row that occurs twice in part must also occur
        // twice in whole.
        ++next;
    }
    return true;
}

// One setting of model and maximum. The name becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores.
struct PairsOnlyCase {
    const char* name;
    int model;
    int32_t maxPairs;
    // Pairs whose 3' ends pair are refused: by the alignment's figure, or by four bonds in six
    // bases under the classic model.
    bool strictEnds;
};

void PrintTo(const PairsOnlyCase& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace

class PairsOnly : public SearchEngine, public testing::WithParamInterface<PairsOnlyCase> {
protected:
    // Puts the model and maximum of the case in force for each test. As the model is process-wide,
    // TearDown applies the defaults again for the tests that follow.
    void SetUp() override
    {
        SearchEngine::SetUp();
        preferences->thermodynamicModel = GetParam().model;
        preferences->maxPairsSearched = GetParam().maxPairs;
        preferences->ApplyAnalysisConditions();
    }
    void TearDown() override { PPreferences::MakeDefaults().ApplyAnalysisConditions(); }

    // Each read up to a count compared with the whole search's sorted list.
    void ReadPairsOfSeededTemplates();

    // The default pair search, reading the pairs only up to the count-th taken; all with no count.
    std::unique_ptr<PSearchEngine> SearchPairsUpTo(std::size_t count, const PairTaker& takes)
    {
        auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
        criteria->searchType = PSearchCriteria::kPairs;
        // A local engine that hides the fixture's member of the same name. The caller owns it, so
        // the full and the partial search can be held side by side and compared.
        auto engine = std::make_unique<PSearchEngine>(*document, std::move(criteria), progress);
        if (count > 0) {
            engine->ReadPairsOnly();
            engine->ReadPairsUpTo(count, takes);
        }
        // Expects success even for a count of 1: an automatic pass is judged by the four pairs it
        // needs, not by how many of them were read.
        EXPECT_TRUE(engine->Run());
        return engine;
    }

    std::unique_ptr<PSearchEngine> SearchPairs(bool pairsOnly)
    {
        auto criteria = PlainCriteria(PSearchCriteria::kPairs);
        // The kDimerHairpin switch stays off, so single candidates are not judged by these limits
        // and only the pairing refuses on them. Four bonds in six bases are far easier to reach
        // than the 7 and 60 of PlainCriteria.
        if (GetParam().strictEnds) {
            criteria->structureLimits.useFreeEnergy = true;
            criteria->structureLimits.leastFreeEnergy = -4;
            criteria->criterionMin[PSearchCriteria::kDimerHairpin] = 4;
            criteria->criterionMax[PSearchCriteria::kDimerHairpin] = 6;
        }
        auto search = std::make_unique<PSearchEngine>(*document, std::move(criteria), progress);
        if (pairsOnly)
            search->ReadPairsOnly();
        EXPECT_TRUE(search->Run());
        return search;
    }
};

// The primers are rated as the pairing reaches them; the pairs and their order are those of the
// search that rates every primer, and the primer lists hold the primers rated, in that order.
TEST_P(PairsOnly, FindsTheSamePairsInTheSameOrder)
{
    // A narrow product range leaves each sense primer few partners, so the pairing must go through
    // several sense primers to fill its maximum.
    PPrimerDesignDoc& doc = Open(RandomBases(400, 21));
    // Some 60 sense primers, each with at most 11 products in range.
    doc.SetSenseRange(0, 79);
    doc.SetProductRange(100, 110);
    const std::unique_ptr<PSearchEngine> full = SearchPairs(false);
    const std::unique_ptr<PSearchEngine> onDemand = SearchPairs(true);
    const PSearchResults& all = full->GetResults();
    const PSearchResults& rated = onDemand->GetResults();
    ASSERT_GT(PSearchResults::Count(all.pairs), 0u);
    EXPECT_LE(PSearchResults::Count(all.pairs), std::size_t(GetParam().maxPairs));
    EXPECT_EQ(PairRows(*rated.pairs), PairRows(*all.pairs));
    // The primer lists of the search on demand may be shorter, since they hold only the primers
    // that the pairing reached. Their order must agree with the full lists.
    EXPECT_TRUE(IsInOrderWithin(PrimerRows(*rated.sense), PrimerRows(*all.sense)));
    EXPECT_TRUE(IsInOrderWithin(PrimerRows(*rated.antisense), PrimerRows(*all.antisense)));
    // Holds for the two unified cases with a maximum of 7. They should stop after rating fewer
    // than half of the sense primers; without this check, a search that still rated all of them
    // would pass.
    if (GetParam().model == PPreferences::kUnifiedModel && GetParam().maxPairs < 100) {
        EXPECT_LT(rated.sense->entries(), all.sense->entries() / 2);
    }
}

// A caller that reads the pairs up to the count-th it takes finds the sorted list's pairs up to
// there, in order; an automatic pass succeeds on the pairs it made, read or not.
TEST_P(PairsOnly, ReadsThePairsUpToTheCountTaken)
{
    PPrimerDesignDoc& doc = Open(RandomBases(400, 23));
    doc.SetSenseRange(0, 149);
    doc.SetProductRange(100, 250);
    // Takes about half of the pairs, so that the reading has to go past refused ones, and these
    // must appear in the list too.
    const auto takes = [](const PPair& pair) { return pair.GetSense()->GetPosition() % 2 == 1; };
    const std::unique_ptr<PSearchEngine> full = SearchPairsUpTo(0, takes);
    ASSERT_GE(PSearchResults::Count(full->GetResults().pairs), 4u);
    const RWSortedVector& all = *full->GetResults().pairs;
    // The last count is one more than there are pairs and can never be reached, so the reading
    // must run to the end and give the whole list.
    for (const std::size_t count : {std::size_t{1}, std::size_t{3}, all.entries() + 1}) {
        const auto expected = PairRowsUpToTheCountTaken(all, count, takes);
        const std::unique_ptr<PSearchEngine> read = SearchPairsUpTo(count, takes);
        EXPECT_EQ(PairRows(*read->GetResults().pairs), expected) << count;
        // If the number of pairs read decided whether a pass succeeds, a count of 1 would push the
        // search on to laxer levels and the stringency would differ here.
        EXPECT_EQ(read->GetCriteria()->stringency, full->GetCriteria()->stringency) << count;
    }
}

// Where the best sense primer's partners alone make up the pairs, those read are told apart from
// the partners left out by the ceilings of the others: on seeded templates, with few pairs and
// many, a caller that takes every pair and one that takes few, so that the reading goes deep and
// reaches the partners on the edge of those kept. Without the false priming sites' and the cross
// dimers' weights a partner's ceiling is its pair's rating, the worst case of a bound: any error
// in it changes the order.
TEST_P(PairsOnly, ReadsTheBestSensePrimersPairsAsTheSortedListHoldsThem)
{
    // The round with the weights as they are must come first: the second sets two of them to zero,
    // and nothing in this test sets them back.
    for (const bool tight : {false, true}) {
        if (tight) {
            preferences->ratingWeights[PPreferences::kFalsePrimingWeightSlot] = 0;
            preferences->ratingWeights[PPreferences::kCrossDimerWeightSlot] = 0;
            preferences->ApplyAnalysisConditions();
        }
        ReadPairsOfSeededTemplates();
        // A failed ASSERT leaves only the helper it stands in, so the caller has to ask for it to
        // stop as well.
        if (HasFatalFailure())
            return;
    }
}

// Kept as a void function because the ASSERT macros return without a value.
void PairsOnly::ReadPairsOfSeededTemplates()
{
    // The first takes every pair, so the reading stops right at the count. The second takes about
    // one in seven, so a count of 5 reads far down the list, and a count equal to the whole list
    // reads it to its end.
    const PairTaker takers[] = {
        [](const PPair&) { return true; },
        [](const PPair& pair) { return pair.GetAntisense()->GetPosition() % 7 == 3; }};
    for (unsigned seed = 61; seed <= 68; ++seed) {
        PPrimerDesignDoc& doc = Open(RandomBases(1000, seed));
        doc.SetSenseRange(0, 899);
        doc.SetProductRange(100, 500);
        // With a count of 0 the taker plays no part: this is the whole search whose sorted list
        // the readings are compared with.
        const std::unique_ptr<PSearchEngine> full = SearchPairsUpTo(0, takers[0]);
        ASSERT_GE(PSearchResults::Count(full->GetResults().pairs), 4u) << "seed " << seed;
        const RWSortedVector& all = *full->GetResults().pairs;
        for (const auto& takes : takers)
            for (const std::size_t count : {std::size_t{1}, std::size_t{5}, all.entries()}) {
                const auto expected = PairRowsUpToTheCountTaken(all, count, takes);
                const std::unique_ptr<PSearchEngine> read = SearchPairsUpTo(count, takes);
                ASSERT_TRUE(read->GetResults().pairs);
                EXPECT_EQ(PairRows(*read->GetResults().pairs), expected) << "seed " << seed << " count " << count
                                                                          << " cross dimer weight "
                                                                          << preferences->ratingWeights[PPreferences::kCrossDimerWeightSlot];
                EXPECT_EQ(read->GetCriteria()->stringency, full->GetCriteria()->stringency) << "seed " << seed;
            }
    }
}

// The costly steps, judged only as the pairing reaches the candidates, drop what they would have
// dropped before it. The structures weigh nothing in the ratings, so the candidates over the
// stretches planted to fold and dimerise rank first and are reached; each limit on its own.
TEST_P(PairsOnly, DropsWhatTheCostlyStepsReject)
{
    // With these weights at zero a strong structure does not lower a candidate's rating. Otherwise
    // such candidates could rank too low for the pairing to reach them, and the rejection on
    // demand would go untested.
    preferences->ratingWeights[PPreferences::kDimerWeightSlot] = 0;
    preferences->ratingWeights[PPreferences::kHairpinWeightSlot] = 0;
    preferences->ApplyAnalysisConditions();
    // The 18-base palindrome is planted twice, at 40 for the sense range and at 279 for the
    // antisense primers. Between them, at 98, stands a hairpin with two arms of 14 bases around
    // the loop AAA. A window of 22 bases over that loop can still hold nine pairs of the stem.
    PPrimerDesignDoc& doc = Open(RandomBases(40, 41) + "GGATCCGAATTCGGATCC" + RandomBases(40, 42) +
                                 "GCGCATATTAGCGCAAAGCGCTAATATGCGC" + RandomBases(150, 43) + "GGATCCGAATTCGGATCC" +
                                 RandomBases(100, 44));
    doc.SetSenseRange(0, 149);
    doc.SetProductRange(150, 330);
    // Each limit is tried by itself after the default limits, so a mistake in handling one of them
    // cannot hide behind the other.
    PStructureLimits energy;
    energy.useFreeEnergy = true;
    energy.leastFreeEnergy = -6;
    PStructureLimits margin;
    margin.useTmMargin = true;
    margin.tmMargin = 25;
    for (const PStructureLimits& limits : {PStructureLimits{}, energy, margin}) {
        const auto search = [&](bool pairsOnly) {
            auto criteria = PlainCriteria(PSearchCriteria::kPairs);
            criteria->useCriterion[PSearchCriteria::kDimerHairpin] = 1;
            criteria->useCriterion[PSearchCriteria::kFalsePriming] = 1;
            criteria->structureLimits = limits;
            auto engine = std::make_unique<PSearchEngine>(*document, std::move(criteria), progress);
            if (pairsOnly)
                engine->ReadPairsOnly();
            // The result of the run is not asserted here; the checks below on the pair lists take
            // its place.
            engine->Run();
            return engine;
        };
        const std::unique_ptr<PSearchEngine> full = search(false);
        // Read before the second search, which reports to the same progress object and would write
        // over these counts. Row 8 is Dimer/Hairpin, summed over both strands.
        const int64_t rejected = progress.GetFigure(true, 8).value_or(0) + progress.GetFigure(false, 8).value_or(0);
        const std::unique_ptr<PSearchEngine> onDemand = search(true);
        const PSearchResults& all = full->GetResults();
        ASSERT_TRUE(all.pairs && onDemand->GetResults().pairs);
        ASSERT_GT(PSearchResults::Count(all.pairs), 0u);
        // Under the classic model only the free energy limit is expected to reject something for
        // certain, so the other two limits are compared there without this check.
        if (GetParam().model == PPreferences::kUnifiedModel || limits.useFreeEnergy) {
            EXPECT_GT(rejected, 0) << limits.leastFreeEnergy;
        }
        EXPECT_EQ(PairRows(*onDemand->GetResults().pairs), PairRows(*all.pairs)) << limits.leastFreeEnergy;
        EXPECT_TRUE(IsInOrderWithin(PrimerRows(*onDemand->GetResults().sense), PrimerRows(*all.sense)));
        EXPECT_TRUE(IsInOrderWithin(PrimerRows(*onDemand->GetResults().antisense), PrimerRows(*all.antisense)));
    }
}

// A maximum of 7 or 40 makes the pairing stop early, while 1000 lets it go on much further, so
// both the cut-off and the deep reading are covered. The strict cases add pairs that are refused
// for their 3' ends, so the pairing has to skip some and go on.
INSTANTIATE_TEST_SUITE_P(Models, PairsOnly,
                         testing::Values(PairsOnlyCase{"unified_cut", PPreferences::kUnifiedModel, 7, false},
                                         PairsOnlyCase{"unified_strict_cut", PPreferences::kUnifiedModel, 7, true},
                                         PairsOnlyCase{"unified_every", PPreferences::kUnifiedModel, 1000, true},
                                         PairsOnlyCase{"unified_hundred", PPreferences::kUnifiedModel, 100, false},
                                         PairsOnlyCase{"classic_strict_cut", PPreferences::kClassicModel, 40, true},
                                         PairsOnlyCase{"classic_every", PPreferences::kClassicModel, 1000, false}),
                         [](const testing::TestParamInfo<PairsOnlyCase>& info) { return std::string(info.param.name); });
