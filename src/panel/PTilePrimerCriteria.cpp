/*
 * Tests the criteria in a fixed order and words a message for the first that fails, so later
 * faults show only once earlier ones are mended.
 */
#include "panel/PTilePrimerCriteria.h"

#include <cstdio>

namespace {

// %g drops trailing zeros, so 60 reads "60" and 62.5 reads "62.5".
std::string Shown(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

}  // namespace

std::string PTilePrimerCriteria::Refusal() const
{
    // Written as a negated condition, here and for the other float values, so that NaN is refused:
    // each comparison with NaN is false.
    if (!(tmLowest <= tmHighest))
        return "The primer Tm window " + Shown(tmLowest) + "-" + Shown(tmHighest) + " °C is inverted.";
    if (shortest < kShortestAllowed || longest > kLongestAllowed || shortest > longest)
        return "The primer lengths " + std::to_string(shortest) + "-" + std::to_string(longest) + " must lie within " +
               std::to_string(kShortestAllowed) + "-" + std::to_string(kLongestAllowed) + " bases, the shorter first.";
    if (!(gcLowest >= 0 && gcLowest <= gcHighest && gcHighest <= 100))
        return "The primer GC window " + Shown(gcLowest) + "-" + Shown(gcHighest) + " % must lie within 0-100, the lower first.";
    if (longestRun < 1)
        return "The longest run of one base must be at least 1.";
    if (!(structureMargin >= 0))
        return "The structure margin of " + Shown(structureMargin) + " °C must be at least 0.";
    // The more negative value is the more stable: -9 to -3 passes, -3 to -9 is refused, and so is
    // a highest above 0.
    if (!(endStabilityLowest <= endStabilityHighest && endStabilityHighest <= 0))
        return "The 3' end stability " + Shown(endStabilityLowest) + " to " + Shown(endStabilityHighest) +
               " kcal/mol must be at most 0, the more stable first.";
    if (!(dimerCelsius >= 0 && dimerCelsius <= 100))
        return "The dimer temperature of " + Shown(dimerCelsius) + " °C must be 0 to 100.";
    return {};
}
