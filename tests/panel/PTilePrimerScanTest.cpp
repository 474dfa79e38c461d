#include "panel/PTilePrimerScan.h"

#include <gtest/gtest.h>

namespace {

// The last five bases' four stacks by the unified table, dG = dH - T dS:
// AA 7.9 kcal/mol and 22.2 cal/(K mol): at 310.15 K 7.9 - 6.88533 = 1.01467 a stack.
// GC 9.8 and 24.4: 9.8 - 7.56766 = 2.23234; CG 10.6 and 27.2: 10.6 - 8.43608 = 2.16392.
// AT 7.2 and 20.4: 7.2 - 6.32706 = 0.87294; TA 7.2 and 21.3: 7.2 - 6.60620 = 0.59380.
// At 298.15 K, AA: 7.9 - 6.61893 = 1.28107.
TEST(PTilePrimerScan, EndStabilityIsTheLastFiveBasesStacks)
{
    const struct {
        const char* primer;
        float celsius;
        float kcal;
    } cases[] = {
        {"AAAAA", 37, -4 * 1.01467f},
        {"TTTTTGCGCG", 37, -2 * (2.23234f + 2.16392f)},
        {"ATATA", 37, -2 * (0.87294f + 0.59380f)},
        {"AAAAA", 25, -4 * 1.28107f},
        // Fewer than five bases: their stacks alone.
        {"GC", 37, -2.23234f},
    };
    for (const auto& each : cases)
        EXPECT_NEAR(PTilePrimerScan::EndStability(each.primer, each.celsius), each.kcal, 1e-4) << each.primer;
}

TEST(PTilePrimerScan, LongestRunCountsOneLetter)
{
    EXPECT_EQ(PTilePrimerScan::LongestRun(""), 0);
    EXPECT_EQ(PTilePrimerScan::LongestRun("ACGT"), 1);
    EXPECT_EQ(PTilePrimerScan::LongestRun("AAAAAT"), 5);
    EXPECT_EQ(PTilePrimerScan::LongestRun("ACCCCCCG"), 6);
    EXPECT_EQ(PTilePrimerScan::LongestRun("GTTTTTT"), 6);
}

}  // namespace
