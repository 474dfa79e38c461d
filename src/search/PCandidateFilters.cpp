#include "search/PCandidateFilters.h"

#include "primer/IupacLetterTable.h"
#include "primer/NearestNeighborTable.h"
#include "search/PSearchThresholds.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr double kGasConstant = 1.987;
constexpr double kInitiationEntropy = 15.1;
constexpr int kEndPositions = 6;
constexpr int kEndPair = 2;
constexpr int kPentamerSteps = 4;
constexpr int kRepeatLimit = 3;

// Free energies (kcal/mol) of the dinucleotide steps for the pentamer sums.
constexpr float kPentamerStepEnergy[16] = {-1.9f, -1.3f, -1.6f, -1.5f, -1.9f, -3.1f, -3.6f, -1.6f,
                                           -1.6f, -3.1f, -3.1f, -1.3f, -1.0f, -1.6f, -1.9f, -1.9f};

bool IsBase(char letter)
{
    return letter == 'A' || letter == 'C' || letter == 'G' || letter == 'T';
}

char BaseOrStar(char letter)
{
    return IsBase(letter) ? letter : '*';
}

std::vector<int64_t> NextGapTable(const PSearchTexts& texts)
{
    if (!texts.consensus) {
        return {};
    }
    const size_t length = texts.sense.size();
    std::vector<int64_t> next(length + 1, INT64_MAX);
    for (size_t i = length; i-- > 0;) {
        const bool gap = texts.sense[i] == '-' || (i < texts.minority.size() && texts.minority[i] == '-');
        next[i] = gap ? static_cast<int64_t>(i) : next[i + 1];
    }
    return next;
}

}  // namespace

PCandidateFilters::PCandidateFilters(const PSearchTexts& texts, float nucleicAcidMolar, float ionMolar,
                                     std::function<bool()> pollAbort)
    : itsTexts(texts),
      itsConcentrationTerm(kGasConstant * std::log(double(nucleicAcidMolar) / 4)),
      itsSaltTerm(16.6 * std::log10(double(ionMolar) / (1 + 0.7 * double(ionMolar)))),
      itsPollAbort(std::move(pollAbort)),
      itsNextGap(NextGapTable(texts)),
      itsFalsePrimingIndex(
          std::make_unique<PFalsePrimingIndex>(texts.falsePrimingSense, texts.falsePrimingAntisense))
{
}

PCandidateFilters::~PCandidateFilters() = default;

char PCandidateFilters::SenseLetter(int64_t p) const
{
    return itsTexts.sense[static_cast<size_t>(p)];
}

void PCandidateFilters::AddStep(Sums& sums, int64_t p, float sign) const
{
    const int step = NearestNeighborTable::StepIndex(SenseLetter(p), SenseLetter(p + 1));
    sums.enthalpy += sign * NearestNeighborTable::Enthalpy(step);
    sums.entropy += sign * NearestNeighborTable::Entropy(step);
}

PCandidateFilters::Sums PCandidateFilters::WindowSums(int32_t start, int32_t length) const
{
    Sums sums;
    for (int64_t p = start; p < int64_t{start} + length; ++p) {
        sums.gc += IupacLetterTable::GcWeight(SenseLetter(p));
        if (p + 1 < int64_t{start} + length) {
            AddStep(sums, p, 1.0f);
        }
    }
    return sums;
}

float PCandidateFilters::MeltingTemperature(const Sums& sums) const
{
    // The same expression as a primer's own Tm, so that both agree to the last bit.
    return float(sums.enthalpy / (kInitiationEntropy + sums.entropy - itsConcentrationTerm) + itsSaltTerm - 273.15);
}

bool PCandidateFilters::IsGapped(int32_t start, int32_t length) const
{
    if (itsNextGap.empty()) {
        return false;
    }
    return itsNextGap[static_cast<size_t>(start)] < int64_t{start} + length;
}

void PCandidateFilters::EnumerateCandidates(int32_t first, int32_t lastStart, int32_t shortest, int32_t longest,
                                            const PSearchThresholds& limits, PCandidateList& out,
                                            int32_t& tmRejected, int32_t& gcRejected) const
{
    out.Clear();
    tmRejected = 0;
    gcRejected = 0;
    if (lastStart < first || longest < shortest || shortest < 2) {
        return;
    }
    const bool useTm = limits.use[0] != 0;
    const bool useGc = limits.use[1] != 0;
    const int64_t endLimit = int64_t{lastStart} + shortest;
    Sums atStart = WindowSums(first, shortest);
    for (int32_t s = first; s <= lastStart; ++s) {
        Sums window = atStart;
        for (int32_t length = shortest; length <= longest && s + length <= endLimit; ++length) {
            if (!IsGapped(s, length)) {
                const float tm = MeltingTemperature(window);
                const float gc = float(100.0 * window.gc / double(length));
                if (useTm && (tm < limits.tmMin || tm > limits.tmMax)) {
                    ++tmRejected;
                } else if (useGc && (gc < limits.gcMin || gc > limits.gcMax)) {
                    ++gcRejected;
                } else {
                    out.Add(s, length);
                }
            }
            if (length < longest && s + length < endLimit) {
                window.gc += IupacLetterTable::GcWeight(SenseLetter(s + length));
                AddStep(window, s + length - 1, 1.0f);
            }
        }
        if (s < lastStart) {
            atStart.gc -= IupacLetterTable::GcWeight(SenseLetter(s));
            AddStep(atStart, s, -1.0f);
            AddStep(atStart, s + shortest - 1, 1.0f);
            atStart.gc += IupacLetterTable::GcWeight(SenseLetter(s + shortest));
        }
    }
}

void PCandidateFilters::FilterDegeneracy(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                         int32_t endLimit, float percentLimit, bool isSense) const
{
    out.Clear();
    rejected = 0;
    const std::string& text = itsTexts.DegeneracyText();
    for (size_t i = 0; i < in.Size(); ++i) {
        const int32_t s = in.starts[i];
        const int32_t length = in.lengths[i];
        const int32_t endFirst = isSense ? s + length - kEndPositions : s;
        const int32_t pairFirst = isSense ? s + length - kEndPair : s;
        int32_t degenerate = 0;
        int32_t atEnd = 0;
        bool atEndPair = false;
        for (int32_t p = s; p < s + length; ++p) {
            if (IsBase(text[static_cast<size_t>(p)])) {
                continue;
            }
            ++degenerate;
            atEnd += (p >= endFirst && p < endFirst + kEndPositions) ? 1 : 0;
            atEndPair = atEndPair || (p >= pairFirst && p < pairFirst + kEndPair);
        }
        if (atEndPair || atEnd >= endLimit || 100.0f * float(degenerate) / float(length) >= percentLimit) {
            ++rejected;
        } else {
            out.Add(s, length);
        }
    }
}

float PCandidateFilters::PentamerFreeEnergy(int64_t p) const
{
    float energy = 0;
    for (int64_t q = p; q < p + kPentamerSteps; ++q) {
        energy += kPentamerStepEnergy[NearestNeighborTable::StepIndex(SenseLetter(q), SenseLetter(q + 1))];
    }
    return energy;
}

bool PCandidateFilters::HasClamp(int32_t start, int32_t length, float clampLimit) const
{
    const int64_t lastPentamer = int64_t{start} + length - 7;
    if (lastPentamer < start) {
        return false;
    }
    float energy = PentamerFreeEnergy(start);
    for (int64_t p = start;; ++p) {
        if (energy <= clampLimit) {
            return true;
        }
        if (p == lastPentamer) {
            return false;
        }
        energy -= kPentamerStepEnergy[NearestNeighborTable::StepIndex(SenseLetter(p), SenseLetter(p + 1))];
        energy += kPentamerStepEnergy[NearestNeighborTable::StepIndex(SenseLetter(p + 4), SenseLetter(p + 5))];
    }
}

void PCandidateFilters::FilterEndStability(const PCandidateList& in, PCandidateList& out,
                                           int32_t& stabilityRejected, int32_t& clampRejected,
                                           const PSearchThresholds& limits, bool isSense) const
{
    out.Clear();
    stabilityRejected = 0;
    clampRejected = 0;
    const bool useStability = limits.use[3] != 0;
    const bool useClamp = limits.use[4] != 0;
    for (size_t i = 0; i < in.Size(); ++i) {
        const int32_t s = in.starts[i];
        const int32_t length = in.lengths[i];
        if (useStability) {
            const float energy = PentamerFreeEnergy(isSense ? s + length - 5 : s);
            if (energy < limits.stabilityMin || energy > limits.stabilityMax) {
                ++stabilityRejected;
                continue;
            }
        }
        if (useClamp && !HasClamp(s, length, limits.clampLimit)) {
            ++clampRejected;
            continue;
        }
        out.Add(s, length);
    }
}

void PCandidateFilters::FilterRedundancy(const PCandidateList& in, PCandidateList& out, int32_t& rejected) const
{
    out.Clear();
    rejected = 0;
    int64_t lastKept = 0;
    for (size_t i = 0; i < in.Size(); ++i) {
        const int32_t s = in.starts[i];
        if ((i > 0 && s == in.starts[i - 1]) || s == lastKept + 1) {
            ++rejected;
            continue;
        }
        out.Add(s, in.lengths[i]);
        lastKept = s;
    }
}

void PCandidateFilters::FilterRepeatsRuns(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                          int32_t runLimit) const
{
    out.Clear();
    rejected = 0;
    const std::string& x = itsTexts.sense;
    for (size_t i = 0; i < in.Size(); ++i) {
        const size_t s = static_cast<size_t>(in.starts[i]);
        const size_t end = s + static_cast<size_t>(in.lengths[i]);
        int32_t repeats = 0;
        int32_t run = (x[s] == x[s + 1] && IsBase(x[s])) ? 2 : 1;
        bool reject = false;
        for (size_t p = s + 2; p < end && !reject; ++p) {
            if (x[p] == x[p - 2] && IsBase(x[p])) {
                reject = ++repeats >= kRepeatLimit;
            } else {
                repeats = 0;
            }
            if (reject) {
                break;
            }
            if (x[p] == x[p - 1] && IsBase(x[p])) {
                reject = ++run >= runLimit;
            } else {
                run = 1;
            }
        }
        if (reject) {
            ++rejected;
        } else {
            out.Add(in.starts[i], in.lengths[i]);
        }
    }
}

bool PCandidateFilters::IsDimerOrHairpin(int32_t start, int32_t length, int32_t bondLimit, int32_t consecutive,
                                         bool isSense) const
{
    const std::string_view x = isSense ? itsTexts.sense : itsTexts.complement;
    const std::string_view y = isSense ? itsTexts.complement : itsTexts.sense;
    const int64_t s = start;
    const int64_t last = s + length - 1;
    char tail[kEndPositions];
    for (int k = 0; k < kEndPositions; ++k) {
        tail[k] = BaseOrStar(y[static_cast<size_t>(isSense ? last - k : s + kEndPositions - 1 - k)]);
    }
    std::string stem(static_cast<size_t>(std::max(consecutive, 0)), '*');
    for (int64_t w = s + consecutive - kEndPositions; w <= last - consecutive; ++w) {
        int32_t bonds = 0;
        for (int k = 0; k < kEndPositions; ++k) {
            const int64_t p = w + k;
            bonds += (p >= s && p <= last && tail[k] != '*' && x[static_cast<size_t>(p)] == tail[k]) ? 1 : 0;
        }
        if (bonds >= bondLimit) {
            return true;
        }
        bool pure = true;
        for (int32_t j = 0; j < consecutive; ++j) {
            const int64_t p = w + consecutive - 1 - j;
            stem[static_cast<size_t>(j)] = p < 0 ? '*' : BaseOrStar(y[static_cast<size_t>(p)]);
            pure = pure && stem[static_cast<size_t>(j)] != '*';
        }
        // A letter written as "*" bonds with nothing, so such a stem never occurs.
        const int64_t from = std::max<int64_t>(w, 0);
        if (pure && from <= last + 1) {
            if (x.substr(static_cast<size_t>(from), static_cast<size_t>(last + 1 - from)).find(stem) !=
                std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

void PCandidateFilters::FilterDimerHairpin(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                           int32_t bondLimit, int32_t consecutive, bool isSense) const
{
    out.Clear();
    rejected = 0;
    for (size_t i = 0; i < in.Size(); ++i) {
        if (IsDimerOrHairpin(in.starts[i], in.lengths[i], bondLimit, consecutive, isSense)) {
            ++rejected;
        } else {
            out.Add(in.starts[i], in.lengths[i]);
        }
        if (itsPollAbort()) {
            return;
        }
    }
}

bool PCandidateFilters::PrimesFalsely(int32_t start, int32_t length, int32_t endLength, int32_t windowLength,
                                      bool isSense) const
{
    const int64_t endStart = isSense ? int64_t{start} + length - endLength : start;
    if (itsFalsePrimingIndex->EndSegmentPrimes(endStart, endLength)) {
        return true;
    }
    for (int64_t w = start; w <= int64_t{start} + length - windowLength; ++w) {
        if (itsFalsePrimingIndex->WindowPrimes(w, windowLength)) {
            return true;
        }
    }
    return false;
}

void PCandidateFilters::FilterFalsePriming(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                           int32_t endLength, int32_t windowLength, bool isSense) const
{
    out.Clear();
    rejected = 0;
    for (size_t i = 0; i < in.Size(); ++i) {
        if (PrimesFalsely(in.starts[i], in.lengths[i], endLength, windowLength, isSense)) {
            ++rejected;
        } else {
            out.Add(in.starts[i], in.lengths[i]);
        }
        if (itsPollAbort()) {
            return;
        }
    }
}
