#include "search/PCandidateFilters.h"

#include "primer/BaseCode.h"
#include "primer/IupacLetterTable.h"
#include "search/PSearchThresholds.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kRepeatLimit = 3;
// kcal/mol: wider than the rounding the search allows a ceiling.
constexpr double kCeilingMargin = 0.05;

char BaseOrStar(char letter)
{
    return IupacLetterTable::IsPlainBase(letter) ? letter : '*';
}

// Counts along the text, kept in a byte: a candidate of at most 70 letters asks for no more.
uint8_t Grown(uint8_t count)
{
    return count == UINT8_MAX ? count : static_cast<uint8_t>(count + 1);
}

// Length of the run of one base letter that ends at each position.
std::vector<uint8_t> RunLengths(const std::string& text)
{
    std::vector<uint8_t> runs(text.size(), 0);
    for (std::size_t p = 0; p < text.size(); ++p) {
        runs[p] = (p > 0 && IupacLetterTable::IsPlainBase(text[p]) && text[p] == text[p - 1]) ? Grown(runs[p - 1]) : 1;
    }
    return runs;
}

// Number of successive positions ending at each one whose letter is a base equal to the letter
// two places before.
std::vector<uint8_t> RepeatLengths(const std::string& text)
{
    std::vector<uint8_t> repeats(text.size(), 0);
    for (std::size_t p = 2; p < text.size(); ++p) {
        repeats[p] = (IupacLetterTable::IsPlainBase(text[p]) && text[p] == text[p - 2]) ? Grown(repeats[p - 1]) : 0;
    }
    return repeats;
}

// For each position, how far on the first count that reaches least stands, at most 255: a
// candidate of at most 70 letters looks no further.
std::vector<uint8_t> DistanceToReaching(const std::vector<uint8_t>& counts, int32_t least)
{
    std::vector<uint8_t> distance(counts.size() + 1, UINT8_MAX);
    for (std::size_t p = counts.size(); p-- > 0;) {
        distance[p] = counts[p] >= least ? 0 : Grown(distance[p + 1]);
    }
    return distance;
}

// Whether a count of the stretch from .. last reaches the least its distances were made for.
bool ReachesIn(const std::vector<uint8_t>& distance, int64_t from, int64_t last)
{
    return from <= last && distance[static_cast<std::size_t>(from)] <= last - from;
}

// Whether each letter of the complement is the partner of its sense letter, a letter other
// than A, C, G, T facing another such.
bool PairsLetterByLetter(std::string_view sense, std::string_view complement)
{
    const std::size_t length = std::min(sense.size(), complement.size());
    for (std::size_t p = 0; p < length; ++p) {
        const int base = BaseCode(sense[p]);
        if (BaseCode(complement[p]) != (base < 0 ? -1 : 3 - base)) {
            return false;
        }
    }
    return true;
}

}  // namespace

PCandidateFilters::PCandidateFilters(const PSearchTexts& texts, const AnalysisConditions& conditions,
                                     std::function<bool()> pollAbort)
    : itsTexts(texts),
      itsConditions(conditions),
      itsPollAbort(std::move(pollAbort)),
      itsJudge(texts, conditions),
      itsRunLengths(RunLengths(texts.sense)),
      itsRepeatDistance(DistanceToReaching(RepeatLengths(texts.sense), kRepeatLimit)),
      itsSenseBonds(texts.sense),
      itsAntisenseBonds(texts.complement),
      itsStrandsShareStems(PairsLetterByLetter(texts.sense, texts.complement)),
      itsFalsePrimingIndex(
          std::make_unique<PFalsePrimingIndex>(texts.falsePrimingSense, texts.falsePrimingAntisense)),
      itsDimerBounds(conditions.model == ThermodynamicModel::unified
                         ? std::make_unique<SelfDimerBound>(conditions)
                         : nullptr)
{
}

PCandidateFilters::~PCandidateFilters() = default;

void PCandidateFilters::JudgeWindows(const PWindowLevels::Range& range, const std::vector<PSearchThresholds>& levels,
                                     const std::vector<PWindowJudge::Strand>& strands) const
{
    itsJudge.Judge(range, levels, strands);
}

// The input is read and the output written through plain pointers, the output made as long as
// the input and cut to the survivors after, and the rejected counted in a local: adding to the
// output would make them be read again.
template <typename Rejects, typename Stops>
void PCandidateFilters::Filter(const PCandidateList& in, PCandidateList& out, int32_t& rejected, Rejects rejects,
                               Stops stops)
{
    const std::size_t count = in.Size();
    out.starts.resize(count);
    out.lengths.resize(count);
    const int32_t* const starts = in.starts.data();
    const int32_t* const lengths = in.lengths.data();
    int32_t* const keptStarts = out.starts.data();
    int32_t* const keptLengths = out.lengths.data();
    std::size_t kept = 0;
    int32_t rejectedSoFar = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (rejects(starts[i], lengths[i])) {
            ++rejectedSoFar;
        } else {
            keptStarts[kept] = starts[i];
            keptLengths[kept] = lengths[i];
            ++kept;
        }
        if (stops()) {
            break;
        }
    }
    rejected = rejectedSoFar;
    out.starts.resize(kept);
    out.lengths.resize(kept);
}

void PCandidateFilters::FilterRedundancy(const PCandidateList& in, PCandidateList& out, int32_t& rejected) const
{
    int64_t lastKept = 0;
    // Before the first candidate, a start no candidate has.
    int64_t previous = std::numeric_limits<int64_t>::min();
    Filter(
        in, out, rejected,
        [&](int32_t s, int32_t) {
            const bool redundant = s == previous || s == lastKept + 1;
            previous = s;
            lastKept = redundant ? lastKept : s;
            return redundant;
        },
        [] { return false; });
}

// With the run and repeat lengths of the whole text at hand, a candidate is rejected when a
// run long enough ends inside it far enough from its start, or three successive matches at
// distance 2 do: the counts restart at the candidate's first letter.
void PCandidateFilters::FilterRepeatsRuns(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                          int32_t runLimit) const
{
    const int32_t runNeeded = std::max(runLimit, 2);
    const int64_t runOffset = std::max(runLimit - 1, 2);
    std::vector<uint8_t>& runDistance = itsRunDistances[runNeeded];
    if (runDistance.empty()) {
        runDistance = DistanceToReaching(itsRunLengths, runNeeded);
    }
    Filter(
        in, out, rejected,
        [&](int64_t s, int32_t length) {
            const int64_t last = s + length - 1;
            return ReachesIn(runDistance, s + runOffset, last) ||
                   ReachesIn(itsRepeatDistance, s + 2 + kRepeatLimit - 1, last);
        },
        [] { return false; });
}

// Stems are compared as 2-bit codes of their letters, the candidate's windows at once; a stem
// too long for a code is searched for letter by letter.
bool PCandidateFilters::IsDimerOrHairpin(int32_t start, int32_t length, int32_t bondLimit, int32_t consecutive,
                                         bool isSense, const PStemMatchTable* stems) const
{
    const int64_t s = start;
    const int64_t last = s + length - 1;
    const int64_t firstWindow = s + consecutive - PBondCounter::kWindow;
    const int64_t lastWindow = last - consecutive;
    if (firstWindow > lastWindow) {
        return false;
    }
    if (stems != nullptr && stems->AnyStemIn(firstWindow, lastWindow)) {
        return true;
    }
    // The six letters of the opposite text at the 3' end, from the end inwards.
    const uint32_t tail = isSense ? itsAntisenseBonds.Backwards(last - (PBondCounter::kWindow - 1))
                                  : itsSenseBonds.Backwards(s);
    const PBondCounter& bondCounter = isSense ? itsSenseBonds : itsAntisenseBonds;
    const auto bonds = [&](int64_t w) { return bondCounter.Bonds(w, tail, s, last) >= bondLimit; };
    // Where there is a table, it has answered for every window.
    const auto stem = [&](int64_t w) {
        if (stems != nullptr) {
            return false;
        }
        const std::string_view x = isSense ? itsTexts.sense : itsTexts.complement;
        const std::string_view y = isSense ? itsTexts.complement : itsTexts.sense;
        const int64_t from = std::max<int64_t>(w, 0);
        return from <= last + 1 && StemOccurs(x, y, w, from, last, consecutive);
    };
    // The windows that lie whole in the candidate, most of them, count their bonds without
    // trimming; those over its ends count only the places inside.
    const int64_t firstWhole = stems != nullptr ? std::max(firstWindow, s) : lastWindow + 1;
    const int64_t lastWhole = std::min(lastWindow, last - (PBondCounter::kWindow - 1));
    int64_t w = firstWindow;
    for (; w <= lastWindow && w < firstWhole; ++w) {
        if (bonds(w) || stem(w)) {
            return true;
        }
    }
    // Unrolled, the loop's own count and test no longer outweigh the look-up it repeats.
#pragma GCC unroll 4
    for (; w <= lastWhole; ++w) {
        if (bondCounter.BondsWithin(w, tail) >= bondLimit) {
            return true;
        }
    }
    for (; w <= lastWindow; ++w) {
        if (bonds(w) || stem(w)) {
            return true;
        }
    }
    return false;
}

const PStemMatchTable& PCandidateFilters::StemMatchesFor(bool isSense, int32_t consecutive) const
{
    std::map<int32_t, PStemMatchTable>& tables = itsStemMatches[isSense || itsStrandsShareStems ? 0 : 1];
    auto found = tables.find(consecutive);
    if (found == tables.end()) {
        const std::string_view x = isSense ? itsTexts.sense : itsTexts.complement;
        const std::string_view y = isSense ? itsTexts.complement : itsTexts.sense;
        found = tables.try_emplace(consecutive, x, y, consecutive).first;
    }
    return found->second;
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

std::string_view PCandidateFilters::CandidateLetters(int32_t start, int32_t length, bool isSense) const
{
    const std::string_view strand = StrandText(isSense);
    const auto strandStart = static_cast<size_t>(isSense ? start : int32_t(strand.size()) - start - length);
    return strand.substr(strandStart, static_cast<size_t>(length));
}

// A candidate the alignment cannot take (a letter other than A, C, G, T) has no figure to judge.
// Only what the cheap bounds can neither clear nor prove beyond the limit is aligned. The self
// dimer first: it fails far more often than the hairpin, whose bound is left for those it passes.
bool PCandidateFilters::FormsAlignedStructure(AlignedStructureSearch& search, HairpinBoundStrip& hairpins,
                                              int32_t start, int32_t length, float limit, bool isSense,
                                              bool& ceilingFirst) const
{
    const std::string_view primer = CandidateLetters(start, length, isSense);
    if (ThermodynamicAlignment::Check(primer) != ThermodynamicAlignment::Refusal::none)
        return false;
    if (SelfDimerBeyond(search, primer, limit, ceilingFirst))
        return true;
    // The hairpin strip reads the primer's strand 5' to 3'; an anti-sense primer's starts at the far end.
    const int32_t strandStart = isSense ? start : int32_t(itsTexts.complement.size()) - start - length;
    return AlignedStructureSearch::BoundMayBeBelow(hairpins.Of(strandStart, length), limit) &&
           IsBeyond(search.Hairpin(primer), limit);
}

// The passes ask for the dimer bound of each candidate once, so it is not kept; one below the limit
// lets the dimer be beyond it whatever its exact value. A candidate that ends or starts the last one
// whose bound cleared it, as those of one end come longest first, may be cleared with no work. The ceiling is
// worked from the self dimers' table and proves the dimer beyond once below the limit by more than the
// search's rounding; one nearer the limit is left to the search's own judgement. Next to a candidate
// the ceiling proved beyond, whose neighbours overlap it, the ceiling is worked first: below the limit
// it proves the bound below too, as the bound lies under the dimer and the ceiling over it. What neither
// settles the looped ceiling may prove beyond, and the looped bound clear, before it is aligned: most
// such dimers hold short loops.
bool PCandidateFilters::SelfDimerBeyond(AlignedStructureSearch& search, std::string_view primer, float limit,
                                        bool& ceilingFirst) const
{
    using Mode = AlignedStructureSearch::Mode;
    if (!AlignedStructureSearch::BoundMayBeBelow(itsDimerBounds->FloorOf(primer), limit)) {
        ceilingFirst = false;
        return false;
    }
    const double surely = double(limit) - kCeilingMargin;
    std::optional<double> ceiling;
    if (ceilingFirst) {
        ceiling = itsDimerBounds->CeilingOf(primer, surely);
        if (*ceiling < surely)
            return true;
    }
    ceilingFirst = false;
    if (!AlignedStructureSearch::BoundMayBeBelow(itsDimerBounds->Of(primer, double(limit)), limit))
        return false;
    // A ceiling worked first and not below surely was worked whole.
    if (!ceiling)
        ceiling = itsDimerBounds->CeilingOf(primer, surely);
    ceilingFirst = *ceiling < surely;
    return ceilingFirst ||
           (*ceiling < double(limit) && search.DimerSurelyBelow(primer, primer, Mode::any, limit)) ||
           itsDimerBounds->LoopedCeilingOf(primer, surely) < surely ||
           (AlignedStructureSearch::BoundMayBeBelow(itsDimerBounds->LoopedBoundOf(primer, double(limit)), limit) &&
            IsBeyond(search.Dimer(primer, primer, Mode::any), limit));
}

// The strand the candidates read, 5' to 3'.
std::string_view PCandidateFilters::StrandText(bool isSense) const
{
    if (isSense)
        return itsTexts.sense;
    if (itsAntisenseStrand.size() != itsTexts.complement.size())
        itsAntisenseStrand.assign(itsTexts.complement.rbegin(), itsTexts.complement.rend());
    return itsAntisenseStrand;
}

bool PCandidateFilters::FormsAlignedStructure(AlignedStructureSearch& search, std::string_view primer, float limit)
{
    return IsBeyond(search.Dimer(primer, primer, AlignedStructureSearch::Mode::any), limit) ||
           IsBeyond(search.Hairpin(primer), limit);
}

bool PCandidateFilters::IsBeyond(const std::optional<AlignedStructureSearch::Figure>& figure, float limit)
{
    return figure && figure->freeEnergy < limit;
}

void PCandidateFilters::FilterAlignedStructures(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                                float limit, bool isSense) const
{
    AlignedStructureSearch search(itsConditions);
    const int32_t longest = in.lengths.empty() ? 1 : *std::max_element(in.lengths.begin(), in.lengths.end());
    HairpinBoundStrip hairpins = search.HairpinStrip(StrandText(isSense), longest);
    bool ceilingFirst = false;
    Filter(
        in, out, rejected,
        [&](int32_t s, int32_t length) {
            return FormsAlignedStructure(search, hairpins, s, length, limit, isSense, ceilingFirst);
        },
        [this] { return itsPollAbort(); });
}

void PCandidateFilters::FilterDimerHairpin(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                           int32_t bondLimit, int32_t consecutive, float structureEnergyLimit,
                                           bool isSense) const
{
    if (itsConditions.model == ThermodynamicModel::unified) {
        FilterAlignedStructures(in, out, rejected, structureEnergyLimit, isSense);
        return;
    }
    const PStemMatchTable* stems =
        consecutive >= 1 && consecutive <= PStemMatchTable::kLongestStem ? &StemMatchesFor(isSense, consecutive) : nullptr;
    Filter(
        in, out, rejected,
        [&](int32_t s, int32_t length) { return IsDimerOrHairpin(s, length, bondLimit, consecutive, isSense, stems); },
        [this] { return itsPollAbort(); });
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
    Filter(
        in, out, rejected,
        [&](int32_t s, int32_t length) { return PrimesFalsely(s, length, endLength, windowLength, isSense); },
        [this] { return itsPollAbort(); });
}
