#include "primer/PGraphAxis.h"

#include <cmath>

namespace {

// Step factors and ticks per label by axis size class (below 100, 100 to 350, above 350) and
// by the class of the normalised data range (at most 40, 80, 200, above).
constexpr float kStepFactors[3][4] = {{5, 10, 20, 40}, {2, 5, 10, 20}, {1, 2, 5, 10}};
constexpr int kTicksPerLabel[3][4] = {{4, 5, 5, 5}, {5, 4, 5, 5}, {5, 5, 4, 5}};

int RangeClass(float normalisedRange)
{
    if (normalisedRange <= 40)
        return 0;
    if (normalisedRange <= 80)
        return 1;
    return normalisedRange <= 200 ? 2 : 3;
}

int SizeClass(int axisLength)
{
    if (axisLength < 100)
        return 0;
    return axisLength <= 350 ? 1 : 2;
}

}  // namespace

PGraphAxis PGraphAxis::Scale(float dataMinimum, float dataMaximum, int axisLength)
{
    const float range = dataMaximum - dataMinimum;
    float magnitude = 1;
    float normalised = range;
    if (range > 0) {
        while (range / magnitude > 300)
            magnitude *= 10;
        while (range / magnitude <= 30)
            magnitude *= 0.1f;
        normalised = range / magnitude;
    }
    const int column = RangeClass(normalised);
    const int row = SizeClass(axisLength);
    PGraphAxis axis;
    axis.tickStep = magnitude * kStepFactors[row][column] * (range < 0 ? -1 : 1);
    axis.ticksPerLabel = kTicksPerLabel[row][column];
    axis.minimum = axis.tickStep * std::floor(dataMinimum / axis.tickStep - 1);
    axis.maximum = axis.tickStep * std::ceil(dataMaximum / axis.tickStep + 1);
    axis.scale = float(axisLength) / (axis.maximum - axis.minimum);
    return axis;
}

std::vector<PGraphAxis::Tick> PGraphAxis::Ticks() const
{
    const float labelStep = float(ticksPerLabel) * tickStep;
    const int firstLabelled = int(std::ceil(minimum / labelStep)) * ticksPerLabel;
    const int offset = int(float(firstLabelled) - minimum / tickStep + 0.5f);
    // Rounded, so that a range of whole steps keeps its top tick.
    const int last = int(std::lround((maximum - minimum) / tickStep));
    std::vector<Tick> ticks;
    for (int i = 0; i <= last; ++i)
        ticks.push_back({i, minimum + float(i) * tickStep, (i - offset) % ticksPerLabel == 0});
    return ticks;
}
