#include "search/PCandidateFilters.h"

#include "primer/IupacLetterTable.h"
#include "primer/NearestNeighborTable.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchThresholds.h"
#include "search/PTenthsLimit.h"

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

// Free energies of the dinucleotide steps for the pentamer sums, in whole tenths of kcal/mol,
// so that a pentamer's sum is exact.
constexpr int32_t kPentamerStepTenths[16] = {-19, -13, -16, -15, -19, -31, -36, -16,
                                             -16, -31, -31, -13, -10, -16, -19, -19};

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

int32_t StepTenths(char first, char second)
{
    return kPentamerStepTenths[NearestNeighborTable::StepIndex(first, second)];
}

std::vector<int32_t> PentamerTable(const std::string& text)
{
    std::vector<int32_t> energies(text.size() >= 5 ? text.size() - 4 : 0);
    for (std::size_t p = 0; p < energies.size(); ++p) {
        int32_t tenths = 0;
        for (std::size_t q = p; q < p + kPentamerSteps; ++q) {
            tenths += StepTenths(text[q], text[q + 1]);
        }
        energies[p] = tenths;
    }
    return energies;
}

// Length of the run of one base letter that ends at each position.
std::vector<int32_t> RunLengths(const std::string& text)
{
    std::vector<int32_t> runs(text.size(), 0);
    for (std::size_t p = 0; p < text.size(); ++p) {
        runs[p] = (p > 0 && IsBase(text[p]) && text[p] == text[p - 1]) ? runs[p - 1] + 1 : 1;
    }
    return runs;
}

// Number of successive positions ending at each one whose letter is a base equal to the letter
// two places before.
std::vector<int32_t> RepeatLengths(const std::string& text)
{
    std::vector<int32_t> repeats(text.size(), 0);
    for (std::size_t p = 2; p < text.size(); ++p) {
        repeats[p] = (IsBase(text[p]) && text[p] == text[p - 2]) ? repeats[p - 1] + 1 : 0;
    }
    return repeats;
}

std::vector<int32_t> DegeneratePrefix(const std::string& text)
{
    std::vector<int32_t> prefix(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        prefix[i + 1] = prefix[i] + (IsBase(text[i]) ? 0 : 1);
    }
    return prefix;
}

}  // namespace

PCandidateFilters::PCandidateFilters(const PSearchTexts& texts, float nucleicAcidMolar, float ionMolar,
                                     std::function<bool()> pollAbort)
    : itsTexts(texts),
      itsConcentrationTerm(kGasConstant * std::log(double(nucleicAcidMolar) / 4)),
      itsSaltTerm(16.6 * std::log10(double(ionMolar) / (1 + 0.7 * double(ionMolar)))),
      itsPollAbort(std::move(pollAbort)),
      itsNextGap(NextGapTable(texts)),
      itsPentamerTenths(PentamerTable(texts.sense)),
      itsDegeneratePrefix(DegeneratePrefix(texts.DegeneracyText())),
      itsRunLengths(RunLengths(texts.sense)),
      itsNextRepeat(NextAtLeast(RepeatLengths(texts.sense), kRepeatLimit)),
      itsSenseBonds(texts.sense),
      itsAntisenseBonds(texts.complement),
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

const PCandidateFilters::WindowFigures& PCandidateFilters::FiguresFor(int32_t first, int32_t lastStart,
                                                                   int32_t shortest, int32_t longest) const
{
    // The two strands may search different ranges: one set of figures is kept for each.
    for (int i = 0; i < 2; ++i) {
        const WindowFigures& kept = itsFigures[i];
        if (kept.first == first && kept.lastStart == lastStart && kept.shortest == shortest &&
            kept.longest == longest) {
            itsLastFigures = i;
            return kept;
        }
    }
    itsLastFigures = 1 - itsLastFigures;
    WindowFigures& figures = itsFigures[itsLastFigures];
    figures = WindowFigures{first, lastStart, shortest, longest, {}, {}, {}, {}};
    const std::size_t windows = std::size_t(lastStart - first + 1) * std::size_t(longest - shortest + 1);
    figures.starts.reserve(windows);
    figures.lengths.reserve(windows);
    figures.tm.reserve(windows);
    figures.gc.reserve(windows);
    const int64_t endLimit = int64_t{lastStart} + shortest;
    Sums atStart = WindowSums(first, shortest);
    for (int32_t s = first; s <= lastStart; ++s) {
        Sums window = atStart;
        for (int32_t length = shortest; length <= longest && s + length <= endLimit; ++length) {
            if (!IsGapped(s, length)) {
                figures.starts.push_back(s);
                figures.lengths.push_back(length);
                figures.tm.push_back(MeltingTemperature(window));
                figures.gc.push_back(float(100.0 * window.gc / double(length)));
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
    return figures;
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
    const WindowFigures& figures = FiguresFor(first, lastStart, shortest, longest);
    const bool useTm = limits.use[PSearchCriteria::kTm];
    const bool useGc = limits.use[PSearchCriteria::kGc];
    out.Reserve(figures.starts.size());
    for (std::size_t i = 0; i < figures.starts.size(); ++i) {
        if (useTm && (figures.tm[i] < limits.tmMin || figures.tm[i] > limits.tmMax)) {
            ++tmRejected;
        } else if (useGc && (figures.gc[i] < limits.gcMin || figures.gc[i] > limits.gcMax)) {
            ++gcRejected;
        } else {
            out.Add(figures.starts[i], figures.lengths[i]);
        }
    }
}

void PCandidateFilters::FilterDegeneracy(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                         int32_t endLimit, float percentLimit, bool isSense) const
{
    out.Clear();
    out.Reserve(in.Size());
    rejected = 0;
    const auto degenerate = [&](int64_t from, int64_t count) {
        return itsDegeneratePrefix[static_cast<std::size_t>(from + count)] -
               itsDegeneratePrefix[static_cast<std::size_t>(from)];
    };
    for (std::size_t i = 0; i < in.Size(); ++i) {
        const int32_t s = in.starts[i];
        const int32_t length = in.lengths[i];
        const int32_t inWindow = degenerate(s, length);
        const int32_t atEnd = degenerate(isSense ? s + length - kEndPositions : s, kEndPositions);
        const bool atEndPair = degenerate(isSense ? s + length - kEndPair : s, kEndPair) > 0;
        // Most windows hold no degenerate letter: their share is 0 without a division.
        const float share = inWindow > 0 ? 100.0f * float(inWindow) / float(length) : 0.0f;
        if (atEndPair || atEnd >= endLimit || share >= percentLimit) {
            ++rejected;
        } else {
            out.Add(s, length);
        }
    }
}

int32_t PCandidateFilters::PentamerTenths(int64_t p) const
{
    return itsPentamerTenths[static_cast<std::size_t>(p)];
}

// For each position, the first pentamer at or after it that is stable enough for a clamp. Both
// strands of a pass ask for the same limit: the table of the last one is kept.
const std::vector<int64_t>& PCandidateFilters::NextClampTable(int32_t clampTenths) const
{
    if (itsClampTenths == clampTenths) {
        return itsNextClamp;
    }
    itsClampTenths = clampTenths;
    itsNextClamp.assign(itsPentamerTenths.size() + 1, INT64_MAX);
    for (std::size_t p = itsPentamerTenths.size(); p-- > 0;) {
        itsNextClamp[p] = itsPentamerTenths[p] <= clampTenths ? static_cast<int64_t>(p) : itsNextClamp[p + 1];
    }
    return itsNextClamp;
}

void PCandidateFilters::FilterEndStability(const PCandidateList& in, PCandidateList& out,
                                           int32_t& stabilityRejected, int32_t& clampRejected,
                                           const PSearchThresholds& limits, bool isSense) const
{
    out.Clear();
    out.Reserve(in.Size());
    stabilityRejected = 0;
    clampRejected = 0;
    const bool useStability = limits.use[PSearchCriteria::kEndStability];
    const bool useClamp = limits.use[PSearchCriteria::kGcClamp];
    const int32_t lowest = PTenthsLimit::LowestAtLeast(limits.stabilityMin);
    const int32_t highest = PTenthsLimit::HighestAtMost(limits.stabilityMax);
    const std::vector<int64_t>& nextClamp =
        useClamp ? NextClampTable(PTenthsLimit::HighestAtMost(limits.clampLimit)) : itsNextClamp;
    for (size_t i = 0; i < in.Size(); ++i) {
        const int32_t s = in.starts[i];
        const int32_t length = in.lengths[i];
        if (useStability) {
            const int32_t tenths = PentamerTenths(isSense ? s + length - 5 : s);
            if (tenths < lowest || tenths > highest) {
                ++stabilityRejected;
                continue;
            }
        }
        // A clamp is sought among the pentamers starting at s .. s + length - 7.
        const int64_t lastPentamer = int64_t{s} + length - 7;
        if (useClamp && (lastPentamer < s || nextClamp[static_cast<size_t>(s)] > lastPentamer)) {
            ++clampRejected;
            continue;
        }
        out.Add(s, length);
    }
}

void PCandidateFilters::FilterRedundancy(const PCandidateList& in, PCandidateList& out, int32_t& rejected) const
{
    out.Clear();
    out.Reserve(in.Size());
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

// With the run and repeat lengths of the whole text at hand, a candidate is rejected when a
// run long enough ends inside it far enough from its start, or three successive matches at
// distance 2 do: the counts restart at the candidate's first letter.
void PCandidateFilters::FilterRepeatsRuns(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                          int32_t runLimit) const
{
    out.Clear();
    out.Reserve(in.Size());
    rejected = 0;
    const int32_t runNeeded = std::max(runLimit, 2);
    const int64_t runOffset = std::max(runLimit - 1, 2);
    const std::vector<int64_t> nextRun = NextAtLeast(itsRunLengths, runNeeded);
    const std::vector<int64_t>& nextRepeat = itsNextRepeat;
    for (size_t i = 0; i < in.Size(); ++i) {
        const int64_t s = in.starts[i];
        const int64_t last = s + in.lengths[i] - 1;
        const int64_t runFrom = s + runOffset;
        const int64_t repeatFrom = s + 2 + kRepeatLimit - 1;
        const bool run = runFrom <= last && nextRun[static_cast<size_t>(runFrom)] <= last;
        const bool repeat = repeatFrom <= last && nextRepeat[static_cast<size_t>(repeatFrom)] <= last;
        if (run || repeat) {
            ++rejected;
        } else {
            out.Add(in.starts[i], in.lengths[i]);
        }
    }
}

// For each position, the first position at or after it whose count reaches the least value.
std::vector<int64_t> PCandidateFilters::NextAtLeast(const std::vector<int32_t>& counts, int32_t least)
{
    std::vector<int64_t> next(counts.size() + 1, INT64_MAX);
    for (size_t p = counts.size(); p-- > 0;) {
        next[p] = counts[p] >= least ? static_cast<int64_t>(p) : next[p + 1];
    }
    return next;
}

// Stems are compared as 2-bit codes of their letters; a stem too long for a code is searched
// for letter by letter.
bool PCandidateFilters::IsDimerOrHairpin(int32_t start, int32_t length, int32_t bondLimit, int32_t consecutive,
                                         bool isSense) const
{
    const std::string_view x = isSense ? itsTexts.sense : itsTexts.complement;
    const std::string_view y = isSense ? itsTexts.complement : itsTexts.sense;
    const int64_t s = start;
    const int64_t last = s + length - 1;
    const int64_t firstWindow = s + consecutive - PBondCounter::kWindow;
    const int64_t lastWindow = last - consecutive;
    if (firstWindow > lastWindow) {
        return false;
    }
    char tailLetters[PBondCounter::kWindow];
    for (int k = 0; k < PBondCounter::kWindow; ++k) {
        tailLetters[k] = y[static_cast<size_t>(isSense ? last - k : s + PBondCounter::kWindow - 1 - k)];
    }
    const uint32_t tail = PBondCounter::Pack(tailLetters);
    const PBondCounter& bondCounter = isSense ? itsSenseBonds : itsAntisenseBonds;
    const bool coded = consecutive >= 1 && consecutive <= PStemMatchTable::kLongestStem;
    const PStemMatchTable* stems = coded ? &StemMatchesFor(isSense, consecutive) : nullptr;
    for (int64_t w = firstWindow; w <= lastWindow; ++w) {
        if (bondCounter.Bonds(w, tail, s, last) >= bondLimit) {
            return true;
        }
        const int64_t from = std::max<int64_t>(w, 0);
        if (from > last + 1) {
            continue;
        }
        if (coded) {
            if (w >= 0 && stems->NextMatch(w) <= last - consecutive + 1) {
                return true;
            }
        } else if (StemOccurs(x, y, w, from, last, consecutive)) {
            return true;
        }
    }
    return false;
}

const PStemMatchTable& PCandidateFilters::StemMatchesFor(bool isSense, int32_t consecutive) const
{
    std::unique_ptr<PStemMatchTable>& matches = itsStemMatches[isSense ? 0 : 1];
    if (!matches || matches->Length() != consecutive) {
        const std::string_view x = isSense ? itsTexts.sense : itsTexts.complement;
        const std::string_view y = isSense ? itsTexts.complement : itsTexts.sense;
        matches = std::make_unique<PStemMatchTable>(x, y, consecutive);
    }
    return *matches;
}

bool PCandidateFilters::StemOccurs(std::string_view x, std::string_view y, int64_t w, int64_t from, int64_t last,
                                   int32_t consecutive)
{
    std::string stem(static_cast<size_t>(std::max(consecutive, 0)), '*');
    for (int32_t j = 0; j < consecutive; ++j) {
        const int64_t p = w + consecutive - 1 - j;
        stem[static_cast<size_t>(j)] = p < 0 ? '*' : BaseOrStar(y[static_cast<size_t>(p)]);
    }
    if (stem.find('*') != std::string::npos) {
        return false;
    }
    return x.substr(static_cast<size_t>(from), static_cast<size_t>(last + 1 - from)).find(stem) !=
           std::string_view::npos;
}

void PCandidateFilters::FilterDimerHairpin(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                           int32_t bondLimit, int32_t consecutive, bool isSense) const
{
    out.Clear();
    out.Reserve(in.Size());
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
    return itsFalsePrimingIndex->AnyWindowPrimes(start, int64_t{start} + length - windowLength, windowLength);
}

void PCandidateFilters::FilterFalsePriming(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                           int32_t endLength, int32_t windowLength, bool isSense) const
{
    out.Clear();
    out.Reserve(in.Size());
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
