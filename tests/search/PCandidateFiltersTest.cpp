/*
 * Runs the steps of PCandidateFilters on small or seeded texts and compares what they keep and
 * count with figures worked out by hand or with slow, plain versions of the same rules. A test
 * wraps its texts and fixed conditions in Filters, then either calls JudgeWindows, which fills one
 * PWindowLevels per strand with counts and shortest survivors by level, or a list step, which
 * reads one PCandidateList and writes the survivors and the number rejected. Both strands use the
 * positions of the sense text, so the 3' end is the high end of a sense candidate and the low end
 * of an anti-sense one. Where energies or melting temperatures decide, the reference is the figure
 * the primer classes give for the same letters, so these tests hold the filters to those classes
 * to the last bit.
 */
#include "primer/PPrimerProperties.h"
#include "primer/ThermodynamicAlignment.h"
#include "primer/UnifiedMeltingModel.h"
#include "primer/UnifiedNearestNeighborTable.h"
#include "search/PCandidateFilters.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "search/PSearchThresholds.h"
#include "PSearchTextsForTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr float kNucleicAcidMolar = 2.5e-10f;
constexpr float kIonMolar = 0.2049f;

// The filters under test and the reference figures must come from the same conditions, or the
// comparisons to the last bit fail. Callers therefore choose only the model here; the one test
// that needs another temperature alters its own copy.
AnalysisConditions Conditions(ThermodynamicModel model = ThermodynamicModel::classic)
{
    AnalysisConditions conditions;
    conditions.nucleicAcidMolar = kNucleicAcidMolar;
    conditions.monovalentIonMolar = kIonMolar;
    conditions.model = model;
    conditions.saltCorrection = SaltCorrection::owczarzy2008;
    conditions.monovalentMolar = 0.05;
    conditions.magnesiumMolar = 0.0015;
    conditions.dntpMolar = 0.0008;
    return conditions;
}

// Relies on a default PSearchThresholds having its switches off. The other tests rely on that too:
// they turn on only the switches they study, so that no other criterion can reject a window.
PSearchThresholds NothingOn()
{
    return PSearchThresholds();
}

PCandidateList One(int32_t start, int32_t length)
{
    PCandidateList list;
    list.Add(start, length);
    return list;
}

struct Filters {
    explicit Filters(PSearchTexts textsIn, ThermodynamicModel model = ThermodynamicModel::classic)
        : texts(std::move(textsIn)), filters(texts, Conditions(model), [] { return false; })
    {
    }
    // Must stay declared before filters: members are initialised in the order of declaration, and
    // filters is built from this member, not from textsIn, which has been moved from by then.
    PSearchTexts texts;
    PCandidateFilters filters;
};

// The three judging steps at one level over the windows of a range.
PWindowLevels::Level Judge(const Filters& f, int32_t first, int32_t lastStart, int32_t shortest, int32_t longest,
                           const PSearchThresholds& limits, bool isSense = true)
{
    PWindowLevels judged;
    // The last start is inclusive, and it also sets where windows may end: none goes beyond
    // lastStart + shortest - 1. With 0, 4, 18 and 22 that is position 21, so start 0 has five
    // lengths and start 4 only one, 15 windows in all.
    f.filters.JudgeWindows({first, lastStart, shortest, longest}, {limits}, {{isSense, &judged}});
    return judged.At(0);
}

// The shortest survivor of each start at that level.
PCandidateList FirstOfEachStart(const Filters& f, int32_t first, int32_t lastStart, int32_t shortest, int32_t longest,
                                const PSearchThresholds& limits)
{
    PWindowLevels judged;
    f.filters.JudgeWindows({first, lastStart, shortest, longest}, {limits}, {{true, &judged}});
    return judged.FirstOfEachStart(0);
}

// The same for one candidate alone.
PWindowLevels::Level JudgeOne(const Filters& f, int32_t start, int32_t length, const PSearchThresholds& limits,
                              bool isSense = true)
{
    // The same number as first and last start, and as shortest and longest, leaves a range of
    // exactly one window, so each counter of the level is 0 or 1.
    return Judge(f, start, start, length, length, limits, isSense);
}

// Tells whether the segment stands anywhere in x besides its own place. A first hit elsewhere is
// enough; if the first hit is the own place, the search goes on one letter later, so overlapping
// copies count: AAA with own place 0 in AAAA is found again at 1.
bool OccursElsewhere(const std::string& x, const std::string& segment, int64_t own)
{
    const std::size_t first = x.find(segment);
    // Reached by a starred window too: its '*' matches no base, so a window with a degenerate
    // letter is not even found at its own place and counts as having no copy.
    if (first == std::string::npos) {
        return false;
    }
    return static_cast<int64_t>(first) != own || x.find(segment, first + 1) != std::string::npos;
}

// Puts '*' for whatever is not A, C, G or T, so that degenerate letters, gaps and separators
// compare unequal to every base in the plain searches.
std::string Starred(std::string text)
{
    for (char& letter : text) {
        if (letter != 'A' && letter != 'C' && letter != 'G' && letter != 'T') {
            letter = '*';
        }
    }
    return text;
}

// The false-priming test as written: plain text searches for every segment.
bool PrimesByPlainSearch(const std::string& x, const std::string& y, int32_t s, int32_t length, int32_t endLength,
                         int32_t windowLength, bool isSense)
{
    // Start of the segment at the 3' end. For s = 10, length = 20 and endLength = 6 it is 24 on
    // the sense strand, covering 24 to 29, and 10 on the anti-sense strand.
    const int64_t o = isSense ? s + length - endLength : s;
    if (o >= 0 && o + endLength <= static_cast<int64_t>(x.size()) &&
        OccursElsewhere(x, x.substr(static_cast<std::size_t>(o), static_cast<std::size_t>(endLength)), o)) {
        return true;
    }
    // y pairs with x letter by letter, so a piece of y read backwards is the reverse complement of
    // the segment. Its own place is not excepted here: a palindrome such as GAATTC finds itself
    // and primes.
    if (o >= 0 && o + endLength <= static_cast<int64_t>(y.size())) {
        std::string reversed = y.substr(static_cast<std::size_t>(o), static_cast<std::size_t>(endLength));
        std::reverse(reversed.begin(), reversed.end());
        if (x.find(reversed) != std::string::npos) {
            return true;
        }
    }
    // Every window of the candidate is tried, not only the one at its 3' end. When windowLength
    // exceeds length the loop does not run at all, which is how several tests switch this part off
    // and leave the end segment to decide.
    for (int64_t w = s; w <= s + length - windowLength; ++w) {
        const std::string window = Starred(x.substr(static_cast<std::size_t>(w), static_cast<std::size_t>(windowLength)));
        if (OccursElsewhere(x, window, w)) {
            return true;
        }
        // Reversed first and starred at the search, so a degenerate letter in y prevents a match
        // here just as one in x does for the direct window above.
        std::string reversed = y.substr(static_cast<std::size_t>(w), static_cast<std::size_t>(windowLength));
        std::reverse(reversed.begin(), reversed.end());
        if (x.find(Starred(reversed)) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The dimer and hairpin test as written, with strings.
bool DimerByPlainStrings(const std::string& x, const std::string& y, int32_t s, int32_t length, int32_t bondLimit,
                         int32_t consecutive, bool isSense)
{
    // The tail is the reverse complement of the six letters at the 3' end, starred: on the sense
    // strand y is read down from the last position, on the anti-sense strand down from s + 5.
    // Sliding it along x then lines up equal letters wherever the two copies would pair.
    const int64_t last = s + length - 1;
    std::string tail(6, '*');
    for (int k = 0; k < 6; ++k) {
        tail[static_cast<std::size_t>(k)] =
            Starred(std::string(1, y[static_cast<std::size_t>(isSense ? last - k : s + 5 - k)]))[0];
    }
    // The tail slides from partly before the candidate to partly beyond its end. For s = 0, length
    // 20 and consecutive 4, w goes from -2 to 15. If consecutive is large the range is empty and
    // nothing is rejected: with 12 it needs at least 19 letters, as w runs from s + 6 to s +
    // length - 13.
    for (int64_t w = s + consecutive - 6; w <= last - consecutive; ++w) {
        int bonds = 0;
        for (int k = 0; k < 6; ++k) {
            const int64_t p = w + k;
            // The order of the conditions matters: p is checked against the candidate's ends
            // before x[p] is read, since p may be negative or past the text. Letters outside the
            // candidate make no bonds even where they would match.
            bonds += p >= s && p <= last && tail[static_cast<std::size_t>(k)] != '*' &&
                     x[static_cast<std::size_t>(p)] == tail[static_cast<std::size_t>(k)];
        }
        if (bonds >= bondLimit) {
            return true;
        }
        // The reverse complement of the consecutive letters starting at w. It may reach before s,
        // but a place before the text itself becomes '*', which calls off the search below.
        std::string stem;
        for (int64_t j = 0; j < consecutive; ++j) {
            const int64_t p = w + consecutive - 1 - j;
            stem += p < 0 ? '*' : Starred(std::string(1, y[static_cast<std::size_t>(p)]))[0];
        }
        // The partner is sought from the stem's own place to the candidate's last letter, so a
        // stem that is its own reverse complement counts as found.
        const int64_t from = std::max<int64_t>(w, 0);
        if (stem.find('*') == std::string::npos &&
            x.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(last + 1 - from)).find(stem) !=
                std::string::npos) {
            return true;
        }
    }
    return false;
}

// The repeats and runs test as written: counts that restart at the candidate's first letter.
bool RepeatOrRunByCounting(const std::string& x, int32_t s, int32_t length, int32_t runLimit)
{
    // A letter equal to the one two places back extends a repeat, and three such letters in a row
    // reject: ATATA has them at its third, fourth and fifth letter, ATAT only two. Five equal
    // letters meet this rule as well, whatever runLimit is.
    const auto base = [](char letter) { return letter == 'A' || letter == 'C' || letter == 'G' || letter == 'T'; };
    const std::size_t start = static_cast<std::size_t>(s);
    int repeats = 0;
    // The first two letters are counted here but compared with runLimit only from the third letter
    // on. So under a limit of 2 a pair formed by these two alone does not reject, while a third
    // equal letter or a later pair does; the filter's tables must answer the same.
    int run = x[start] == x[start + 1] && base(x[start]) ? 2 : 1;
    for (std::size_t p = start + 2; p < start + static_cast<std::size_t>(length); ++p) {
        if (x[p] == x[p - 2] && base(x[p])) {
            if (++repeats >= 3) {
                return true;
            }
        } else {
            repeats = 0;
        }
        if (x[p] == x[p - 1] && base(x[p])) {
            if (++run >= runLimit) {
                return true;
            }
        } else {
            run = 1;
        }
    }
    return false;
}

}  // namespace

TEST(JudgeWindows, AllSwitchesOffPassEveryWindowAndKeepTheShortestOfEachStart)
{
    Filters f(TextsOf(RandomBases(100, 1)));
    const PWindowLevels::Level level = Judge(f, 0, 99 - 18 + 1, 18, 22, NothingOn());
    // The literal after it pins CountCandidates itself, which would otherwise be compared only
    // with the filter: 83 + 82 + 81 + 80 + 79 windows of 18 to 22 letters in 100 make 405.
    EXPECT_EQ(level.passed, PSearchEngine::CountCandidates(0, 99, 18, 22));
    EXPECT_EQ(level.passed, 405);
    EXPECT_EQ(level.tmRejected + level.gcRejected + level.degeneracyRejected + level.stabilityRejected +
                  level.clampRejected,
              0);
    const PCandidateList first = FirstOfEachStart(f, 0, 99 - 18 + 1, 18, 22, NothingOn());
    ASSERT_EQ(first.Size(), 83u);
    for (std::size_t i = 0; i < first.Size(); ++i) {
        EXPECT_EQ(first.starts[i], static_cast<int32_t>(i));
        EXPECT_EQ(first.lengths[i], 18);
    }
}

TEST(JudgeWindows, TheShortestSurvivorOfAStartIsKeptAtEachLevel)
{
    // Windows of 18 .. 22 bases ending by position 21, where 18 A give way to C: a window
    // from s of L bases holds s + L - 18 C.
    Filters f(TextsOf(std::string(18, 'A') + std::string(10, 'C')));
    PSearchThresholds strict;
    strict.use[PSearchCriteria::kGc] = true;
    strict.gcMin = 10.0f;
    strict.gcMax = 100.0f;
    PSearchThresholds loose = strict;
    loose.gcMin = 5.0f;
    PWindowLevels judged;
    // The strict level comes first, so that each level lets through whatever the one before did.
    // The next test gives the same two levels in the opposite order and must get the same figures,
    // swapped.
    f.filters.JudgeWindows({0, 4, 18, 22}, {strict, loose}, {{true, &judged}});
    // Below 10 %: (0, 18) 0 %, (0, 19) 5.3 %, (1, 18) 5.6 %; below 5 % only (0, 18).
    EXPECT_EQ(judged.At(0).gcRejected, 3);
    // The range has 5 + 4 + 3 + 2 + 1 = 15 windows, so passed and gcRejected must add up to 15 at
    // either level.
    EXPECT_EQ(judged.At(0).passed, 12);
    EXPECT_EQ(judged.FirstOfEachStart(0).starts, (PCandidateList::Numbers{0, 1, 2, 3, 4}));
    // From start 0, 18 and 19 letters hold 0 and 1 C and fail; 20 letters hold 2, exactly 10 %,
    // and pass because the bound is inclusive. From start 1, 19 letters hold 2 C, 10.5 %.
    EXPECT_EQ(judged.FirstOfEachStart(0).lengths, (PCandidateList::Numbers{20, 19, 18, 18, 18}));
    EXPECT_EQ(judged.At(1).gcRejected, 1);
    EXPECT_EQ(judged.At(1).passed, 14);
    EXPECT_EQ(judged.FirstOfEachStart(1).lengths, (PCandidateList::Numbers{19, 18, 18, 18, 18}));
}

// Levels that do not loosen one after the other are judged one by one, each into its own place of
// every start's lengths, on both strands.
TEST(JudgeWindows, TheShortestSurvivorOfAStartIsKeptAtEachOfLevelsThatDoNotLoosen)
{
    // As above: a window from s of L bases holds s + L - 18 C.
    Filters f(TextsOf(std::string(18, 'A') + std::string(10, 'C')));
    PSearchThresholds loose;
    loose.use[PSearchCriteria::kGc] = true;
    loose.gcMin = 5.0f;
    loose.gcMax = 100.0f;
    PSearchThresholds strict = loose;
    strict.gcMin = 10.0f;
    PWindowLevels judged[2];
    // Complementing swaps G with C and leaves the share of the two unchanged, so one set of
    // expected figures serves both strands.
    f.filters.JudgeWindows({0, 4, 18, 22}, {loose, strict}, {{true, &judged[0]}, {false, &judged[1]}});
    for (const PWindowLevels& strand : judged) {
        EXPECT_EQ(strand.FirstOfEachStart(0).lengths, (PCandidateList::Numbers{19, 18, 18, 18, 18}));
        EXPECT_EQ(strand.FirstOfEachStart(1).lengths, (PCandidateList::Numbers{20, 19, 18, 18, 18}));
        EXPECT_EQ(strand.At(0).gcRejected, 1);
        EXPECT_EQ(strand.At(1).gcRejected, 3);
    }
}

TEST(JudgeWindows, BothStrandsJudgedInOneWalkAsEachAlone)
{
    std::string text = RandomBases(400, 11);
    // Degenerate letters make the degeneracy step count something. They stand far from the ends of
    // the text, so windows on either side of them still pass through the other steps.
    text[50] = text[51] = 'N';
    text[200] = 'R';
    Filters f(TextsOf(text));
    std::vector<PSearchThresholds> levels(2);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        PSearchThresholds& limits = levels[k];
        std::fill(std::begin(limits.use), std::end(limits.use), true);
        // The second level widens these bounds or keeps them, so it holds the first and the two
        // may be judged in one pass.
        limits.tmMin = 40.0f - 10.0f * float(k);
        limits.tmMax = 60.0f + 10.0f * float(k);
        limits.gcMin = 40.0f - 10.0f * float(k);
        limits.gcMax = 60.0f + 10.0f * float(k);
        limits.degenerateEndLimit = 1 + int32_t(k);
        limits.degeneratePercentLimit = 10.0f;
        limits.stabilityMin = -10.0f;
        limits.stabilityMax = -6.0f + float(k);
        limits.clampLimit = -9.0f + float(k);
    }
    const PWindowLevels::Range range{0, 400 - 18, 18, 22};
    PWindowLevels together[2];
    f.filters.JudgeWindows(range, levels, {{true, &together[0]}, {false, &together[1]}});
    for (const bool isSense : {true, false}) {
        PWindowLevels alone;
        f.filters.JudgeWindows(range, levels, {{isSense, &alone}});
        const PWindowLevels& both = together[isSense ? 0 : 1];
        for (std::size_t k = 0; k < levels.size(); ++k) {
            // Gathers the counters in one vector so that a single comparison covers all the
            // reasons for rejection; a window counted under the wrong reason shows even if the
            // number passed is right.
            const auto figures = [k](const PWindowLevels& judged) {
                const PWindowLevels::Level& level = judged.At(k);
                return std::vector<int32_t>{level.tmRejected, level.gcRejected, level.degeneracyRejected,
                                            level.stabilityRejected, level.clampRejected, level.passed};
            };
            EXPECT_EQ(figures(both), figures(alone)) << isSense << " level " << k;
            EXPECT_EQ(both.FirstOfEachStart(k).lengths, alone.FirstOfEachStart(k).lengths);
            EXPECT_EQ(both.FirstOfEachStart(k).starts, alone.FirstOfEachStart(k).starts);
        }
    }
}

TEST(JudgeWindows, TotalPossibleOfSmallRanges)
{
    // The second argument is the last position, not a length: 0 to 19 are 20 letters with 3 + 2 +
    // 1 windows of 18, 19 and 20. With 17 letters none fits and the count must be 0, not negative.
    EXPECT_EQ(PSearchEngine::CountCandidates(0, 19, 18, 22), 6);
    EXPECT_EQ(PSearchEngine::CountCandidates(0, 17, 18, 22), 1);
    EXPECT_EQ(PSearchEngine::CountCandidates(0, 16, 18, 22), 0);
    EXPECT_EQ(PSearchEngine::CountCandidates(0, 99, 18, 22), 405);
}

// Bounds set exactly to a window's own Tm and GC% as its primer has them let the window pass
// as the shortest of its start: the search's figures are the primer's to the last bit, for
// every window of the range however far from its first start, on either strand (an anti-sense
// primer adds its steps from the window's other end).
TEST(JudgeWindows, EveryWindowGetsThePrimersOwnTmAndGcToTheLastBit)
{
    constexpr int32_t kLength = 300, kShortest = 18, kLongest = 22;
    // A palindrome at 150 takes the unified model's symmetry terms.
    std::string text = RandomBases(kLength, 7);
    text.replace(150, 20, "AGACCTAGGCGCCTAGGTCT");
    for (const ThermodynamicModel model : {ThermodynamicModel::classic, ThermodynamicModel::unified}) {
        Filters f(TextsOf(text), model);
        const AnalysisConditions conditions = Conditions(model);
        for (const bool isSense : {true, false}) {
            SCOPED_TRACE(std::string(model == ThermodynamicModel::classic ? "classic, " : "unified, ") +
                         (isSense ? "sense" : "anti-sense"));
            int checked = 0;
            for (int32_t start = 0; start + kShortest <= kLength; ++start) {
                for (int32_t length = kShortest; length <= kLongest && start + length <= kLength; ++length) {
                    std::string primer = text.substr(std::size_t(start), std::size_t(length));
                    // The anti-sense primer is written from its own 5' end, so the complement has
                    // to be reversed. That also reverses the order in which its energies are
                    // added, which can change the last bits of the Tm.
                    if (!isSense) {
                        primer = ComplementOf(primer);
                        std::reverse(primer.begin(), primer.end());
                    }
                    PSearchThresholds limits;
                    limits.use[PSearchCriteria::kTm] = limits.use[PSearchCriteria::kGc] = true;
                    // With the lowest and highest bound equal, only a window with this very float
                    // passes, and an error of one rounding in the filter rejects it.
                    limits.tmMin = limits.tmMax = PPrimerProperties::MeltingTemperature(primer, conditions);
                    limits.gcMin = limits.gcMax = PPrimerProperties::GcPercent(primer);
                    PWindowLevels judged;
                    // The whole range is judged again for every window, although one window is of
                    // interest. Judging it alone would make it the first of its range and hide
                    // errors that build up along a walk.
                    f.filters.JudgeWindows({0, kLength - kShortest, kShortest, kLongest}, {limits},
                                           {{isSense, &judged}});
                    const PCandidateList kept = judged.FirstOfEachStart(0);
                    const auto found = std::find(kept.starts.begin(), kept.starts.end(), start);
                    ASSERT_NE(found, kept.starts.end()) << "window " << start << " + " << length;
                    // A shorter window of the same start would be kept instead if it had the same
                    // Tm and GC%, so this also shows that no other length slipped through the
                    // bounds.
                    EXPECT_EQ(kept.lengths[std::size_t(found - kept.starts.begin())], length);
                    ++checked;
                }
            }
            // Starts 0 to 278 have room for all five lengths; starts 279 to 282 have room for 4,
            // 3, 2 and 1. That is 1405 windows, and the check fails if the loops ever skip some.
            EXPECT_EQ(checked, 279 * 5 + 4 + 3 + 2 + 1);
        }
    }
}

// A degenerate letter weighing half a G or C (R) makes a window's GC count a half, which rounds
// up: under the unified model's Mg2+ correction the count moves the Tm, so bounds set to the Tm of
// the window with T in R's place (the steps read R as T) and one G or C more let it pass, and no
// other length of its start.
TEST(JudgeWindows, AHalfGcCountRoundsUpInTheUnifiedTm)
{
    constexpr int32_t kShortest = 18, kLongest = 22;
    const AnalysisConditions conditions = Conditions(ThermodynamicModel::unified);
    const UnifiedMeltingModel model(conditions);
    for (const int32_t place : {3, 9, 15}) {
        std::string text = RandomBases(60, 11);
        // The window looked at starts at 20 and has 20 letters, so places 3, 9 and 15 put the R
        // near its low end, its middle and its high end.
        text[std::size_t(20 + place)] = 'R';
        Filters f(TextsOf(text), ThermodynamicModel::unified);
        std::string plain = text.substr(20, 20);
        plain[std::size_t(place)] = 'T';
        UnifiedNearestNeighborTable::Duplex duplex = UnifiedNearestNeighborTable::Describe(plain);
        // The plain window has T where the text has R, and T adds nothing to the count. With n
        // other G and C the filter sees n + 0.5 and rounds up to n + 1, hence one more here.
        ++duplex.gcCount;
        PSearchThresholds limits;
        limits.use[PSearchCriteria::kTm] = true;
        limits.tmMin = limits.tmMax = float(model.MeltingTemperature(duplex));
        PWindowLevels judged;
        f.filters.JudgeWindows({0, 60 - kShortest, kShortest, kLongest}, {limits}, {{true, &judged}});
        const PCandidateList kept = judged.FirstOfEachStart(0);
        const auto found = std::find(kept.starts.begin(), kept.starts.end(), 20);
        ASSERT_NE(found, kept.starts.end()) << "R at " << place;
        EXPECT_EQ(kept.lengths[std::size_t(found - kept.starts.begin())], 20) << "R at " << place;
    }
}

// A window whose anti-sense primer's Tm differs in the last bits from its sense primer's, with
// bounds on the anti-sense Tm: each strand counts the window by its own Tm at every level, in
// levels judged together (each holding the one before) and one by one.
TEST(JudgeWindows, EachStrandCountsAWindowOnABoundByItsOwnTm)
{
    const std::string text = RandomBases(300, 7);
    const AnalysisConditions conditions = Conditions();
    Filters f(TextsOf(text));
    int32_t start = 0, length = 0;
    float senseTm = 0, antisenseTm = 0;
    for (int32_t s = 0; s + 22 <= int32_t(text.size()) && senseTm == antisenseTm; ++s) {
        for (int32_t l = 18; l <= 22 && senseTm == antisenseTm; ++l) {
            std::string antisense = ComplementOf(text.substr(std::size_t(s), std::size_t(l)));
            std::reverse(antisense.begin(), antisense.end());
            // Set before the temperatures are compared: both loops stop as soon as the two differ,
            // and start and length must then still name the window that made them differ.
            start = s, length = l;
            senseTm = PPrimerProperties::MeltingTemperature(text.substr(std::size_t(s), std::size_t(l)), conditions);
            antisenseTm = PPrimerProperties::MeltingTemperature(antisense, conditions);
        }
    }
    ASSERT_NE(senseTm, antisenseTm) << "no window whose strands differ in Tm";
    const auto tmBetween = [](float lowest, float highest) {
        PSearchThresholds limits;
        limits.use[PSearchCriteria::kTm] = true;
        limits.tmMin = lowest;
        limits.tmMax = highest;
        return limits;
    };
    // Exactly on both bounds; on the lowest; within.
    const std::vector<PSearchThresholds> together = {tmBetween(antisenseTm, antisenseTm),
                                                     tmBetween(antisenseTm, antisenseTm + 10),
                                                     tmBetween(antisenseTm - 10, antisenseTm + 10)};
    // The second holds the sense Tm alone, not the first's: judged apart.
    const std::vector<PSearchThresholds> apart = {tmBetween(antisenseTm, antisenseTm), tmBetween(senseTm, senseTm)};
    // Passed, then rejected for the Tm, by level.
    const bool senseBelow = senseTm < antisenseTm;
    // On the first level the sense Tm misses a bound that equals the anti-sense one. On the second
    // it passes only if it lies above, since the highest bound is 10 degrees away and the two
    // differ in the last bits. The third reaches 10 degrees to both sides and takes it either way.
    const std::vector<std::pair<int32_t, int32_t>> senseTogether = {{0, 1}, senseBelow ? std::pair{0, 1} : std::pair{1, 0},
                                                                    {1, 0}};
    const std::vector<std::pair<int32_t, int32_t>> antisenseTogether = {{1, 0}, {1, 0}, {1, 0}};
    const std::vector<std::pair<int32_t, int32_t>> senseApart = {{0, 1}, {1, 0}};
    const std::vector<std::pair<int32_t, int32_t>> antisenseApart = {{1, 0}, {0, 1}};
    const struct {
        const std::vector<PSearchThresholds>& levels;
        const std::vector<std::pair<int32_t, int32_t>>& sense;
        const std::vector<std::pair<int32_t, int32_t>>& antisense;
    } cases[] = {{together, senseTogether, antisenseTogether}, {apart, senseApart, antisenseApart}};
    for (const auto& c : cases) {
        PWindowLevels judged[2];
        f.filters.JudgeWindows({start, start, length, length}, c.levels, {{true, &judged[0]}, {false, &judged[1]}});
        for (std::size_t k = 0; k < c.levels.size(); ++k) {
            SCOPED_TRACE("level " + std::to_string(k) + " of " + std::to_string(c.levels.size()));
            EXPECT_EQ(std::pair(judged[0].At(k).passed, judged[0].At(k).tmRejected), c.sense[k]) << "sense";
            EXPECT_EQ(std::pair(judged[1].At(k).passed, judged[1].At(k).tmRejected), c.antisense[k]) << "anti-sense";
            // The range has a single start, so the list of shortest survivors holds one entry if
            // the window passed and none otherwise.
            EXPECT_EQ(judged[1].FirstOfEachStart(k).Size(), std::size_t(c.antisense[k].first));
        }
    }
}

TEST(JudgeWindows, FailingTmAndGcCountsOnlyAsTm)
{
    Filters f(TextsOf(RandomBases(60, 3)));
    PSearchThresholds limits;
    limits.use[PSearchCriteria::kTm] = limits.use[PSearchCriteria::kGc] = true;
    // No primer of this size reaches these Tm or GC bounds, so every window fails both. The Tm is
    // judged first and takes the whole count, which keeps the sum of the counters equal to the
    // number of windows.
    limits.tmMin = 500;
    limits.tmMax = 600;
    limits.gcMin = 200;
    limits.gcMax = 300;
    const PWindowLevels::Level level = Judge(f, 0, 60 - 18, 18, 22, limits);
    // Every window of 18 to 22 bases in 60: 43 + 42 + 41 + 40 + 39.
    EXPECT_EQ(level.tmRejected, 205);
    EXPECT_EQ(level.gcRejected, 0);
    EXPECT_EQ(level.passed, 0);
}

TEST(JudgeWindows, GappedConsensusWindowsAreNeitherStoredNorCounted)
{
    // The text has its gap at 30 and the minority text has one at 10. A window that touches either
    // is left out, though the other text has a base at that place.
    PSearchTexts texts = TextsOf(std::string(30, 'A') + "-" + std::string(29, 'C'));
    texts.consensus = true;
    texts.minority = std::string(10, 'G') + "-" + std::string(49, 'G');
    Filters f(texts);
    PSearchThresholds limits;
    limits.use[PSearchCriteria::kTm] = true;
    // An unreachable Tm turns tmRejected into a count of the windows judged. Of the 51 starts 31
    // must be counted, so the 20 gapped windows may not appear under any reason.
    limits.tmMin = 500;
    limits.tmMax = 600;
    // Windows of 10 free of both gaps start at 0 and 11 .. 20 and 31 .. 50.
    EXPECT_EQ(Judge(f, 0, 59 - 9, 10, 10, limits).tmRejected, 1 + 10 + 20);
}

struct DegeneracyCase {
    const char* window;
    bool isSense;
    // A candidate is rejected once the degenerate letters near its 3' end reach this number, not
    // when they exceed it. With 0 even a window without any is rejected, as one of the cases
    // shows.
    int32_t endLimit;
    // Also rejects when reached: one degenerate letter in 20 is 5 %, which fails a limit of 5 and
    // passes one of 20.
    float percentLimit;
    bool kept;
};

void PrintTo(const DegeneracyCase& c, std::ostream* os)
{
    *os << c.window << (c.isSense ? " sense " : " anti-sense ") << c.endLimit << "/" << c.percentLimit;
}

class FilterDegeneracy : public testing::TestWithParam<DegeneracyCase> {};

TEST_P(FilterDegeneracy, JudgesTheThreePrimeEndAndTheShare)
{
    const DegeneracyCase c = GetParam();
    Filters f(TextsOf(c.window));
    PSearchThresholds limits;
    limits.use[PSearchCriteria::kDegeneracy] = true;
    limits.degenerateEndLimit = c.endLimit;
    limits.degeneratePercentLimit = c.percentLimit;
    const PWindowLevels::Level level = JudgeOne(f, 0, 20, limits, c.isSense);
    EXPECT_EQ(level.passed, c.kept ? 1 : 0);
    EXPECT_EQ(level.degeneracyRejected, c.kept ? 0 : 1);
}

// A degenerate letter in either of the last two places at the 3' end rejects whatever endLimit is,
// so N at 18 or 19 fails a limit of 6. N at 17 is merely counted: 1 fails a limit of 1 and passes
// 2. For the anti-sense strand the low end counts instead, so N at 0 rejects there and N at 19
// does not. I, B and V are treated as degenerate like N.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterDegeneracy,
    testing::Values(DegeneracyCase{"ACGTACGTACGTACGTACGN", true, 6, 100, false},
                    DegeneracyCase{"ACGTACGTACGTACGTACNT", true, 6, 100, false},
                    DegeneracyCase{"ACGTACGTACGTACGTANGT", true, 2, 100, true},
                    DegeneracyCase{"ACGTACGTACGTACGTANGT", true, 1, 100, false},
                    DegeneracyCase{"ACGTACGTACGTACGTACGT", true, 0, 100, false},
                    DegeneracyCase{"NCGTACGTACGTACGTACGT", true, 6, 5, false},
                    DegeneracyCase{"NCGTACGTACGTACGTACGT", true, 6, 20, true},
                    DegeneracyCase{"NCGTACGTACGTACGTACGT", false, 6, 100, false},
                    DegeneracyCase{"ACGTANGTACGTACGTACGT", false, 1, 100, false},
                    DegeneracyCase{"ACGTACGTACGTACGTACGN", false, 6, 100, true},
                    DegeneracyCase{"ACGTACGTACGTACGTACIT", true, 6, 100, false},
                    DegeneracyCase{"ACGTACGTACGTACGTACGB", true, 6, 100, false},
                    DegeneracyCase{"ACGTACGTACGTACGTVCGT", true, 1, 100, false},
                    DegeneracyCase{"ACGTACGTACGTACGTVCGT", true, 2, 100, true}));

TEST(JudgeWindows, BAndVWeighTwoThirdsOfAGcAndINothing)
{
    // 5 + 0.66 + 0.66 + 0 of 10 letters: 63.2 %; were I a half it would be 68.2 %.
    Filters f(TextsOf("GGGGGBVIAA"));
    PSearchThresholds limits;
    limits.use[PSearchCriteria::kGc] = true;
    // Writes into the limits it shares with the test, so each call replaces both bounds of the
    // call before. The three calls place 63.2 % inside, just below and just above the bounds.
    const auto kept = [&](float gcMin, float gcMax) {
        limits.gcMin = gcMin;
        limits.gcMax = gcMax;
        return JudgeOne(f, 0, 10, limits).passed == 1;
    };
    EXPECT_TRUE(kept(63.1f, 63.3f));
    EXPECT_FALSE(kept(63.3f, 70.0f));
    EXPECT_FALSE(kept(50.0f, 63.1f));
}

// Free energies of the dinucleotide steps for pentamer sums, in tenths of kcal/mol, by the
// step xy with the letters in the order A, C, G, T.
constexpr int kStepTenths[4][4] = {{-19, -13, -16, -15}, {-19, -31, -36, -16}, {-16, -31, -31, -13}, {-10, -16, -19, -19}};

// For A, C, G and T only: find has no position for another letter, and the result could not be
// used as an index into the table.
int LetterIndex(char letter)
{
    return static_cast<int>(std::string_view("ACGT").find(letter));
}

// Adds the four overlapping steps as whole tenths, so the sum has no rounding: GCGCG is GC -31, CG
// -36, GC -31 and CG -36, together -134, or -13.4 kcal/mol.
int PentamerTenthsBySum(const std::string& pentamer)
{
    int tenths = 0;
    for (std::size_t i = 0; i + 1 < pentamer.size(); ++i) {
        tenths += kStepTenths[LetterIndex(pentamer[i])][LetterIndex(pentamer[i + 1])];
    }
    return tenths;
}

std::vector<std::string> EveryPentamer()
{
    // Reads code as five digits in base 4, highest first, with A, C, G, T as 0 to 3: 0 is AAAAA, 1
    // is AAAAC and 27 is AACGT. The 1024 codes give each pentamer exactly once.
    std::vector<std::string> pentamers;
    for (int code = 0; code < 1024; ++code) {
        std::string pentamer;
        for (int place = 4; place >= 0; --place) {
            pentamer += "ACGT"[(code >> (2 * place)) & 3];
        }
        pentamers.push_back(pentamer);
    }
    return pentamers;
}

// Every bound of the stringency presets that the 3' end step reads, in tenths and as the
// presets hold it.
struct PresetLimit {
    // Both forms are needed because most tenths have no exact float: tenths decides in whole
    // numbers what the right answer is, and limit is what the filter is given.
    int tenths;
    float limit;
};

constexpr PresetLimit kStabilityMinima[] = {{-90, -9.0f}, {-94, -9.4f}, {-96, -9.6f}, {-100, -10.0f}, {-102, -10.2f},
                                            {-120, -12.0f}};
constexpr PresetLimit kStabilityMaxima[] = {{-65, -6.5f}, {-55, -5.5f}, {-48, -4.8f}, {0, 0.0f}};
constexpr PresetLimit kClampLimits[] = {{-110, -11.0f}, {-100, -10.0f}, {-95, -9.5f}, {-90, -9.0f},
                                        {-85, -8.5f},   {-80, -8.0f},   {-70, -7.0f}};

// Whether a candidate made of the pentamer alone passes the 3' end step with these limits,
// on both strands; the two must agree.
bool PassesEndStep(const std::string& pentamer, const PSearchThresholds& limits)
{
    // Five letters are at once the high and the low end, so both strands judge the same place.
    // They must agree since a step and its reverse complement have the same energy in the table,
    // for example AC and GT with -13.
    Filters f(TextsOf(pentamer));
    const int32_t sense = JudgeOne(f, 0, 5, limits, true).passed;
    EXPECT_EQ(sense, JudgeOne(f, 0, 5, limits, false).passed) << pentamer;
    return sense == 1;
}

// The clamp is sought in the first pentamer of a 7-base candidate only.
bool HasClamp(const std::string& pentamer, float clampLimit)
{
    // Seven letters hold pentamers at 0, 1 and 2. The last two are not searched for a clamp, so
    // the added TA cannot supply one and the answer depends on the pentamer alone.
    Filters f(TextsOf(pentamer + "TA"));
    PSearchThresholds limits;
    limits.use[PSearchCriteria::kGcClamp] = true;
    limits.clampLimit = clampLimit;
    return JudgeOne(f, 0, 7, limits).passed == 1;
}

TEST(FilterEndStability, PentamersNamedAsFallingOnTheWrongSideHaveTheirTableSums)
{
    // Written out by hand to check the table and the helper, on which the preset tests below rest.
    // TGGGT, for instance, is TG -19, GG -31, GG -31 and GT -13, together -94.
    const std::pair<const char*, int> named[] = {{"CCCAA", -100}, {"GCCAA", -100}, {"GGCAA", -100}, {"ACGAT", -80},
                                                 {"ACCTA", -70},  {"GGTAG", -70},  {"TACCT", -70},  {"TGGGT", -94},
                                                 {"TGCGA", -102}, {"GCGCG", -134}};
    for (const auto& [pentamer, tenths] : named) {
        EXPECT_EQ(PentamerTenthsBySum(pentamer), tenths) << pentamer;
    }
}

// Unified steps at 37 °C, dH - 310.15 dS in tenths: AA 7.9 - 6.885 = 1.0, GC 2.2, CG 2.2, TA 0.6, AT 0.9.
TEST(FilterEndStability, TheUnifiedModelTakesItsPentamersFromItsOwnTable)
{
    // AAAAA, GCGCG and TATAT side by side. The other model's table would give -76, -134 and -50
    // for them, so a filter that took its steps from the wrong table fails on all three.
    const Filters f(TextsOf("AAAAAGCGCGTATAT"), ThermodynamicModel::unified);
    EXPECT_EQ(f.filters.PentamerTenths(0), -40);
    EXPECT_EQ(f.filters.PentamerTenths(5), -88);
    EXPECT_EQ(f.filters.PentamerTenths(10), -30);
}

TEST(FilterEndStability, EveryPentamerOnOrBesideAStabilityPresetIsJudgedByItsExactEnergy)
{
    for (const std::string& pentamer : EveryPentamer()) {
        const int tenths = PentamerTenthsBySum(pentamer);
        PSearchThresholds limits;
        limits.use[PSearchCriteria::kEndStability] = true;
        // The loosest maximum, as every step is negative; while the minima are tried, only they
        // can reject. limits is made anew for each pentamer because the second loop leaves its own
        // maximum behind.
        limits.stabilityMax = 0.0f;
        for (const PresetLimit& minimum : kStabilityMinima) {
            // Only sums on a preset or one tenth to either side are tried, since that is where a
            // rounded comparison would go wrong. Each trial builds filters of its own, and the
            // pentamers further away would add time and little else.
            if (std::abs(tenths - minimum.tenths) <= 1) {
                limits.stabilityMin = minimum.limit;
                EXPECT_EQ(PassesEndStep(pentamer, limits), tenths >= minimum.tenths) << pentamer << " min " << minimum.limit;
            }
        }
        // Below any possible sum: four steps of at most -3.6 cannot go under -14.4. From here on
        // only the maximum can reject.
        limits.stabilityMin = -20.0f;
        for (const PresetLimit& maximum : kStabilityMaxima) {
            if (std::abs(tenths - maximum.tenths) <= 1) {
                limits.stabilityMax = maximum.limit;
                EXPECT_EQ(PassesEndStep(pentamer, limits), tenths <= maximum.tenths) << pentamer << " max " << maximum.limit;
            }
        }
    }
}

TEST(FilterEndStability, EveryPentamerOnOrBesideAClampPresetIsJudgedByItsExactEnergy)
{
    for (const std::string& pentamer : EveryPentamer()) {
        const int tenths = PentamerTenthsBySum(pentamer);
        for (const PresetLimit& clamp : kClampLimits) {
            if (std::abs(tenths - clamp.tenths) <= 1) {
                // The direction is opposite to a minimum: a clamp is a pentamer at least as stable
                // as the limit, so the sum has to be equal to it or more negative.
                EXPECT_EQ(HasClamp(pentamer, clamp.limit), tenths <= clamp.tenths) << pentamer << " clamp " << clamp.limit;
            }
        }
    }
}

TEST(FilterEndStability, ALimitWithMoreDigitsIsComparedAsItsExactValue)
{
    // TGGGT is -9.4 exactly.
    EXPECT_TRUE(HasClamp("TGGGT", -9.4f));
    // The neighbouring float on the more negative side already asks for more than -9.4 and must
    // reject, while -9.4f itself counts as -9.4. A filter that rounded its limit to tenths would
    // fail here, and with -9.45 and -9.35 as well.
    EXPECT_FALSE(HasClamp("TGGGT", std::nextafter(-9.4f, -10.0f)));
    EXPECT_TRUE(HasClamp("TGGGT", std::nextafter(-9.4f, 0.0f)));
    EXPECT_FALSE(HasClamp("TGGGT", -9.45f));
    EXPECT_TRUE(HasClamp("TGGGT", -9.35f));
    PSearchThresholds limits;
    limits.use[PSearchCriteria::kEndStability] = true;
    limits.stabilityMin = -9.35f;
    limits.stabilityMax = 0.0f;
    EXPECT_FALSE(PassesEndStep("TGGGT", limits));
    // The neighbour towards zero as a minimum: -9.4 lies below it by less than a rounding of a
    // tenth would show, and has to be rejected.
    limits.stabilityMin = std::nextafter(-9.4f, 0.0f);
    EXPECT_FALSE(PassesEndStep("TGGGT", limits));
    limits.stabilityMin = -9.45f;
    EXPECT_TRUE(PassesEndStep("TGGGT", limits));
}

TEST(FilterEndStability, PentamerFreeEnergyOfGcgcg)
{
    Filters f(TextsOf("AAAAAAAAAAAAAAAGCGCG"));
    EXPECT_EQ(f.filters.PentamerTenths(15), -134);
}

TEST(FilterEndStability, EveryPentamerSumsItsStepsFromThePublishedTable)
{
    std::string text;
    const std::vector<std::string> pentamers = EveryPentamer();
    for (const std::string& pentamer : pentamers) {
        text += pentamer;
    }
    Filters f(TextsOf(text));
    for (std::size_t i = 0; i < pentamers.size(); ++i) {
        // Pentamer i starts at 5 * i in the joined text. The pentamers that straddle two of them
        // exist as well but are not asked for.
        EXPECT_EQ(f.filters.PentamerTenths(int64_t(5 * i)), PentamerTenthsBySum(pentamers[i])) << pentamers[i];
    }
}

TEST(FilterEndStability, SenseJudgesTheHighEndAndAntisenseTheLowEnd)
{
    Filters f(TextsOf("GCGCGAAAAAAAAAAAAAAAAAAAAGCGCG"));
    PSearchThresholds limits;
    limits.use[PSearchCriteria::kEndStability] = true;
    // GCGCG at -13.4 is the only end here within these bounds; AAAAA has -7.6. The candidate at 10
    // has GCGCG at its high end and passes as sense only, while the one at 0 has it at its low end
    // and passes as anti-sense.
    limits.stabilityMin = -13.5f;
    limits.stabilityMax = -13.0f;
    EXPECT_EQ(JudgeOne(f, 10, 20, limits, true).passed, 1);
    const PWindowLevels::Level antisense = JudgeOne(f, 10, 20, limits, false);
    EXPECT_EQ(antisense.passed, 0);
    EXPECT_EQ(antisense.stabilityRejected, 1);
    EXPECT_EQ(JudgeOne(f, 0, 20, limits, false).passed, 1);
}

TEST(FilterEndStability, ClampIsNotSoughtInTheLastTwoPentamers)
{
    // The pentamers at -10 or below start at 14 and 15, the last two of a 20-base candidate.
    Filters f(TextsOf("AAAAAAAAAAAAATAGCGCG"));
    PSearchThresholds limits;
    limits.use[PSearchCriteria::kGcClamp] = true;
    // A 20-base candidate is searched from 0 to 13. The pentamer at 13, TAGCG, has -9.3 and just
    // misses this limit, so the rejection shows that 14 and 15 were left out.
    limits.clampLimit = -10.0f;
    const PWindowLevels::Level late = JudgeOne(f, 0, 20, limits);
    EXPECT_EQ(late.clampRejected, 1);
    EXPECT_EQ(late.stabilityRejected, 0);
    // GCGCG now starts at 13, the last place searched, and is found. Together the two texts fix
    // the end of the search to the letter.
    Filters g(TextsOf("AAAAAAAAAAAAAGCGCGAA"));
    const PWindowLevels::Level early = JudgeOne(g, 0, 20, limits);
    EXPECT_EQ(early.clampRejected, 0);
    EXPECT_EQ(early.passed, 1);
}

TEST(FilterEndStability, StabilityRejectionGoesBeforeTheClamp)
{
    Filters f(TextsOf("AAAAAAAAAAAAAAAAAAAA"));
    PSearchThresholds limits;
    limits.use[PSearchCriteria::kEndStability] = limits.use[PSearchCriteria::kGcClamp] = true;
    // AAAAA has -7.6, which is above the highest stability allowed and also too weak for the
    // clamp. The candidate fails both and must be counted once, under the stability.
    limits.stabilityMin = -9.0f;
    limits.stabilityMax = -8.0f;
    limits.clampLimit = -10.0f;
    const PWindowLevels::Level level = JudgeOne(f, 0, 20, limits);
    EXPECT_EQ(level.stabilityRejected, 1);
    EXPECT_EQ(level.clampRejected, 0);
}

TEST(FilterRedundancy, KeepsTheShortestOfAStartAndDropsTheNextStart)
{
    Filters f(TextsOf(RandomBases(60, 4)));
    PCandidateList in;
    for (const auto& [s, l] : std::vector<std::pair<int, int>>{{10, 18}, {10, 19}, {11, 18}, {12, 18}, {13, 18}, {15, 18}}) {
        in.Add(s, l);
    }
    PCandidateList out;
    int32_t rejected = 0;
    f.filters.FilterRedundancy(in, out, rejected);
    // (10, 19) repeats a start already kept, 11 follows 10 and 13 follows 12. But 12 stays, since
    // its neighbour 11 was itself dropped: the comparison is with the last start kept, not with
    // the last one read.
    EXPECT_EQ(out.starts, (PCandidateList::Numbers{10, 12, 15}));
    EXPECT_EQ(rejected, 3);
    // The same out and rejected are passed again: the step replaces what they hold and does not
    // add to it. Other tests depend on this when they reuse both between calls.
    f.filters.FilterRedundancy(One(1, 18), out, rejected);
    EXPECT_EQ(out.Size(), 0u) << "the last kept start begins at 0";
}

struct RunCase {
    const char* window;
    int32_t runLimit;
    bool kept;
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.window << " run " << c.runLimit;
}

class FilterRepeatsRuns : public testing::TestWithParam<RunCase> {};

TEST_P(FilterRepeatsRuns, RejectsRunsAndDinucleotideRepeats)
{
    const RunCase c = GetParam();
    Filters f(TextsOf(c.window));
    PCandidateList out;
    int32_t rejected = 0;
    f.filters.FilterRepeatsRuns(One(0, static_cast<int32_t>(std::string(c.window).size())), out, rejected, c.runLimit);
    EXPECT_EQ(out.Size(), c.kept ? 1u : 0u) << c.window;
}

// The rules meet their edges here: AAA passes a limit of 4 and AAAA fails it, at the start or
// further in. ATATA is rejected and ATAT kept though 6 allows such runs, and five N in a row are
// neither a run nor a repeat.
INSTANTIATE_TEST_SUITE_P(Cases, FilterRepeatsRuns,
                         testing::Values(RunCase{"AAATCGCTGACTGCCTAGCA", 4, true},
                                         RunCase{"AAAACGCTGACTGCCTAGCA", 4, false},
                                         RunCase{"CGAAAATCGCTGACTGCCTA", 4, false},
                                         RunCase{"CGCTGATATACTGCCTAGCA", 6, false},
                                         RunCase{"CGCTGATATCCTGCCTAGCA", 6, true},
                                         RunCase{"CGCTGACTGNNNNNGCCTAG", 3, true},
                                         RunCase{"CGCTGACTGTTTGCCTAGCA", 3, false}));

TEST(FilterRepeatsRuns, RunAndRepeatTablesAnswerAsCountingLetterByLetter)
{
    // Few different letters, some listed twice, make runs and repeats frequent; N checks that
    // tables built over the whole text break off at it just as the count does.
    for (const char* alphabet : {"AAT", "ACGT", "AATN", "CCG"}) {
        const PSearchTexts texts = TextsOf(RandomBases(3000, 5, alphabet));
        Filters f(texts);
        PCandidateList in;
        for (int32_t s = 0; s + 30 <= 3000; s += 5) {
            // Starts 5 apart give the remainders of 21 in turn, so all lengths from 10 to 30
            // occur, and s + 30 <= 3000 leaves room for the longest. Each start is used once, so
            // comparing starts is enough to compare candidates.
            in.Add(s, 10 + s % 21);
        }
        for (int32_t runLimit = 1; runLimit <= 8; ++runLimit) {
            PCandidateList out;
            int32_t rejected = 0;
            f.filters.FilterRepeatsRuns(in, out, rejected, runLimit);
            PCandidateList::Numbers expected;
            for (std::size_t i = 0; i < in.Size(); ++i) {
                if (!RepeatOrRunByCounting(texts.sense, in.starts[i], in.lengths[i], runLimit)) {
                    expected.push_back(in.starts[i]);
                }
            }
            EXPECT_EQ(out.starts, expected) << alphabet << " " << runLimit;
        }
    }
}

TEST(FilterDimerHairpin, SelfComplementaryCandidateIsRejectedAndAPlainOneKept)
{
    // The last six letters, ATCCAA, have the reverse complement TTGGAT. Laid two places before the
    // candidate, its GGAT meets the GGAT at the beginning: 4 bonds, over the limit of 3.
    Filters f(TextsOf("GGATCCGTTTTCGGATCCAA"));
    PCandidateList out;
    int32_t rejected = 0;
    f.filters.FilterDimerHairpin(One(0, 20), out, rejected, 3, 4, -9.0f, true);
    EXPECT_EQ(rejected, 1);
    // Made of A and C alone: a reverse complement of any part holds only T and G, so neither a
    // tail nor a stem finds a partner.
    Filters g(TextsOf("AAAAACAAAAACAAAAACAA"));
    g.filters.FilterDimerHairpin(One(0, 20), out, rejected, 3, 4, -9.0f, true);
    EXPECT_EQ(rejected, 0);
}

TEST(FilterDimerHairpin, AnNNeverBonds)
{
    // N stands opposite N, yet neither the tail nor a stem letter N bonds.
    Filters f(TextsOf(std::string(20, 'N')));
    PCandidateList out;
    int32_t rejected = 0;
    f.filters.FilterDimerHairpin(One(0, 20), out, rejected, 3, 4, -9.0f, true);
    EXPECT_EQ(rejected, 0);
    // The same limits on a text of bases that pair with themselves, to show that the N above
    // passed for being N and not because the limits are lax.
    Filters g(TextsOf("ACGTACGTACGTACGTACGT"));
    g.filters.FilterDimerHairpin(One(0, 20), out, rejected, 3, 4, -9.0f, true);
    EXPECT_EQ(rejected, 1);
}

// Under the unified model the alignment's hairpin and self dimer of each candidate decide, read
// as the primer the candidate makes on its strand: bond rules this lax (7 bonds, 60 in a row)
// pass the palindrome that dimerises at -25.9 kcal/mol (ntthal: sense -25.88, anti-sense
// -25.49 at 25 degrees C); a limit exactly on the figure passes it, one just over rejects it.
TEST(FilterDimerHairpin, UnderTheUnifiedModelTheAlignedFreeEnergyDecides)
{
    const std::string palindrome = "GAGCTCGAATTCGAGCTCAA";
    const std::string text = palindrome + "AAAAACAAAAACAAAAACAA";
    PCandidateList in;
    in.Add(0, 20);
    in.Add(20, 20);
    PCandidateList out;
    int32_t rejected = -1;
    Filters classic(TextsOf(text));
    // The tail has six letters, so 7 bonds cannot be reached, and no candidate here has room for
    // 60 in a row. With the bond rules out of play, a rejection by the unified filters below can
    // come only from the free energy.
    classic.filters.FilterDimerHairpin(in, out, rejected, 7, 60, -9.0f, true);
    EXPECT_EQ(rejected, 0);
    Filters unified(TextsOf(text), ThermodynamicModel::unified);
    unified.filters.FilterDimerHairpin(in, out, rejected, 7, 60, -9.0f, true);
    EXPECT_EQ(rejected, 1);
    EXPECT_EQ(out.starts, PCandidateList::Numbers{20});

    ThermodynamicAlignment alignment(Conditions(ThermodynamicModel::unified));
    // The reverse complement of the palindrome with its AA. The two letters outside the palindrome
    // now stand at the 5' end, as TT, which is why the two strands have different figures and each
    // needs its own limit.
    const std::string antisensePrimer = "TTGAGCTCGAATTCGAGCTC";
    for (const bool isSense : {true, false}) {
        const std::string primer = isSense ? palindrome : antisensePrimer;
        const float dimer = float(alignment.Dimer(primer, primer, ThermodynamicAlignment::Mode::any).freeEnergy);
        EXPECT_NEAR(dimer, isSense ? -25.88 : -25.49, 0.01);
        unified.filters.FilterDimerHairpin(One(0, 20), out, rejected, 7, 60, dimer, isSense);
        EXPECT_EQ(rejected, 0) << isSense;
        // The next float towards zero is the smallest limit that the figure lies below. Passing at
        // the figure and failing here shows that the comparison is strict and made with floats.
        unified.filters.FilterDimerHairpin(One(0, 20), out, rejected, 7, 60, std::nextafter(dimer, 0.0f), isSense);
        EXPECT_EQ(rejected, 1) << isSense;
    }
}

// The hairpin is judged by its aligned figure, though a cheap bound clears most candidates
// unaligned: a GCAA-loop hairpin more stable than its self dimer at 37 degrees C passes a limit
// exactly on its figure and is rejected by one just over it.
TEST(FilterDimerHairpin, UnderTheUnifiedModelALimitOnTheHairpinsFigurePassesIt)
{
    const std::string primer = "TATATAACGCAAGTTATAGT";
    AnalysisConditions conditions = Conditions(ThermodynamicModel::unified);
    conditions.freeEnergyKelvin = 310.15f;
    const PSearchTexts texts = TextsOf(primer);
    // Built without the Filters helper, which offers no way to change the temperature. The
    // alignment below gets the same conditions, as its figure is used as the limit.
    const PCandidateFilters filters(texts, conditions, [] { return false; });
    ThermodynamicAlignment alignment(conditions);
    const float hairpin = float(alignment.Hairpin(primer).freeEnergy);
    // The hairpin must be the more stable of the two, or the self dimer would also lie below the
    // limit and the test would say nothing about the hairpin.
    ASSERT_LT(hairpin, float(alignment.Dimer(primer, primer, ThermodynamicAlignment::Mode::any).freeEnergy));
    EXPECT_NEAR(hairpin, -3.57, 0.01);
    PCandidateList out;
    int32_t rejected = -1;
    filters.FilterDimerHairpin(One(0, 20), out, rejected, 7, 60, hairpin, true);
    EXPECT_EQ(rejected, 0);
    filters.FilterDimerHairpin(One(0, 20), out, rejected, 7, 60, std::nextafter(hairpin, 0.0f), true);
    EXPECT_EQ(rejected, 1);
}

// The bounds spare alignments and change nothing: on a template of palindromes, designed hairpins,
// repeats and random stretches, the filter keeps exactly the windows of each strand whose
// aligned hairpin and self dimer pass, from a lax limit to a strict one, whatever the order the
// windows come in: by start and shorter first; by start down and longer first, where an anti-sense
// window ends the one before; by end and longer first, as a search asks, where a sense one does.
TEST(FilterDimerHairpin, UnderTheUnifiedModelKeepsWhatTheAlignmentsAloneKeep)
{
    const std::string text = "ATGCGCTAGCATCCAGTGGAAACTGGATTGACCTAGGTCAATCGCGCGCGATATATATACCGG"
                             "TTTTTTGAGCTCGAATTCGAGCTCAACCGTACGGTGCAATGCAGGACTTCGGTCCTAGCTAGCA"
                             "CACACACACAGGTTCAGACGATCGTACCAGTTAGGCATTGCGCAAGCAATGCCTAAGGCTTCAA";
    const Filters f(TextsOf(text), ThermodynamicModel::unified);
    ThermodynamicAlignment alignment(Conditions(ThermodynamicModel::unified));
    using Window = std::pair<int32_t, int32_t>;
    std::vector<Window> rising;
    for (int32_t start = 0; start + 16 <= int32_t(text.size()); ++start)
        for (int32_t length = 16; length <= 26 && start + length <= int32_t(text.size()); ++length)
            rising.emplace_back(start, length);
    std::vector<Window> falling(rising.rbegin(), rising.rend());
    // The sort is stable and starts from rising starts, so windows with the same end stay in the
    // order of their starts, which puts the longer ones first.
    std::vector<Window> byEnd = rising;
    std::stable_sort(byEnd.begin(), byEnd.end(), [](const Window& a, const Window& b) {
        return a.first + a.second < b.first + b.second;
    });
    for (const bool isSense : {true, false}) {
        // The more stable of each window's aligned hairpin and self dimer, by window.
        std::map<Window, float> figures;
        // The figures do not depend on the limit or on the order, so each window is aligned once
        // per strand and reused for all twelve combinations below.
        for (const auto& [start, length] : rising) {
            std::string primer = isSense ? f.texts.sense.substr(std::size_t(start), std::size_t(length))
                                         : f.texts.complement.substr(std::size_t(start), std::size_t(length));
            if (!isSense)
                std::reverse(primer.begin(), primer.end());
            // Stays infinite if neither structure forms, and such a window then passes every
            // limit.
            float figure = HUGE_VALF;
            for (const ThermodynamicAlignment::Result& structure :
                 {alignment.Hairpin(primer), alignment.Dimer(primer, primer, ThermodynamicAlignment::Mode::any)})
                if (structure.formed)
                    figure = std::min(figure, float(structure.freeEnergy));
            figures[{start, length}] = figure;
        }
        for (const std::vector<Window>& order : {rising, falling, byEnd}) {
            PCandidateList windows;
            for (const auto& [start, length] : order)
                windows.Add(start, length);
            for (const float limit : {-3.0f, -6.0f, -9.0f, -12.0f}) {
                // Filled in the order the windows are given, since the filter must keep that
                // order. A figure equal to the limit passes, hence the negated comparison.
                PCandidateList expected;
                for (const Window& window : order)
                    if (!(figures[window] < limit))
                        expected.Add(window.first, window.second);
                PCandidateList out;
                int32_t rejected = -1;
                f.filters.FilterDimerHairpin(windows, out, rejected, 7, 60, limit, isSense);
                SCOPED_TRACE(std::to_string(limit) + (isSense ? " sense" : " anti-sense") + " first window " +
                             std::to_string(order.front().first) + "+" + std::to_string(order.front().second));
                EXPECT_EQ(out.starts, expected.starts);
                EXPECT_EQ(out.lengths, expected.lengths);
                EXPECT_EQ(std::size_t(rejected), windows.Size() - expected.Size());
                // Each limit has to reject some windows and keep some; otherwise an empty or a
                // complete result could agree without testing anything.
                EXPECT_GT(rejected, 0);
                EXPECT_GT(out.Size(), 0u);
            }
        }
    }
}

// Where a limit lies a little above or below a self dimer's figure, the step judges as the figure
// does, though its ceiling may stop early near the limit: each window of palindromes, stems and
// repeats against limits around its own figure, from well clear of it to a rounding apart.
TEST(FilterDimerHairpin, UnderTheUnifiedModelALimitNearTheDimersFigureIsJudgedByIt)
{
    const std::string text = "GAGCTCGAATTCGAGCTCAACCGTACGGTGCAATGCAGGACTTCGGTCCTAGCTAGCACACACACACAGG"
                             "ATGCGCTAGCATCCAGTGGAAACTGGATTGACCTAGGTCAATCGCGCGCGATATATATACCGGTTTTTT";
    const Filters f(TextsOf(text), ThermodynamicModel::unified);
    ThermodynamicAlignment alignment(Conditions(ThermodynamicModel::unified));
    int judged = 0;
    for (int32_t start = 0; start + 18 <= int32_t(text.size()); start += 3) {
        const std::string primer = text.substr(std::size_t(start), 18);
        const ThermodynamicAlignment::Result hairpin = alignment.Hairpin(primer);
        const float dimer = float(alignment.Dimer(primer, primer, ThermodynamicAlignment::Mode::any).freeEnergy);
        for (const float offset : {-0.3f, -0.06f, -0.02f, -0.0005f, 0.0f, 0.0005f, 0.02f, 0.06f, 0.3f}) {
            // A limit equal to the figure is replaced by the next float above it, the closest
            // limit that still rejects. Negative offsets put the limit below the figure, where the
            // dimer itself passes.
            const float limit = offset == 0 ? std::nextafter(dimer, 0.0f) : dimer + offset;
            // The hairpin can reject on its own even when the dimer lies above the limit, so it
            // has to be part of the expected answer.
            const bool beyond = (hairpin.formed && float(hairpin.freeEnergy) < limit) || dimer < limit;
            PCandidateList out;
            int32_t rejected = -1;
            f.filters.FilterDimerHairpin(One(start, 18), out, rejected, 7, 60, limit, true);
            EXPECT_EQ(rejected, beyond ? 1 : 0) << primer << " limit " << limit << " dimer " << dimer;
            ++judged;
        }
    }
    EXPECT_GT(judged, 300);
}

TEST(FilterDimerHairpin, CodedStemsAnswerExactlyAsStringSearch)
{
    for (unsigned seed = 1; seed <= 5; ++seed) {
        PSearchTexts texts = TextsOf(RandomBases(2000, seed, seed % 2 ? "ACGT" : "ACGTACGTN"));
        // A consensus's complement need not pair with its sense text: then each strand has
        // stems of its own.
        if (seed == 5) {
            texts.complement = RandomBases(2000, 50);
        }
        Filters f(texts);
        PCandidateList in;
        for (int32_t s = 0; s + 26 <= 2000; s += 7) {
            // Lengths run from 10 to 26, and s + 26 <= 2000 keeps the longest inside the text.
            in.Add(s, 10 + s % 17);
        }
        // The pairs load the two rules differently. With 7 and 3 the tail cannot reach its limit,
        // so the short stems decide alone; with 4 and 12 the stems are long and candidates under
        // 19 letters have no place to test.
        for (const auto& [bonds, consecutive] :
             std::vector<std::pair<int32_t, int32_t>>{{3, 4}, {4, 5}, {5, 7}, {6, 8}, {7, 3}, {4, 12}}) {
            for (const bool isSense : {true, false}) {
                PCandidateList out;
                int32_t rejected = 0;
                f.filters.FilterDimerHairpin(in, out, rejected, bonds, consecutive, -9.0f, isSense);
                PCandidateList::Numbers expected;
                for (std::size_t i = 0; i < in.Size(); ++i) {
                    // For an anti-sense candidate the two texts change roles, while start and
                    // length still count along the sense text.
                    const std::string& x = isSense ? texts.sense : texts.complement;
                    const std::string& y = isSense ? texts.complement : texts.sense;
                    if (!DimerByPlainStrings(x, y, in.starts[i], in.lengths[i], bonds, consecutive, isSense)) {
                        expected.push_back(in.starts[i]);
                    }
                }
                EXPECT_EQ(out.starts, expected) << seed << " " << bonds << "/" << consecutive << " " << isSense;
            }
        }
    }
}

TEST(FilterFalsePriming, EndSegmentThatOccursOnceMoreRejects)
{
    const std::string candidate = "CTGACTGCCTAGCATGCATC";
    Filters f(TextsOf(candidate + "AAAAAAAAAA" + "GCATC" + "AAAAAAAA"));
    PCandidateList out;
    int32_t rejected = 0;
    // The last five letters, GCATC, stand again after the A's. With six the segment is TGCATC, but
    // the copy has an A before it, so it occurs once only. The window of 30 is longer than the
    // candidate and takes no part.
    f.filters.FilterFalsePriming(One(0, 20), out, rejected, 5, 30, true);
    EXPECT_EQ(rejected, 1);
    f.filters.FilterFalsePriming(One(0, 20), out, rejected, 6, 30, true);
    EXPECT_EQ(rejected, 0);
}

TEST(FilterFalsePriming, PalindromicEndSegmentRejects)
{
    // GAATTC is its own reverse complement, so the opposite strand offers a match at the very
    // place of the segment. No second copy in the text is needed.
    Filters f(TextsOf("CTGACTGCCTAGCAGAATTC"));
    PCandidateList out;
    int32_t rejected = 0;
    f.filters.FilterFalsePriming(One(0, 20), out, rejected, 6, 30, true);
    EXPECT_EQ(rejected, 1);
}

TEST(FilterFalsePriming, OccurrenceInAnAddedSequenceRejects)
{
    PSearchTexts texts = TextsOf("CTGACTGCCTAGCATGCATCTTTTTTTT");
    PCandidateList out;
    int32_t rejected = 0;
    {
        // The template alone is judged first and passes, so the rejection after the sequence is
        // added can come only from the added part. This filter has its own copy of the texts and
        // does not see the later change.
        Filters f(texts);
        f.filters.FilterFalsePriming(One(0, 20), out, rejected, 8, 12, true);
        EXPECT_EQ(rejected, 0);
    }
    const std::string added = "GGGGGCATGCATCGGG";
    // No primer contains '@', so no segment can match across the joint between the template and
    // the added sequence. The last eight letters of the candidate, CATGCATC, stand inside the
    // added one.
    texts.falsePrimingSense += "@" + added;
    texts.falsePrimingAntisense += ComplementOf(added);
    Filters f(texts);
    f.filters.FilterFalsePriming(One(0, 20), out, rejected, 8, 12, true);
    EXPECT_EQ(rejected, 1);
}

TEST(FilterFalsePriming, IndexAnswersExactlyAsPlainTextSearch)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        PSearchTexts texts = TextsOf(RandomBases(3000, seed, seed % 2 ? "ACGT" : "ACGTACGTACGTN"));
        const std::string added = RandomBases(800, seed + 100, "ACGTACGTR");
        texts.falsePrimingSense += "@" + added;
        texts.falsePrimingAntisense += ComplementOf(added);
        Filters f(texts);
        PCandidateList in;
        for (int32_t s = 0; s + 22 <= 3000; s += 3) {
            in.Add(s, 18 + s % 5);
        }
        // The last case has a window of 25, longer than the candidates of 18 to 22 letters, so
        // there the end segment decides alone; in the others both parts can reject.
        for (const auto& [endLength, window, isSense] :
             std::vector<std::tuple<int32_t, int32_t, bool>>{{6, 8, true}, {7, 9, false}, {9, 11, true}, {14, 25, false}}) {
            PCandidateList out;
            int32_t rejected = 0;
            f.filters.FilterFalsePriming(in, out, rejected, endLength, window, isSense);
            std::size_t kept = 0;
            for (std::size_t i = 0; i < in.Size(); ++i) {
                if (!PrimesByPlainSearch(texts.falsePrimingSense, texts.falsePrimingAntisense, in.starts[i],
                                         in.lengths[i], endLength, window, isSense)) {
                    // Walks through out beside in: kept is the place where the next survivor must
                    // stand, so a missing, extra or misplaced candidate shows up. The check comes
                    // before the read so that a short out stops the test rather than being read
                    // past its end.
                    ASSERT_LT(kept, out.Size());
                    EXPECT_EQ(out.starts[kept], in.starts[i]);
                    ++kept;
                }
            }
            EXPECT_EQ(kept, out.Size()) << seed << " " << endLength;
            EXPECT_EQ(static_cast<std::size_t>(rejected), in.Size() - kept);
        }
    }
}

TEST(FilterFalsePriming, AbortEndsTheStepAfterTheCurrentCandidate)
{
    const PSearchTexts texts = TextsOf(RandomBases(500, 9));
    int polls = 0;
    // Says stop at the third question. polls belongs to the test and is captured by reference, so
    // it can be compared afterwards.
    PCandidateFilters filters(texts, Conditions(), [&] { return ++polls >= 3; });
    PCandidateList in;
    for (int32_t s = 0; s < 100; s += 2) {
        in.Add(s, 20);
    }
    PCandidateList out;
    int32_t rejected = 0;
    filters.FilterFalsePriming(in, out, rejected, 14, 30, true);
    EXPECT_EQ(polls, 3);
    // Three of the 50 candidates were judged for three questions, so the filter asks once per
    // candidate and finishes the one in hand. Those judged before the stop stay in out or in the
    // count.
    EXPECT_EQ(out.Size() + static_cast<std::size_t>(rejected), 3u);
}
