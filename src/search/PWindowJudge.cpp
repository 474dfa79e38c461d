#include "search/PWindowJudge.h"

#include "primer/IupacLetterTable.h"
#include "primer/NearestNeighborTable.h"
#include "primer/PPrimerLengthError.h"
#include "primer/PPrimerProperties.h"
#include "primer/UnifiedNearestNeighborTable.h"
#include "search/PClearStretchTable.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchThresholds.h"
#include "search/PTenthsLimit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace {

using C = PSearchCriteria;

constexpr int kEndPositions = 6;
constexpr int kEndPair = 2;
constexpr int kPentamerSteps = 4;
constexpr int kPentamer = kPentamerSteps + 1;
// A clamp is sought among the pentamers that start from the window's start to its 7th-last place.
constexpr int kClampReach = 7;
// Far more than a window's Tm on one strand and the other can differ by, in degrees.
constexpr float kNearABound = 0.01f;

// Free energies of the dinucleotide steps for the pentamer sums, in whole tenths of kcal/mol,
// so that a pentamer's sum is exact.
constexpr int32_t kPentamerStepTenths[16] = {-19, -13, -16, -15, -19, -31, -36, -16,
                                             -16, -31, -31, -13, -10, -16, -19, -19};

std::vector<int32_t> NextGapTable(const PSearchTexts& texts)
{
    if (!texts.consensus) {
        return {};
    }
    const std::size_t length = texts.sense.size();
    std::vector<int32_t> next(length + 1, INT32_MAX);
    for (std::size_t i = length; i-- > 0;) {
        const bool gap = texts.sense[i] == '-' || (i < texts.minority.size() && texts.minority[i] == '-');
        next[i] = gap ? static_cast<int32_t>(i) : next[i + 1];
    }
    return next;
}

std::vector<uint8_t> StepTable(const std::string& text)
{
    std::vector<uint8_t> steps(text.empty() ? 0 : text.size() - 1);
    // Through plain pointers: a byte stored may alias the vectors' own, which would be read anew each time.
    const char* const letters = text.data();
    uint8_t* const out = steps.data();
    const std::size_t count = steps.size();
    for (std::size_t p = 0; p < count; ++p) {
        out[p] = static_cast<uint8_t>(NearestNeighborTable::StepIndex(letters[p], letters[p + 1]));
    }
    return steps;
}

std::vector<int32_t> PentamerTable(const std::vector<uint8_t>& steps, ThermodynamicModel model)
{
    std::array<int32_t, 16> stepTenths;
    for (int step = 0; step < 16; ++step) {
        stepTenths[std::size_t(step)] = model == ThermodynamicModel::unified
                                            ? UnifiedNearestNeighborTable::FreeEnergyTenths37(step)
                                            : kPentamerStepTenths[step];
    }
    std::vector<int32_t> energies(steps.size() >= kPentamerSteps ? steps.size() - kPentamerSteps + 1 : 0);
    // Whole tenths: each pentamer's sum is the one before it moved on by a step.
    int32_t tenths = 0;
    for (std::size_t q = 0; q + 1 < kPentamerSteps && q < steps.size(); ++q) {
        tenths += stepTenths[steps[q]];
    }
    for (std::size_t p = 0; p < energies.size(); ++p) {
        tenths += stepTenths[steps[p + kPentamerSteps - 1]];
        energies[p] = tenths;
        tenths -= stepTenths[steps[p]];
    }
    return energies;
}

// As a strand pairs with itself: letters whose base indices add up to 3. Most middles have no
// arm, which the step across them tells at once.
std::vector<uint8_t> PairedArms(const std::string& text, const std::vector<uint8_t>& steps)
{
    constexpr std::size_t kLongestArm = PPrimerLengthError::maximumLength / 2;
    // AT, CG, GC and TA.
    constexpr unsigned kPairingSteps = 1u << 3 | 1u << 6 | 1u << 9 | 1u << 12;
    const std::size_t length = text.size();
    std::vector<uint8_t> arms(length + 1, 0);
    for (std::size_t middle = 1; middle < length; ++middle) {
        if (((kPairingSteps >> steps[middle - 1]) & 1u) == 0) {
            continue;
        }
        const std::size_t reach = std::min({kLongestArm, middle, length - middle});
        const char* const before = text.data() + middle - 1;
        const char* const after = text.data() + middle;
        std::size_t arm = 1;
        while (arm < reach &&
               NearestNeighborTable::BaseIndex(*(before - arm)) + NearestNeighborTable::BaseIndex(after[arm]) == 3) {
            ++arm;
        }
        arms[middle] = static_cast<uint8_t>(arm);
    }
    return arms;
}

// The step values before each place of the text, when each is a whole number; filled as they are
// summed rather than zeroed first.
std::vector<int64_t> WholeSumsBefore(const std::vector<uint8_t>& steps, const std::array<float, 16>& stepValues)
{
    std::array<int64_t, 16> wholeValues{};
    for (std::size_t step = 0; step < wholeValues.size(); ++step) {
        wholeValues[step] = static_cast<int64_t>(stepValues[step]);
    }
    std::vector<int64_t> before;
    before.reserve(steps.size() + 1);
    int64_t sum = 0;
    before.push_back(sum);
    for (const uint8_t step : steps) {
        sum += wholeValues[step];
        before.push_back(sum);
    }
    return before;
}

// The GC weights before each place of the text in halves, or nothing when a letter weighs
// other than a whole or half G or C.
std::vector<int32_t> GcHalvesBefore(const std::string& text)
{
    std::array<int8_t, 256> halvesOf{};
    for (int byte = 0; byte < 256; ++byte) {
        const float halves = IupacLetterTable::GcWeight(static_cast<char>(byte)) * 2;
        halvesOf[std::size_t(byte)] = halves == std::floor(halves) ? static_cast<int8_t>(halves) : int8_t{-1};
    }
    std::vector<int32_t> before(text.size() + 1, 0);
    for (std::size_t p = 0; p < text.size(); ++p) {
        const int8_t halves = halvesOf[static_cast<unsigned char>(text[p])];
        if (halves < 0) {
            return {};
        }
        before[p + 1] = before[p] + halves;
    }
    return before;
}

std::vector<int32_t> DegeneratePrefix(const std::string& text)
{
    // A table rather than comparisons, whose branches a random text would mostly mispredict.
    std::array<uint8_t, 256> isDegenerate{};
    for (int byte = 0; byte < 256; ++byte) {
        isDegenerate[std::size_t(byte)] = IupacLetterTable::IsPlainBase(static_cast<char>(byte)) ? 0 : 1;
    }
    std::vector<int32_t> prefix(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        prefix[i + 1] = prefix[i] + isDegenerate[static_cast<unsigned char>(text[i])];
    }
    return prefix;
}

bool DegeneracyFails(const PSearchThresholds& limits, bool endPair, int32_t atEnd, float share)
{
    return limits.use[C::kDegeneracy] &&
           (endPair || atEnd >= limits.degenerateEndLimit || share >= limits.degeneratePercentLimit);
}

bool StabilityFails(const PSearchThresholds& limits, int32_t tenths)
{
    return limits.use[C::kEndStability] && (tenths < PTenthsLimit::LowestAtLeast(limits.stabilityMin) ||
                                            tenths > PTenthsLimit::HighestAtMost(limits.stabilityMax));
}

// tenths is INT32_MAX where no pentamer is looked at: then there is no clamp.
bool ClampFails(const PSearchThresholds& limits, int32_t tenths)
{
    return limits.use[C::kGcClamp] && tenths > PTenthsLimit::HighestAtMost(limits.clampLimit);
}

// The number of levels at which a window fails a criterion; when the levels loosen, they are
// the first ones, and the window passes from that level on.
template <typename Fails>
uint8_t FailingLevels(std::size_t levels, Fails fails)
{
    uint8_t count = 0;
    for (std::size_t k = 0; k < levels; ++k) {
        count += fails(k) ? 1 : 0;
    }
    return count;
}

// Whether every criterion a level rejects a window by would have rejected it at the level
// before (the thresholds only loosen), so that first levels say it all.
bool Loosens(const std::vector<PSearchThresholds>& levels, int32_t lowestTenths, int32_t highestTenths)
{
    for (std::size_t k = 1; k < levels.size(); ++k) {
        const PSearchThresholds& before = levels[k - 1];
        const PSearchThresholds& level = levels[k];
        if (!std::equal(std::begin(level.use), std::end(level.use), std::begin(before.use)) ||
            !(level.tmMin <= before.tmMin && level.tmMax >= before.tmMax) ||
            !(level.gcMin <= before.gcMin && level.gcMax >= before.gcMax) ||
            !(level.degenerateEndLimit >= before.degenerateEndLimit &&
              level.degeneratePercentLimit >= before.degeneratePercentLimit)) {
            return false;
        }
        for (int32_t tenths = lowestTenths; tenths <= highestTenths; ++tenths) {
            if ((StabilityFails(level, tenths) && !StabilityFails(before, tenths)) ||
                (ClampFails(level, tenths) && !ClampFails(before, tenths))) {
                return false;
            }
        }
    }
    return true;
}

// The first level at which a value lies within a criterion's range (from the lowest to the
// highest, both included), when each level's range holds the one before. The bounds of all
// levels, sorted, cut the values into stretches of one first level each: a value's stretch is
// found by halving, without a branch.
class FirstLevelInRange {
public:
    template <typename Lowest, typename Highest>
    FirstLevelInRange(const std::vector<PSearchThresholds>& levels, int criterion, Lowest lowest, Highest highest)
    {
        // A value fails a lowest bound below it and a highest bound it reaches past: from the
        // float after the highest on. A bound that is no number tests nothing.
        struct Bound {
            float from;
            std::size_t level;
            bool lowest;
        };
        std::vector<Bound> bounds;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            if (!levels[k].use[criterion]) {
                continue;
            }
            if (!std::isnan(lowest(levels[k]))) {
                bounds.push_back({lowest(levels[k]), k, true});
            }
            if (!std::isnan(highest(levels[k]))) {
                bounds.push_back({std::nextafter(highest(levels[k]), std::numeric_limits<float>::infinity()), k, false});
            }
        }
        std::sort(bounds.begin(), bounds.end(), [](const Bound& a, const Bound& b) { return a.from < b.from; });
        itsBounds.fill(std::numeric_limits<float>::infinity());
        for (std::size_t stretch = 0; stretch <= bounds.size(); ++stretch) {
            // In this stretch the value has reached the bounds before it and none after.
            std::array<bool, kLevelsCounted> fails{};
            for (std::size_t i = 0; i < bounds.size(); ++i) {
                fails[bounds[i].level] |= bounds[i].lowest ? i >= stretch : i < stretch;
            }
            itsFirstLevels[stretch] = static_cast<uint8_t>(std::count(fails.begin(), fails.end(), true));
            if (stretch < bounds.size()) {
                itsBounds[stretch] = bounds[stretch].from;
            }
        }
        itsBoundBelow.fill(-std::numeric_limits<float>::infinity());
        std::copy(itsBounds.begin(), itsBounds.end() - 1, itsBoundBelow.begin() + 1);
    }

    uint32_t Of(float value) const { return OfStretch(Reached(value)); }
    // Ascending, then past the last as high as no value.
    std::span<const float> Bounds() const { return itsBounds; }
    uint32_t OfStretch(std::size_t reached) const { return itsFirstLevels[reached]; }

    // Whether a bound may lie within the margin of the value, which has reached that many
    // bounds: whether any lies above the value less twice the margin and at most the value plus
    // twice the margin. It may answer yes for a bound a little past the margin, never no for
    // one within it. Only the bounds next to the value's stretch can.
    bool IsNearABound(float value, std::size_t reached, float margin) const
    {
        return itsBounds[reached] <= value + 2 * margin || itsBoundBelow[reached] > value - 2 * margin;
    }

    // The number of bounds the value has reached, by halves of 8, 4, 2 and 1.
    std::size_t Reached(float value) const
    {
        std::size_t reached = value >= itsBounds[7] ? 8 : 0;
        reached += value >= itsBounds[reached + 3] ? 4 : 0;
        reached += value >= itsBounds[reached + 1] ? 2 : 0;
        reached += value >= itsBounds[reached] ? 1 : 0;
        return reached;
    }

private:
    static constexpr std::size_t kLevelsCounted = 8;
    // Two bounds a level; the last place stays above every value.
    static constexpr std::size_t kBounds = 16;

    std::array<float, kBounds> itsBounds{};
    // The bound before each stretch, below every value before the first: no stretch asks
    // whether it has one.
    std::array<float, kBounds> itsBoundBelow{};
    std::array<uint8_t, kBounds> itsFirstLevels{};
};

// The first levels of steps 1 and 2 by the figures they read.
class FirstLevels {
public:
    FirstLevels(const std::vector<PSearchThresholds>& levels, int32_t lowestTenths, int32_t highestTenths)
        : itsLevels(levels)
    {
        const std::size_t count = levels.size();
        itsNoDegeneracy = FailingLevels(count, [&](std::size_t k) { return DegeneracyFails(levels[k], false, 0, 0.0f); });
        for (int32_t tenths = lowestTenths; tenths <= highestTenths; ++tenths) {
            itsStability.push_back(FailingLevels(count, [&](std::size_t k) { return StabilityFails(levels[k], tenths); }));
            itsClamp.push_back(FailingLevels(count, [&](std::size_t k) { return ClampFails(levels[k], tenths); }));
        }
        itsNoPentamer = FailingLevels(count, [&](std::size_t k) { return ClampFails(levels[k], INT32_MAX); });
    }

    uint32_t NoDegeneracy() const { return itsNoDegeneracy; }
    uint32_t Degeneracy(bool endPair, int32_t atEnd, int32_t inWindow, int32_t length) const
    {
        // Most windows hold no degenerate letter: their share is 0 without a division.
        if (inWindow == 0 && atEnd == 0 && !endPair) {
            return itsNoDegeneracy;
        }
        const float share = inWindow > 0 ? 100.0f * float(inWindow) / float(length) : 0.0f;
        return FailingLevels(itsLevels.size(),
                             [&](std::size_t k) { return DegeneracyFails(itsLevels[k], endPair, atEnd, share); });
    }
    // By the tenths less the lowest pentamer's.
    const std::vector<uint8_t>& Stability() const { return itsStability; }
    const std::vector<uint8_t>& Clamp() const { return itsClamp; }
    // Where no pentamer is looked at.
    uint32_t NoPentamer() const { return itsNoPentamer; }

private:
    const std::vector<PSearchThresholds>& itsLevels;
    uint8_t itsNoDegeneracy = 0;
    uint8_t itsNoPentamer = 0;
    std::vector<uint8_t> itsStability;
    std::vector<uint8_t> itsClamp;
};

// How many windows have each combination of first levels of the five criteria, which says
// what each level rejects: a window is rejected at a level by the first criterion, in step
// order (Tm, GC, degeneracy, 3' end stability, GC clamp), that it passes only later.
class FirstLevelCounts {
public:
    static constexpr int kCriteria = 5;

    explicit FirstLevelCounts(std::size_t levels) : itsBase(uint32_t(levels) + 1)
    {
        std::size_t combinations = 1;
        for (int i = 0; i < kCriteria; ++i) {
            combinations *= itsBase;
        }
        itsCounts.assign(combinations, 0);
    }

    uint32_t Base() const { return itsBase; }
    // The part of a combination's place that does not depend on the strand: stepZero is the Tm
    // level times the base plus the GC level.
    uint32_t SharedPlace(uint32_t stepZero, uint32_t clamp) const
    {
        return stepZero * itsBase * itsBase * itsBase + clamp;
    }
    // The part of a combination's place that is the strand's own.
    uint32_t StrandPlace(uint32_t degeneracy, uint32_t stability) const
    {
        return (degeneracy * itsBase + stability) * itsBase;
    }
    // place is a shared part plus a strand's part.
    void Add(uint32_t place) { ++itsCounts[place]; }
    void CopyTo(PWindowLevels& out, std::size_t firstLevel) const
    {
        for (std::size_t combination = 0; combination < itsCounts.size(); ++combination) {
            if (itsCounts[combination] != 0) {
                CountCombination(combination, itsCounts[combination], out, firstLevel);
            }
        }
    }

private:
    void CountCombination(std::size_t combination, int32_t count, PWindowLevels& out, std::size_t firstLevel) const
    {
        uint32_t firstPassing[kCriteria];
        for (int i = kCriteria - 1; i >= 0; --i) {
            firstPassing[i] = static_cast<uint32_t>(combination % itsBase);
            combination /= itsBase;
        }
        for (std::size_t k = 0; k + 1 < itsBase; ++k) {
            PWindowLevels::Level& level = out.At(firstLevel + k);
            int32_t* const rejected[kCriteria] = {&level.tmRejected, &level.gcRejected, &level.degeneracyRejected,
                                                  &level.stabilityRejected, &level.clampRejected};
            const uint32_t* rejecting =
                std::find_if(std::begin(firstPassing), std::end(firstPassing), [k](uint32_t first) { return first > k; });
            *(rejecting == std::end(firstPassing) ? &level.passed : rejected[rejecting - firstPassing]) += count;
        }
    }

    uint32_t itsBase;
    std::vector<int32_t> itsCounts;
};

// The first level at which some pentamer of a sliding stretch is a clamp: the stretch's least
// pentamer level, kept by counting the levels in it and marking those it holds.
class ClampStretch {
public:
    void Add(uint32_t level)
    {
        ++itsCounts[level];
        itsHeld |= 1u << level;
    }
    void Remove(uint32_t level)
    {
        --itsCounts[level];
        itsHeld &= ~(uint32_t(itsCounts[level] == 0) << level);
    }
    // none when the stretch is empty.
    uint32_t Least(uint32_t none) const { return static_cast<uint32_t>(std::countr_zero(itsHeld | 1u << none)); }

private:
    std::array<int32_t, PWindowJudge::kMostLevels + 1> itsCounts{};
    uint32_t itsHeld = 0;
};

// The Tm and GC limits and switches of the levels, on which the step-0 levels depend.
std::vector<float> StepZeroLimits(const std::vector<PSearchThresholds>& levels)
{
    std::vector<float> limits;
    for (const PSearchThresholds& level : levels) {
        limits.insert(limits.end(), {float(level.use[C::kTm]), level.tmMin, level.tmMax, float(level.use[C::kGc]),
                                     level.gcMin, level.gcMax});
    }
    return limits;
}

}  // namespace

PWindowJudge::PWindowJudge(const PSearchTexts& texts, const AnalysisConditions& conditions)
    : itsTexts(texts),
      itsMeltingTerms(PPrimerProperties::MeltingTerms::Of(conditions)),
      itsNextGap(NextGapTable(texts)),
      itsSteps(StepTable(texts.sense)),
      itsPentamerTenths(PentamerTable(itsSteps, conditions.model)),
      itsDegeneratePrefix(DegeneratePrefix(texts.DegeneracyText())),
      itsGcHalvesBefore(GcHalvesBefore(texts.sense)),
      itsGcInHalves(!itsGcHalvesBefore.empty())
{
    const bool unified = conditions.model == ThermodynamicModel::unified;
    if (unified) {
        itsUnified.emplace(conditions);
        itsUnified->TabulateSaltCorrection(int(PPrimerLengthError::maximumLength));
        if (itsGcInHalves && itsUnified->HasIons()) {
            itsEstimate.emplace(*itsUnified, int(PPrimerLengthError::maximumLength));
            itsIsGc.resize(texts.sense.size());
            std::transform(texts.sense.begin(), texts.sense.end(), itsIsGc.begin(),
                           [](char letter) { return uint8_t(UnifiedNearestNeighborTable::IsGc(letter) ? 1 : 0); });
            itsPairedArm = PairedArms(texts.sense, itsSteps);
        }
    }
    for (int step = 0; step < 16; ++step) {
        itsStepEnthalpy[std::size_t(step)] =
            unified ? float(UnifiedNearestNeighborTable::Enthalpy(step)) : NearestNeighborTable::Enthalpy(step);
        itsStepEntropy[std::size_t(step)] =
            unified ? float(UnifiedNearestNeighborTable::EntropyTenths(step)) : NearestNeighborTable::Entropy(step);
    }
    itsEnthalpyBefore = WholeSumsBefore(itsSteps, itsStepEnthalpy);
    if (unified) {
        itsEntropyTenthsBefore = WholeSumsBefore(itsSteps, itsStepEntropy);
    }
    if (!itsPentamerTenths.empty()) {
        // Into locals by min and max, without the branches minmax_element takes to keep places,
        // which a random text mostly mispredicts.
        int32_t lowest = itsPentamerTenths.front();
        int32_t highest = lowest;
        for (const int32_t tenths : itsPentamerTenths) {
            lowest = std::min(lowest, tenths);
            highest = std::max(highest, tenths);
        }
        itsLowestPentamer = lowest;
        itsHighestPentamer = highest;
    }
}

inline void PWindowJudge::AddStep(Sums& sums, int64_t p) const
{
    const int step = itsSteps[static_cast<std::size_t>(p)];
    sums.enthalpy += itsStepEnthalpy[std::size_t(step)];
    sums.entropy += itsStepEntropy[std::size_t(step)];
}

inline float PWindowJudge::GcWeight(int64_t p) const
{
    return IupacLetterTable::GcWeight(itsTexts.sense[static_cast<std::size_t>(p)]);
}

// The enthalpies are whole calories, the unified model's entropies whole tenths and, mostly, the
// GC weights halves: their sums in floats are exact, so they are taken from the running totals
// and agree with sums added letter by letter. The classic entropies are added in the order a
// primer adds them.
PWindowJudge::Sums PWindowJudge::WindowSums(int32_t start, int32_t length) const
{
    Sums sums;
    const auto first = static_cast<std::size_t>(start);
    const std::size_t end = first + static_cast<std::size_t>(length);
    sums.enthalpy = static_cast<float>(itsEnthalpyBefore[end - 1] - itsEnthalpyBefore[first]);
    if (itsGcInHalves) {
        sums.gc = static_cast<float>(itsGcHalvesBefore[end] - itsGcHalvesBefore[first]) / 2;
    } else {
        for (std::size_t p = first; p < end; ++p) {
            sums.gc += GcWeight(static_cast<int64_t>(p));
        }
    }
    if (!itsEntropyTenthsBefore.empty()) {
        sums.entropy = static_cast<float>(itsEntropyTenthsBefore[end - 1] - itsEntropyTenthsBefore[first]);
        return sums;
    }
    // Unrolled, the loop's own count and test no longer outweigh the addition it repeats.
#pragma GCC unroll 4
    for (std::size_t p = first; p + 1 < end; ++p) {
        sums.entropy += itsStepEntropy[itsSteps[p]];
    }
    return sums;
}

// An anti-sense primer's sums: its 5' end is the window's last base.
PWindowJudge::Sums PWindowJudge::WindowSumsFromEnd(int32_t start, int32_t length) const
{
    Sums sums;
    for (int64_t p = int64_t{start} + length - 1; p >= start; --p) {
        sums.gc += GcWeight(p);
        if (p > start) {
            AddStep(sums, p - 1);
        }
    }
    return sums;
}

// The classic expression is short enough to stay in the walk; the unified model's goes out.
inline float PWindowJudge::MeltingTemperature(const Sums& sums, int32_t start, int32_t length) const
{
    if (itsUnified) {
        return UnifiedMeltingTemperature(sums, start, length);
    }
    // The expression of a primer's own Tm, before its limits of 0 and 100: over the sums of a
    // window of plain bases added as its primer adds them, the two agree to the last bit.
    return float(PPrimerProperties::MeltingTemperature(sums.enthalpy, sums.entropy, itsMeltingTerms));
}

// A GC sum in halves rounds half up as lround does.
float PWindowJudge::UnifiedMeltingTemperature(const Sums& sums, int32_t start, int32_t length) const
{
    const std::string_view window =
        std::string_view(itsTexts.sense).substr(std::size_t(start), std::size_t(length));
    UnifiedNearestNeighborTable::Duplex duplex;
    duplex.enthalpy = int(sums.enthalpy);
    duplex.entropyTenths = int(sums.entropy);
    duplex.length = length;
    duplex.gcCount = itsGcInHalves ? (GcHalves(start, length) + 1) / 2 : int(std::lround(sums.gc));
    duplex.firstGc = UnifiedNearestNeighborTable::IsGc(window.front());
    duplex.lastGc = UnifiedNearestNeighborTable::IsGc(window.back());
    duplex.selfComplementary = UnifiedNearestNeighborTable::IsSelfComplementary(window);
    return float(itsUnified->MeltingTemperature(duplex));
}

// An even window pairs with itself when its halves pair across its middle.
inline bool PWindowJudge::IsEstimated(int32_t start, int32_t length) const
{
    return length % 2 != 0 || itsPairedArm[std::size_t(start + length / 2)] < length / 2;
}

int32_t PWindowJudge::GcHalves(int32_t start, int32_t length) const
{
    return itsGcHalvesBefore[static_cast<std::size_t>(start + length)] - itsGcHalvesBefore[static_cast<std::size_t>(start)];
}

int32_t PWindowJudge::DegenerateCount(int64_t from, int64_t count) const
{
    return itsDegeneratePrefix[static_cast<std::size_t>(from + count)] -
           itsDegeneratePrefix[static_cast<std::size_t>(from)];
}

void PWindowJudge::Judge(const PWindowLevels::Range& range, const std::vector<PSearchThresholds>& levels,
                         std::vector<Strand> strands)
{
    std::erase_if(strands, [&range](const Strand& strand) { return strand.out->Holds(range, strand.isSense); });
    for (const Strand& strand : strands) {
        strand.out->Start(range, strand.isSense, levels.size());
    }
    if (strands.empty() || range.lastStart < range.first || range.longest < range.shortest || range.shortest < 2 ||
        levels.empty() || levels.size() > kMostLevels) {
        return;
    }
    if (Loosens(levels, itsLowestPentamer, itsHighestPentamer)) {
        JudgeGroup(range, levels, 0, levels.size(), strands);
        return;
    }
    for (std::size_t k = 0; k < levels.size(); ++k) {
        JudgeGroup(range, {levels[k]}, k, levels.size(), strands);
    }
}

// Each start's sums are added up from its first base and grow from length to length, as a sense
// primer adds up its own: sums slid from the previous start would differ in the last bits. An
// anti-sense primer adds them from the window's last base; where that can matter, beside a
// bound, its level is figured so too.
const PWindowJudge::StepZero& PWindowJudge::StepZeroFor(const PWindowLevels::Range& range,
                                                        const std::vector<PSearchThresholds>& group)
{
    std::vector<float> limits = StepZeroLimits(group);
    if (itsStepZero.range == range && itsStepZero.limits == limits) {
        return itsStepZero;
    }
    itsStepZero.range = range;
    itsStepZero.limits = std::move(limits);
    itsStepZero.antisenseLevels.clear();
    const FirstLevelInRange tmLevel(group, C::kTm, [](const PSearchThresholds& l) { return l.tmMin; },
                                    [](const PSearchThresholds& l) { return l.tmMax; });
    const FirstLevelInRange gcLevel(group, C::kGc, [](const PSearchThresholds& l) { return l.gcMin; },
                                    [](const PSearchThresholds& l) { return l.gcMax; });
    const auto base = static_cast<uint32_t>(group.size() + 1);
    // Named, not bound, as the walk below captures them.
    const int32_t first = range.first;
    const int32_t lastStart = range.lastStart;
    const int32_t shortest = range.shortest;
    const int32_t longest = range.longest;
    std::vector<uint8_t>& firstLevels = itsStepZero.firstLevels;
    firstLevels.assign(std::size_t(lastStart - first + 1) * std::size_t(longest - shortest + 1), 0);
    std::size_t place = 0;
    const bool gaps = !itsNextGap.empty();
    const int64_t endLimit = int64_t{lastStart} + shortest;
    // When every letter weighs a whole or half G or C, the GC sums are exact halves: a window's
    // GC level is looked up by its length and halves.
    const auto gcLevelOf = [&gcLevel](float gc, int32_t length) {
        return gcLevel.Of(float(100.0 * gc / double(length)));
    };
    const auto halvesPerLength = std::size_t(2 * longest + 1);
    std::vector<uint8_t> gcLevels;
    if (itsGcInHalves) {
        gcLevels.resize(std::size_t(longest - shortest + 1) * halvesPerLength);
        for (int32_t length = shortest; length <= longest; ++length) {
            for (int32_t halves = 0; halves <= 2 * length; ++halves) {
                gcLevels[std::size_t(length - shortest) * halvesPerLength + std::size_t(halves)] =
                    static_cast<uint8_t>(gcLevelOf(float(halves) / 2, length));
            }
        }
    }
    // Under the estimate, the terms of the range's windows by length and ends, and by length and
    // GC halves, beside their GC levels.
    std::vector<PUnifiedTmEstimate::EndTerms> endTerms;
    std::vector<double> inverseSalts;
    if (itsEstimate) {
        inverseSalts.resize(gcLevels.size());
        for (int32_t length = shortest; length <= longest; ++length) {
            for (const bool firstGc : {false, true}) {
                for (const bool lastGc : {false, true}) {
                    endTerms.push_back(itsEstimate->EndsOf(length, firstGc, lastGc));
                }
            }
            for (int32_t halves = 0; halves <= 2 * length; ++halves) {
                inverseSalts[std::size_t(length - shortest) * halvesPerLength + std::size_t(halves)] =
                    itsEstimate->InverseSaltOf(length, (halves + 1) / 2);
            }
        }
    }
    // The GC sum in the window's sums serves only where the GC weights are not in halves.
    const bool sumsGc = !itsGcInHalves;
    const auto grow = [this, sumsGc](auto estimates, Sums& window, int32_t s, int32_t length, int32_t longestHere) {
        if (length < longestHere) {
            if (!estimates && sumsGc) {
                window.gc += GcWeight(s + length);
            }
            AddStep(window, s + length - 1);
        }
    };
    // The stretch of the Tm bounds a window's Tm lies in, where the estimate leaves no doubt: it
    // lies, with the model's own figure, farther from every bound than the margin within which
    // the anti-sense primer's Tm is figured too. firstEnds is the start's part of the ends' row.
    static constexpr std::size_t kUnclear = SIZE_MAX;
    static constexpr float kEstimateMargin = kNearABound + PUnifiedTmEstimate::kError;
    // Most windows' stretch in a look-up, farther from every bound than the test beside it asks.
    const PClearStretchTable clearStretch(itsEstimate ? tmLevel.Bounds() : std::span<const float>(), 2 * kEstimateMargin);
    const auto clearlyReached = [&](auto estimates, const Sums& window, int32_t s, int32_t length,
                                    std::size_t firstEnds, std::size_t halvesPlace) {
        if (!estimates || !IsEstimated(s, length)) {
            return kUnclear;
        }
        const std::size_t ends = std::size_t(length - shortest) * 4 + firstEnds + itsIsGc[std::size_t(s + length - 1)];
        const auto tm = float(PUnifiedTmEstimate::Of(double(window.enthalpy), double(window.entropy), endTerms[ends],
                                                     inverseSalts[halvesPlace]));
        if (const std::size_t clear = clearStretch.Of(tm); clear != PClearStretchTable::kUnclear) {
            return clear;
        }
        const std::size_t reached = tmLevel.Reached(tm);
        return tmLevel.IsNearABound(tm, reached, kEstimateMargin) ? kUnclear : reached;
    };
    // Whether the windows' Tm is estimated is known to the walk, that asks no more.
    const auto walk = [&](auto estimates) {
        for (int32_t s = first; s <= lastStart; ++s) {
            Sums window = WindowSums(s, shortest);
            const auto longestHere = static_cast<int32_t>(std::min<int64_t>(longest, endLimit - s));
            const std::size_t firstEnds = estimates ? std::size_t(itsIsGc[std::size_t(s)]) * 2 : 0;
            for (int32_t length = shortest; length <= longestHere; ++length) {
                if (!gaps || !IsGapped(s, length)) {
                    // The estimate is made only where the GC weights are in halves.
                    const bool inHalves = estimates || itsGcInHalves;
                    const std::size_t halvesPlace =
                        inHalves ? std::size_t(length - shortest) * halvesPerLength + std::size_t(GcHalves(s, length)) : 0;
                    const uint32_t gc = inHalves ? gcLevels[halvesPlace] : gcLevelOf(window.gc, length);
                    if (const std::size_t reached = clearlyReached(estimates, window, s, length, firstEnds, halvesPlace);
                        reached != kUnclear) {
                        firstLevels[place++] = static_cast<uint8_t>(tmLevel.OfStretch(reached) * base + gc);
                        grow(estimates, window, s, length, longestHere);
                        continue;
                    }
                    const float tm = MeltingTemperature(window, s, length);
                    const std::size_t tmReached = tmLevel.Reached(tm);
                    firstLevels[place] = static_cast<uint8_t>(tmLevel.OfStretch(tmReached) * base + gc);
                    // The anti-sense primer's Tm differs in the last bits at most: only beside a
                    // bound can it come to another level.
                    if (tmLevel.IsNearABound(tm, tmReached, kNearABound)) {
                        const float antisenseTm = MeltingTemperature(WindowSumsFromEnd(s, length), s, length);
                        const auto fromEnd = static_cast<uint8_t>(tmLevel.Of(antisenseTm) * base + gc);
                        if (fromEnd != firstLevels[place]) {
                            itsStepZero.antisenseLevels.emplace_back(place, fromEnd);
                        }
                    }
                    ++place;
                }
                grow(estimates, window, s, length, longestHere);
            }
        }
    };
    if (itsEstimate) {
        walk(std::true_type());
    } else {
        walk(std::false_type());
    }
    firstLevels.resize(place);
    return itsStepZero;
}

namespace {

// A 1 in the byte of each level below a level, up to the most a search has.
constexpr std::array<uint64_t, PWindowJudge::kMostLevels + 1> kBelowLevel = [] {
    std::array<uint64_t, PWindowJudge::kMostLevels + 1> below{};
    for (std::size_t level = 1; level < below.size(); ++level) {
        below[level] = below[level - 1] | uint64_t{1} << (8 * (level - 1));
    }
    return below;
}();

// A strand's own part of a window's place among the combinations of first levels, and the level
// from which the window passes its own criteria (degeneracy and 3' end stability).
struct StrandTerms {
    uint32_t place;
    uint32_t passes;
};

// The shortest window of a start that passes at each level, on one strand, from the first
// passing levels of the start's windows in order of length. Byte k of the count before counts
// the windows that come before the first one passing at level k: while the least first passing
// level so far (which only falls) is above k, each window adds one to it.
class ShortestPassing {
public:
    explicit ShortestPassing(uint32_t none) : itsLeast(none) {}

    void Add(uint32_t passes)
    {
        itsLeast = std::min(itsLeast, passes);
        itsBefore += kBelowLevel[itsLeast];
    }
    // lengths holds the windows' lengths and, after the last, 0: the length for a level no
    // window passes at.
    void WriteTo(uint8_t* out, uint32_t levels, const int32_t* lengths) const
    {
        uint64_t before = itsBefore;
        // Unrolled for the most levels a search has: the loop's own count and test outweighed
        // the one byte it writes.
#pragma GCC unroll 5
        for (uint32_t level = 0; level < levels; ++level, before >>= 8) {
            out[level] = static_cast<uint8_t>(lengths[before & 0xFF]);
        }
    }

private:
    uint32_t itsLeast;
    uint64_t itsBefore = 0;
};

}  // namespace

// Both strands are judged in the one walk over the windows: a window's Tm, GC and clamp levels
// are looked up once for both. A strand's own are its degeneracy and its 3' end, the pentamer at
// the window's end on the sense strand and at its start on the anti-sense one.
void PWindowJudge::JudgeGroup(const PWindowLevels::Range& range, const std::vector<PSearchThresholds>& group,
                              std::size_t firstLevel, std::size_t levelCount, const std::vector<Strand>& strands)
{
    const StepZero& zero = StepZeroFor(range, group);
    const std::vector<uint8_t>& stepZero = zero.firstLevels;
    const FirstLevels firstLevels(group, itsLowestPentamer, itsHighestPentamer);
    // By strand, sense first; a strand not judged has no judgement.
    std::array<PWindowLevels*, 2> judgements{};
    for (const Strand& strand : strands) {
        judgements[strand.isSense ? 0 : 1] = strand.out;
    }
    std::array<FirstLevelCounts, 2> counts{FirstLevelCounts(group.size()), FirstLevelCounts(group.size())};
    const uint32_t base = counts[0].Base();
    std::array<uint8_t, (kMostLevels + 1) * (kMostLevels + 1)> stepZeroPasses{};
    for (uint32_t code = 0; code < base * base; ++code) {
        stepZeroPasses[code] = static_cast<uint8_t>(std::max(code / base, code % base));
    }
    // The first levels of each pentamer as the 3' end and as a clamp.
    std::vector<uint8_t> endLevels(itsPentamerTenths.size());
    std::vector<uint8_t> clampLevels(itsPentamerTenths.size());
    for (std::size_t p = 0; p < itsPentamerTenths.size(); ++p) {
        const auto tenths = static_cast<std::size_t>(itsPentamerTenths[p] - itsLowestPentamer);
        endLevels[p] = firstLevels.Stability()[tenths];
        clampLevels[p] = firstLevels.Clamp()[tenths];
    }
    // The anti-sense primers that come to other Tm and GC levels, in enumeration order, and after
    // them a place no window has.
    std::vector<std::pair<std::size_t, uint8_t>> exceptions = zero.antisenseLevels;
    exceptions.emplace_back(SIZE_MAX, 0);
    std::size_t nextException = 0;
    std::size_t exceptionPlace = exceptions.front().first;
    const bool gaps = !itsNextGap.empty();
    const auto none = static_cast<uint32_t>(group.size());
    // Plain copies: the walk's lambdas capture them, which clang 14 refuses for structured bindings.
    const int32_t first = range.first;
    const int32_t lastStart = range.lastStart;
    const int32_t shortest = range.shortest;
    const int32_t longest = range.longest;
    const int64_t endLimit = int64_t{lastStart} + shortest;
    // The pentamers the shortest window of a start looks at for a clamp, s .. s + shortest - 7,
    // slide with the start; each longer window looks at one more.
    const int32_t common = std::max(shortest - kClampReach + 1, 0);
    ClampStretch stretch;
    for (int32_t p = first; p < first + common - 1; ++p) {
        stretch.Add(clampLevels[static_cast<std::size_t>(p)]);
    }
    // The lengths of the windows of a start that are judged (not gapped), and after them 0.
    std::vector<int32_t> lengths(std::size_t(longest - shortest + 2));
    // Which strands are judged is known to the walk, that does no more than they ask.
    const auto walk = [&](auto judgesSense, auto judgesAntisense, auto ownTermsOf) {
        std::size_t place = 0;
        // The rows of the starts follow each other, levelCount bytes each.
        std::array<uint8_t*, 2> rows{};
        for (std::size_t k = 0; k < rows.size(); ++k) {
            rows[k] = judgements[k] != nullptr ? judgements[k]->ShortestPassingOf(first) + firstLevel : nullptr;
        }
        for (int32_t s = first; s <= lastStart; ++s) {
            if (common > 0) {
                if (s > first) {
                    stretch.Remove(clampLevels[static_cast<std::size_t>(s - 1)]);
                }
                stretch.Add(clampLevels[static_cast<std::size_t>(s + common - 1)]);
            }
            // Without a pentamer to look at, every level that asks for a clamp fails: no pentamer
            // fails later than that.
            uint32_t clamp = common > 0 ? stretch.Least(none) : firstLevels.NoPentamer();
            std::array<ShortestPassing, 2> passing{ShortestPassing(none), ShortestPassing(none)};
            const auto judge = [&](std::size_t k, uint32_t sharedPlace, uint32_t sharedPasses, StrandTerms own) {
                counts[k].Add(sharedPlace + own.place);
                passing[k].Add(std::max(sharedPasses, own.passes));
            };
            std::size_t count = 0;
            const auto longestHere = static_cast<int32_t>(std::min<int64_t>(longest, endLimit - s));
            for (int32_t length = shortest; length <= longestHere; ++length) {
                if (length > shortest && length >= kClampReach) {
                    clamp = std::min<uint32_t>(clamp, clampLevels[static_cast<std::size_t>(s + length - kClampReach)]);
                }
                if (gaps && IsGapped(s, length)) {
                    continue;
                }
                lengths[count++] = length;
                uint32_t tmAndGc = stepZero[place];
                uint32_t sharedPlace = counts[0].SharedPlace(tmAndGc, clamp);
                uint32_t sharedPasses = std::max<uint32_t>(stepZeroPasses[tmAndGc], clamp);
                if constexpr (judgesSense) {
                    judge(0, sharedPlace, sharedPasses, ownTermsOf(true, s, length));
                }
                if constexpr (judgesAntisense) {
                    if (place == exceptionPlace) {
                        tmAndGc = exceptions[nextException++].second;
                        exceptionPlace = exceptions[nextException].first;
                        sharedPlace = counts[1].SharedPlace(tmAndGc, clamp);
                        sharedPasses = std::max<uint32_t>(stepZeroPasses[tmAndGc], clamp);
                    }
                    judge(1, sharedPlace, sharedPasses, ownTermsOf(false, s, length));
                }
                ++place;
            }
            lengths[count] = 0;
            if constexpr (judgesSense) {
                passing[0].WriteTo(rows[0], none, lengths.data());
                rows[0] += levelCount;
            }
            if constexpr (judgesAntisense) {
                passing[1].WriteTo(rows[1], none, lengths.data());
                rows[1] += levelCount;
            }
        }
    };
    const auto walkStrands = [&](auto ownTermsOf) {
        if (judgements[0] != nullptr && judgements[1] != nullptr) {
            walk(std::true_type(), std::true_type(), ownTermsOf);
        } else if (judgements[0] != nullptr) {
            walk(std::true_type(), std::false_type(), ownTermsOf);
        } else {
            walk(std::false_type(), std::true_type(), ownTermsOf);
        }
    };
    const auto ownTerms = [&counts](uint32_t degeneracy, uint32_t endLevel) {
        return StrandTerms{counts[0].StrandPlace(degeneracy, endLevel), std::max(degeneracy, endLevel)};
    };
    const auto endPentamer = [](bool isSense, int32_t s, int32_t length) {
        return static_cast<std::size_t>(isSense ? s + length - kPentamer : s);
    };
    // Most texts hold no degenerate letter at all: a strand's own terms come with its 3' end.
    if (itsDegeneratePrefix.back() == 0) {
        std::vector<StrandTerms> termsByEnd(endLevels.size());
        for (std::size_t p = 0; p < endLevels.size(); ++p) {
            termsByEnd[p] = ownTerms(firstLevels.NoDegeneracy(), endLevels[p]);
        }
        walkStrands([&](bool isSense, int32_t s, int32_t length) { return termsByEnd[endPentamer(isSense, s, length)]; });
    } else {
        walkStrands([&](bool isSense, int32_t s, int32_t length) {
            const uint32_t degeneracy =
                firstLevels.Degeneracy(DegenerateCount(isSense ? s + length - kEndPair : s, kEndPair) > 0,
                                       DegenerateCount(isSense ? s + length - kEndPositions : s, kEndPositions),
                                       DegenerateCount(s, length), length);
            return ownTerms(degeneracy, endLevels[endPentamer(isSense, s, length)]);
        });
    }
    for (std::size_t k = 0; k < judgements.size(); ++k) {
        if (judgements[k] != nullptr) {
            counts[k].CopyTo(*judgements[k], firstLevel);
        }
    }
}
