#include "search/PSearchRangeCheck.h"

#include <gtest/gtest.h>

namespace {

using RangeVerdict = PSearchRangeCheck::Verdict;

const std::string kTooShort = "Primer search range must include at least 18 bases, i.e., the minimum primer length.";
const std::string kProductOrder = "PCR product maximum must be greater than or equal to PCR product minimum.";
const std::string kProductSize = "Search ranges should at least include PCR product minimum size.";
const std::string kRangeOrder = "Anti-sense primer maximum range should be greater than sense primer minimum range by "
                                "at least the minimum primer length.";

std::string NoPrimers(const std::string& strand)
{
    return "No possible " + strand +
           " primers with current search criteria. Please change search range or reduce primer length.";
}

std::string TooMany(const std::string& range)
{
    return "More than 30000 possible primers. Optimal primer search will be exceedingly time consuming. Please "
           "reduce " +
           range + " primer search range.";
}

PSearchRangeCheck::Input Ranges(int32_t s1, int32_t s2, int32_t a1, int32_t a2, int32_t p1, int32_t p2,
                                int32_t searchType = 5)
{
    PSearchRangeCheck::Input input;
    input.senseStart = s1;
    input.senseEnd = s2;
    input.antisenseStart = a1;
    input.antisenseEnd = a2;
    input.productMin = p1;
    input.productMax = p2;
    input.minLength = 18;
    input.maxLength = 22;
    input.searchType = searchType;
    return input;
}

struct RuleCase {
    PSearchRangeCheck::Input input;
    RangeVerdict verdict;
    std::string message;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << (c.message.empty() ? "accepted" : c.message);
}

class CheckRanges : public testing::TestWithParam<RuleCase> {};

TEST_P(CheckRanges, FirstFailingRuleIsShown)
{
    const PSearchRangeCheck::Result result = PSearchRangeCheck::Check(GetParam().input);
    EXPECT_EQ(result.verdict, GetParam().verdict);
    EXPECT_EQ(result.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CheckRanges,
    testing::Values(RuleCase{Ranges(1, 18, 1, 1000, 100, 500), RangeVerdict::kAccepted, ""},
                    RuleCase{Ranges(1, 17, 1, 1000, 100, 500), RangeVerdict::kRefused, kTooShort},
                    RuleCase{Ranges(1, 1000, 500, 516, 100, 500), RangeVerdict::kRefused, kTooShort},
                    RuleCase{Ranges(1, 1000, 1, 1000, 500, 499), RangeVerdict::kRefused, kProductOrder},
                    RuleCase{Ranges(1, 100, 1, 200, 201, 500, 0), RangeVerdict::kRefused, kProductSize},
                    RuleCase{Ranges(1, 100, 1, 200, 200, 500, 0), RangeVerdict::kAccepted, ""},
                    RuleCase{Ranges(1, 100, 1, 200, 200, 200), RangeVerdict::kAccepted, ""},
                    RuleCase{Ranges(1, 100, 1, 200, 200, 199), RangeVerdict::kRefused, kProductOrder},
                    RuleCase{Ranges(50, 100, 1, 67, 10, 20), RangeVerdict::kAccepted, ""},
                    RuleCase{Ranges(50, 100, 1, 66, 10, 20), RangeVerdict::kRefused, kRangeOrder},
                    RuleCase{Ranges(50, 100, 1, 60, 10, 20), RangeVerdict::kRefused, kRangeOrder},
                    RuleCase{Ranges(1, 1000, 1, 1000, 100, 500, 1), RangeVerdict::kAccepted, ""},
                    RuleCase{Ranges(1, 10000, 1, 1000, 100, 500, 0), RangeVerdict::kAskToSearch, TooMany("sequence")},
                    RuleCase{Ranges(1, 10000, 1, 1000, 100, 500, 1), RangeVerdict::kAccepted, ""},
                    RuleCase{Ranges(1, 10000, 1, 1000, 100, 500), RangeVerdict::kAskToSearch, TooMany("sense")},
                    RuleCase{Ranges(1, 10000, 1, 10000, 100, 500), RangeVerdict::kAskToSearch, TooMany("anti-sense")}));

}  // namespace

TEST(CandidateCount, SingleSequenceCountsEveryStartOfEveryLength)
{
    const PSearchRangeCheck::Input input = Ranges(1, 18, 1, 1000, 100, 500);
    EXPECT_EQ(PSearchRangeCheck::CountRange(input, 1, 18), 18 * 5);
    EXPECT_EQ(PSearchRangeCheck::CountRange(input, 1, 1000), 1000 * 5);
}

TEST(CandidateCount, ConsensusRangeOfTheMinimumLengthHoldsNone)
{
    PSearchRangeCheck::Input input = Ranges(1, 18, 1, 1000, 100, 500, 0);
    input.singleSequence = false;
    const std::string consensus(1200, 'A');
    input.firstWorkString = consensus;
    input.thirdWorkString = consensus;
    EXPECT_EQ(PSearchRangeCheck::CountRange(input, 1, 18), 0);
    const PSearchRangeCheck::Result result = PSearchRangeCheck::Check(input);
    EXPECT_EQ(result.verdict, RangeVerdict::kRefused);
    EXPECT_EQ(result.message, NoPrimers("sense"));
}

TEST(CandidateCount, ConsensusEstimateLosesTheGappedWindows)
{
    PSearchRangeCheck::Input input = Ranges(0, 99, 0, 99, 20, 100, 0);
    input.singleSequence = false;
    std::string minority(200, 'C');
    std::string majority(200, 'C');
    input.firstWorkString = minority;
    input.thirdWorkString = majority;
    const int64_t clean = PSearchRangeCheck::CountRange(input, 0, 99);
    EXPECT_EQ(clean, (99 - 22) * 5 + 5 * 4 / 2);
    majority[50] = '-';
    input.thirdWorkString = majority;
    int64_t gapped = 0;
    for (int p = 0; p <= 99 - 18; ++p) {
        for (int k = 18; k <= 22 && p + k <= 99; ++k) {
            gapped += p <= 50 && 50 < p + k;
        }
    }
    EXPECT_EQ(PSearchRangeCheck::CountRange(input, 0, 99), clean - gapped);
}

TEST(CandidateCount, AntisenseSearchNeverCountsTheSenseRange)
{
    PSearchRangeCheck::Input input = Ranges(1, 18, 1, 1000, 100, 500, 1);
    input.singleSequence = false;
    const std::string consensus(1200, 'A');
    input.firstWorkString = consensus;
    input.thirdWorkString = consensus;
    EXPECT_EQ(PSearchRangeCheck::Check(input).verdict, RangeVerdict::kAccepted);
}

TEST(HeldRanges, NumbersAreHeldAsOffsetsFromTheFirstBase)
{
    EXPECT_EQ(PSearchRangeCheck::HeldStart(1, 1), 0);
    EXPECT_EQ(PSearchRangeCheck::HeldStart(-5, -5), 0);
    EXPECT_EQ(PSearchRangeCheck::HeldEnd(100, 1, 100, 99), 99);
    // Numbering from -100 on 50 bases: the whole sequence lies below zero.
    EXPECT_EQ(PSearchRangeCheck::HeldEnd(-51, -100, 50, 49), -51 + 101);
    EXPECT_EQ(PSearchRangeCheck::HeldEnd(15, -5, 20, 19), 20);
}

TEST(PrimerLength, LengthsFrom10To70AndNoToleranceAboveTheLength)
{
    const std::string note = "The primer length should be between 10 and 70.";
    EXPECT_EQ(PSearchRangeCheck::CheckPrimerLength(20, 10), "");
    EXPECT_EQ(PSearchRangeCheck::CheckPrimerLength(20, 11), note);
    EXPECT_EQ(PSearchRangeCheck::CheckPrimerLength(65, 5), "");
    EXPECT_EQ(PSearchRangeCheck::CheckPrimerLength(65, 6), note);
    EXPECT_EQ(PSearchRangeCheck::CheckPrimerLength(10, 11), note);
    EXPECT_EQ(PSearchRangeCheck::CheckPrimerLength(20.5, 0.4), "") << "20.9 and 20.1 cut to whole bases";
}

TEST(PrimerLength, BaseZeroIsRefusedOnlyInANegativeNumbering)
{
    PSearchRangeCheck::Input input = Ranges(-5, 0, -5, 15, 20, 20);
    input.firstBaseNumber = -5;
    EXPECT_EQ(PSearchRangeCheck::CheckZeroBase(input), "Sequence number 0 is not valid. Base numbering goes from -1 to 1.");
    input.senseEnd = 5;
    EXPECT_EQ(PSearchRangeCheck::CheckZeroBase(input), "");
    input = Ranges(0, 20, 0, 20, 20, 20);
    EXPECT_EQ(PSearchRangeCheck::CheckZeroBase(input), "");
}
