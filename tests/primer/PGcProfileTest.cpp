/*
 * Checks the share of G or C that PGcProfile::Calc reports for sliding windows, both as single
 * values and as the summary of windows, minimum, maximum and average. Inputs are short enough to
 * work out by hand.
 */
#include "primer/PGcProfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PGcProfileTest, WeighsIupacLettersByTheirShareOfGOrC)
{
    // Five letters make one window, so a letter of weight 1 adds 20 percent. KMRY weigh 0.5 and X
    // nothing, which gives 4 x 0.5 x 20 = 40. Lower-case letters weigh nothing either.
    const struct {
        const char* letters;
        float percent;
    } cases[] = {{"ACGTN", 50}, {"GGCCS", 100}, {"AATTW", 0}, {"BDHIV", (0.66f + 0.33f + 0.33f + 0 + 0.66f) * 20},
                 {"KMRYX", 40}, {"acgtn", 0}};
    for (const auto& c : cases) {
        std::vector<float> values;
        const POligoTmProfile::Summary summary = PGcProfile::Calc(c.letters, 5, &values);
        ASSERT_EQ(values.size(), 1u) << c.letters;
        EXPECT_NEAR(values[0], c.percent, 1e-3) << c.letters;
        EXPECT_NEAR(summary.minimum, c.percent, 1e-3) << c.letters;
        EXPECT_NEAR(summary.maximum, c.percent, 1e-3) << c.letters;
    }
}

TEST(PGcProfileTest, SlidesOneLetterAtATimeAndAveragesTheWholeString)
{
    std::vector<float> values;
    const POligoTmProfile::Summary summary = PGcProfile::Calc("GGGGAAAAAA", 4, &values);
    // Ten letters and a window of 4 give 10 - 4 + 1 = 7 windows; the first four hold 4, 3, 2 and 1
    // G.
    const std::vector<float> expected = {100, 75, 50, 25, 0, 0, 0};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-4) << i;
    EXPECT_EQ(summary.windows, 7);
    EXPECT_NEAR(summary.minimum, 0, 1e-4);
    EXPECT_NEAR(summary.maximum, 100, 1e-4);
    // 4 of 10 letters are G: not the mean of the windows (250 / 7).
    EXPECT_NEAR(summary.average, 40, 1e-4);
}

TEST(PGcProfileTest, AStringShorterThanTheWindowGivesNoWindows)
{
    std::vector<float> values{1, 2};
    // A window of 0 letters is answered like one that is too long, and the values pointer may be
    // null.
    EXPECT_EQ(PGcProfile::Calc("ACG", 4, &values).windows, 0);
    EXPECT_EQ(PGcProfile::Calc("ACG", 0, nullptr).windows, 0);
    EXPECT_EQ(PGcProfile::Calc("ACG", 3, nullptr).windows, 1);
}

}  // namespace
