/*
 * Validates the search ranges and estimates how many primer windows they hold, so that a hopeless
 * search is refused and a very large one is questioned first. Check applies the cheap range rules,
 * then counts each strand the search type needs, and for a two-strand search counts both again by
 * a second formula. A refusal ends the check at once, while a warning is carried along and may be
 * replaced by a later one. The tests for base 0 and primer length, and the conversion of typed
 * positions to held ones, are separate calls that Check does not make. Nothing is kept between
 * calls.
 */
#include "search/PSearchRangeCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t kSearchTypeSense = 0;
constexpr int32_t kSearchTypeAntisense = 1;
constexpr int32_t kSearchTypeCompatibleWithSense = 3;
constexpr int32_t kSearchTypeCompatibleWithAntisense = 4;

// Index of the first gap at or after each position of either consensus string.
std::vector<int64_t> NextGapTable(std::string_view first, std::string_view third)
{
    const size_t length = std::max(first.size(), third.size());
    // The extra last entry stays INT64_MAX, meaning no gap follows, and gives the backward fill a
    // next[i + 1] to read at the last position.
    std::vector<int64_t> next(length + 1, INT64_MAX);
    for (size_t i = length; i-- > 0;) {
        const bool gap = (i < first.size() && first[i] == '-') || (i < third.size() && third[i] == '-');
        next[i] = gap ? static_cast<int64_t>(i) : next[i + 1];
    }
    return next;
}

}  // namespace

PSearchRangeCheck::Result PSearchRangeCheck::Check(const Input& input)
{
    const Result rules = CheckRules(input);
    if (rules.verdict != Verdict::kAccepted) {
        return rules;
    }
    return CountCandidates(input);
}

std::string PSearchRangeCheck::CheckZeroBase(const Input& in)
{
    // A 0 is refused only when the numbering starts below zero, since such a numbering steps from
    // -1 to 1.
    const bool zero = in.senseStart == 0 || in.senseEnd == 0 || in.antisenseStart == 0 || in.antisenseEnd == 0;
    return in.firstBaseNumber < 0 && zero ? "Sequence number 0 is not valid. Base numbering goes from -1 to 1."
                                          : std::string();
}

std::string PSearchRangeCheck::CheckPrimerLength(double length, double tolerance)
{
    const std::string note = "The primer length should be between 10 and 70.";
    if (tolerance > length) {
        return note;
    }
    // Fractions are cut before the limits are tested: 20 with a tolerance of 2.5 gives 17 to 22,
    // and a longest length of 70.5 still passes as 70.
    const double longest = std::trunc(length + tolerance);
    const double shortest = std::trunc(length - tolerance);
    return longest > 70 || shortest < 10 ? note : std::string();
}

PSearchRangeCheck::Result PSearchRangeCheck::CheckRules(const Input& in)
{
    const int64_t minL = in.minLength;
    const int64_t s1 = in.senseStart, s2 = in.senseEnd;
    const int64_t a1 = in.antisenseStart, a2 = in.antisenseEnd;
    // Both ends belong to the range, so it holds s2 - s1 + 1 bases: with a minimum of 18, 1 to 18
    // passes and 1 to 17 is refused. The 64-bit copies keep these differences from overflowing.
    if (s2 - s1 < minL - 1 || a2 - a1 < minL - 1) {
        return {Verdict::kRefused,
                "Primer search range must include at least " + std::to_string(minL) +
                    " bases, i.e., the minimum primer length."};
    }
    if (in.productMax < in.productMin) {
        return {Verdict::kRefused, "PCR product maximum must be greater than or equal to PCR product minimum."};
    }
    // The longest product runs from the first sense base to the last anti-sense base: 100 to 299
    // gives 200, too short for a minimum of 201.
    if (a2 - s1 + 1 < in.productMin) {
        return {Verdict::kRefused, "Search ranges should at least include PCR product minimum size."};
    }
    // The last anti-sense window of minimum length may not start before the sense range. With a2 =
    // 50 and 18 bases it starts at 33, so s1 = 34 is refused.
    if (a2 - minL + 1 < s1) {
        return {Verdict::kRefused,
                "Anti-sense primer maximum range should be greater than sense primer minimum range by at "
                "least the minimum primer length."};
    }
    return {};
}

// Excludes the types that search the anti-sense strand alone; any value without a constant here,
// such as 2, counts on both strands.
bool PSearchRangeCheck::CountsSense(int32_t searchType)
{
    return searchType != kSearchTypeAntisense && searchType != kSearchTypeCompatibleWithSense;
}

bool PSearchRangeCheck::CountsAntisense(int32_t searchType)
{
    return searchType != kSearchTypeSense && searchType != kSearchTypeCompatibleWithAntisense;
}

PSearchRangeCheck::Result PSearchRangeCheck::CountCandidates(const Input& in)
{
    Result warning;
    const struct {
        bool counted;
        int32_t from;
        int32_t to;
        const char* strand;
    } ranges[] = {
        {CountsSense(in.searchType), in.senseStart, in.senseEnd, "sense"},
        {CountsAntisense(in.searchType), in.antisenseStart, in.antisenseEnd, "anti-sense"},
    };
    for (const auto& range : ranges) {
        if (!range.counted) {
            continue;
        }
        const int64_t count = CountRange(in, range.from, range.to);
        if (count <= 0) {
            return {Verdict::kRefused, NoPrimersNote(range.strand)};
        }
        // The warning does not end the loop, because the other strand may still hold no candidates
        // and a refusal outranks a question. Exactly 30000 passes without one.
        if (count > kCandidateWarningLimit) {
            warning = {Verdict::kAskToSearch, TooManyQuestion("sequence")};
        }
    }
    // With both strands counted, the incoming warning stands unless the pair step replaces it with
    // one naming a strand.
    if (CountsSense(in.searchType) && CountsAntisense(in.searchType)) {
        return CountPairStep(in, warning);
    }
    return warning;
}

PSearchRangeCheck::Result PSearchRangeCheck::CountPairStep(const Input& in, Result warning)
{
    // The number of lengths tried per start: 18 to 22 gives 5, so a range of 100 bases counts 500
    // windows before gaps are taken off.
    const int64_t n = int64_t{in.maxLength} - in.minLength + 1;
    int64_t senseCount = (int64_t{in.senseEnd} - in.senseStart + 1) * n;
    int64_t antisenseCount = (int64_t{in.antisenseEnd} - in.antisenseStart + 1) * n;
    if (!in.singleSequence) {
        const int32_t antisenseLongest = std::min(in.antisenseEnd - in.antisenseStart + 1, in.maxLength);
        antisenseCount -= CountGappedWindows(in, in.antisenseStart, in.antisenseEnd - in.minLength,
                                             antisenseLongest, in.antisenseEnd);
        const int32_t senseLongest = std::min(in.senseEnd - in.senseStart + 1, in.maxLength);
        senseCount -= CountGappedWindows(in, in.senseStart, in.senseEnd, senseLongest,
                                         in.senseEnd + in.minLength);
    }
    if (antisenseCount <= 0) {
        return {Verdict::kRefused, NoPrimersNote(senseCount == 0 ? "sense" : "anti-sense")};
    }
    if (senseCount <= 0) {
        return {Verdict::kRefused, NoPrimersNote("sense")};
    }
    if (senseCount > kCandidateWarningLimit) {
        warning = {Verdict::kAskToSearch, TooManyQuestion("sense")};
    }
    // Tested last, so when both strands exceed the limit the question names the anti-sense range.
    if (antisenseCount > kCandidateWarningLimit) {
        warning = {Verdict::kAskToSearch, TooManyQuestion("anti-sense")};
    }
    return warning;
}

int64_t PSearchRangeCheck::CountRange(const Input& in, int32_t from, int32_t to)
{
    const int64_t n = int64_t{in.maxLength} - in.minLength + 1;
    if (in.singleSequence) {
        return (int64_t{to} - from + 1) * n;
    }
    // No window can be longer than the range itself, so the gap count is capped there too.
    const int32_t longest = static_cast<int32_t>(std::min<int64_t>(int64_t{to} - from + 1, in.maxLength));
    return EstimateConsensusRange(in, from, to) - CountGappedWindows(in, from, to - in.minLength, longest, to);
}

int64_t PSearchRangeCheck::EstimateConsensusRange(const Input& in, int32_t from, int32_t to)
{
    const int64_t n = int64_t{in.maxLength} - in.minLength + 1;
    const int64_t d = int64_t{to} - from;
    int64_t estimate = 0;
    // For 1 to 100 with lengths 18 to 22, d is 99 and n is 5, giving 77 * 5 + 10 = 395. A range
    // shorter than the longest primer uses the second form: d = 19 gives 2 * 3 - 1 = 5. If neither
    // applies the estimate stays 0, which CountCandidates refuses.
    if (d + 1 >= in.maxLength) {
        estimate = (d - in.maxLength) * n + n * (n - 1) / 2;
    } else if (d >= in.minLength) {
        estimate = (d - in.minLength + 1) * (d - in.minLength + 2) - 1;
    }
    if (in.firstBaseNumber < 0 && to < 0) {
        estimate -= 1;
    }
    return estimate;
}

// Windows start at firstStart..lastStart, run minLength..longest bases and keep start + length
// within endLimit; positions outside the consensus strings hold no gap.
int64_t PSearchRangeCheck::CountGappedWindows(const Input& in, int32_t firstStart, int32_t lastStart,
                                              int32_t longest, int32_t endLimit)
{
    const std::vector<int64_t> nextGap = NextGapTable(in.firstWorkString, in.thirdWorkString);
    const int64_t tableEnd = static_cast<int64_t>(nextGap.size()) - 1;
    int64_t gapped = 0;
    // Negative starts are skipped because p indexes the gap table, and starts past the strings can
    // meet no gap.
    for (int64_t p = std::max<int64_t>(firstStart, 0); p <= lastStart && p < tableEnd; ++p) {
        const int64_t maxK = std::min<int64_t>(longest, int64_t{endLimit} - p);
        // A window at p first takes in a gap at g when it is g - p + 1 long, and every longer one
        // holds it too, so one subtraction counts them all. With p = 10, a gap at 29 and lengths
        // 18 to 22, lengths 20, 21 and 22 are gapped and 3 is added. INT64_MAX is passed through
        // untouched, as adding 1 to it could overflow.
        const int64_t firstGappedK = std::max<int64_t>(in.minLength, nextGap[static_cast<size_t>(p)] == INT64_MAX
                                                                         ? INT64_MAX
                                                                         : nextGap[static_cast<size_t>(p)] - p + 1);
        if (firstGappedK <= maxK) {
            gapped += maxK - firstGappedK + 1;
        }
    }
    return gapped;
}

std::string PSearchRangeCheck::NoPrimersNote(std::string_view strand)
{
    return "No possible " + std::string(strand) +
           " primers with current search criteria. Please change search range or reduce primer length.";
}

std::string PSearchRangeCheck::TooManyQuestion(std::string_view range)
{
    return "More than " + std::to_string(kCandidateWarningLimit) +
           " possible primers. Optimal primer search will be exceedingly time consuming. Please reduce " +
           std::string(range) + " primer search range.";
}

int32_t PSearchRangeCheck::HeldStart(int32_t typed, int32_t firstBaseNumber)
{
    return typed - firstBaseNumber;
}

int32_t PSearchRangeCheck::HeldEnd(int32_t typed, int32_t firstBaseNumber, int32_t length, int32_t heldEndBefore)
{
    // The extra 1 applies only when the numbering starts below zero and neither the sequence's
    // length nor the previous end carries it above 0. With a first base of -100, 100 bases and a
    // previous end of 100, a typed -1 is held as 100, not 99.
    const bool wholeSequenceBelowZero = firstBaseNumber < 0 && firstBaseNumber + length <= 0 &&
                                        firstBaseNumber + heldEndBefore <= 0;
    return typed - firstBaseNumber + (wholeSequenceBelowZero ? 1 : 0);
}
