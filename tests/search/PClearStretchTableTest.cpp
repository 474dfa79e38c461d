#include "search/PClearStretchTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Bounds as the window judge keeps them: up to sixteen, ascending, the places past the last as
// high as no value.
std::array<float, 16> Padded(std::vector<float> bounds)
{
    std::sort(bounds.begin(), bounds.end());
    std::array<float, 16> padded;
    padded.fill(kInfinity);
    std::copy(bounds.begin(), bounds.end(), padded.begin());
    return padded;
}

}  // namespace

// Where the table places a value, the value has reached exactly the bounds at or below it, and
// every bound lies farther from it than the distance. Seeded sets of bounds, some equal, and
// values on them, a distance away either side, a float step past that, and anywhere.
TEST(ClearStretchTable, PlacesAValueOnlyFarFromEveryBound)
{
    std::mt19937 random(20261217);
    std::uniform_real_distribution<float> anywhere(-20, 120);
    int placed = 0;
    for (int set = 0; set < 300; ++set) {
        std::vector<float> chosen;
        const auto count = std::size_t(1 + random() % 10);
        while (chosen.size() < count) {
            chosen.push_back(random() % 6 == 0 && !chosen.empty() ? chosen.back() : anywhere(random));
        }
        const std::array<float, 16> bounds = Padded(chosen);
        const float distance = std::uniform_real_distribution<float>(0, 0.1f)(random);
        const PClearStretchTable table(bounds, distance);
        std::vector<float> values;
        for (const float bound : chosen) {
            for (const float offset : {0.0f, distance, -distance, 2 * distance, -2 * distance, 0.07f, -0.07f}) {
                const float value = bound + offset;
                values.insert(values.end(), {value, std::nextafter(value, kInfinity), std::nextafter(value, -kInfinity)});
            }
        }
        for (int i = 0; i < 200; ++i) {
            values.push_back(anywhere(random));
        }
        for (const float value : values) {
            const std::size_t stretch = table.Of(value);
            if (stretch == PClearStretchTable::kUnclear) {
                continue;
            }
            ++placed;
            ASSERT_EQ(stretch, std::size_t(std::count_if(bounds.begin(), bounds.end(),
                                                         [value](float bound) { return bound <= value; })))
                << "value " << value;
            for (const float bound : chosen) {
                ASSERT_GT(std::fabs(double(bound) - double(value)), double(distance))
                    << "value " << value << " bound " << bound << " distance " << distance;
            }
        }
    }
    EXPECT_GT(placed, 30000);
}

// A value well inside a stretch is placed; one beside a bound, beyond the table's reach, or no
// number is left to the caller.
TEST(ClearStretchTable, LeavesValuesBesideABoundOrOutsideToTheCaller)
{
    const std::array<float, 16> bounds = Padded({50.0f, 55.0f, 55.0f, 60.0f});
    const PClearStretchTable table(bounds, 0.02f);
    struct Case {
        float value;
        std::size_t stretch;
    } cases[] = {
        {40.0f, 0},
        {52.5f, 1},
        {57.0f, 3},
        {61.0f, 4},
        {-13.0f, 0},
        {123.0f, 4},
        {55.0f, PClearStretchTable::kUnclear},
        {54.99f, PClearStretchTable::kUnclear},
        {60.01f, PClearStretchTable::kUnclear},
        {-15.0f, PClearStretchTable::kUnclear},
        {125.0f, PClearStretchTable::kUnclear},
        {std::numeric_limits<float>::quiet_NaN(), PClearStretchTable::kUnclear},
        {kInfinity, PClearStretchTable::kUnclear},
        {-kInfinity, PClearStretchTable::kUnclear},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.Of(c.value), c.stretch) << "value " << c.value;
    }
    EXPECT_EQ(PClearStretchTable(Padded({}), 0.02f).Of(50.0f), PClearStretchTable::kUnclear);
}
