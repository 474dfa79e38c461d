/*
 * Checks how PGraphAxis::Scale turns a data range and an axis length into a tick step, a label
 * interval and a rounded axis range, and which values Ticks then yields. The two helpers reduce
 * the ticks to the labelled ones and compare them within a tolerance.
 */
#include "primer/PGraphAxis.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> LabelledValues(const PGraphAxis& axis)
{
    std::vector<float> values;
    for (const PGraphAxis::Tick& tick : axis.Ticks()) {
        if (tick.labelled)
            values.push_back(tick.value);
    }
    return values;
}

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // A size mismatch leaves the helper here, before the loop could index past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3) << i;
}

TEST(PGraphAxisTest, ScaleChoosesStepLabelsAndRangeByDataRangeAndAxisLength)
{
    // The expected ranges lie one step outside the data after rounding to the step: with step 2,
    // 10.2 goes down to 10 and then 8, and 46.7 up to 48 and then 50. Labels fall on multiples of
    // step x ticksPerLabel, so 5..5 with labels every 10 has none between 2 and 8.
    const struct {
        float low, high;
        int length;
        float step;
        int ticksPerLabel;
        float axisLow, axisHigh;
        std::vector<float> labels;
    } cases[] = {
        {10.2f, 46.7f, 200, 2, 5, 8, 50, {10, 20, 30, 40, 50}},
        {60.1f, 72.4f, 400, 0.5f, 4, 59.5f, 73, {60, 62, 64, 66, 68, 70, 72}},
        {0, 100, 80, 20, 5, -20, 120, {0, 100}},
        // A constant series still spans several steps.
        {5, 5, 200, 2, 5, 2, 8, {}},
        // Size class boundaries: 99 is small, 100 and 350 middle, 351 large.
        {10.2f, 46.7f, 99, 5, 4, 5, 55, {20, 40}},
        {10.2f, 46.7f, 350, 2, 5, 8, 50, {10, 20, 30, 40, 50}},
        {10.2f, 46.7f, 351, 1, 5, 9, 48, {10, 15, 20, 25, 30, 35, 40, 45}},
        // Range class boundaries: 40 and 80 stay in the lower class.
        {0, 40, 200, 2, 5, -2, 42, {0, 10, 20, 30, 40}},
        {0, 41, 200, 5, 4, -5, 50, {0, 20, 40}},
        {0, 80, 200, 5, 4, -5, 85, {0, 20, 40, 60, 80}},
        // A range above 300 is normalised by tens: 1500 is 150.
        {0, 1500, 200, 100, 5, -100, 1600, {0, 500, 1000, 1500}},
    };
    for (const auto& c : cases) {
        const PGraphAxis axis = PGraphAxis::Scale(c.low, c.high, c.length);
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " on " << c.length);
        EXPECT_NEAR(axis.GetTickStep(), c.step, 1e-4);
        EXPECT_EQ(axis.GetTicksPerLabel(), c.ticksPerLabel);
        EXPECT_NEAR(axis.GetMinimum(), c.axisLow, 1e-3);
        EXPECT_NEAR(axis.GetMaximum(), c.axisHigh, 1e-3);
        EXPECT_NEAR(axis.GetScale(), float(c.length) / (c.axisHigh - c.axisLow), 1e-4);
        ExpectValues(LabelledValues(axis), c.labels);
    }
}

TEST(PGraphAxisTest, TicksRunFromTheAxisMinimumToItsMaximumByTheStep)
{
    const PGraphAxis axis = PGraphAxis::Scale(10.2f, 46.7f, 200);
    const std::vector<PGraphAxis::Tick> ticks = axis.Ticks();
    // From 8 to 50 by 2 there are 42 / 2 + 1 = 22 ticks; the first label, 10, is the second tick.
    ASSERT_EQ(ticks.size(), 22u);
    EXPECT_NEAR(ticks.front().value, 8, 1e-4);
    EXPECT_NEAR(ticks.back().value, 50, 1e-4);
    EXPECT_FALSE(ticks.front().labelled);
    EXPECT_TRUE(ticks[1].labelled);
}

}  // namespace
