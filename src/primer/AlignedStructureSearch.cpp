#include "primer/AlignedStructureSearch.h"

#include "common/PSeqNumbering.h"
#include "primer/AlignedStructureDrawing.h"
#include "primer/PStructure.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The bounds are summed in floats like the alignment's own search; the margin covers their rounding.
constexpr double boundRounding = 0.001;

// How far under the most stable figure found a site's first floor may lie for its tighter floor to be
// worked, in kcal/mol. That floor costs about an alignment: it pays only where it clears the site
// nearly always, as it does for a first floor this close to the figure; a site further under is
// aligned at once.
constexpr double tighterFloorReach = 0.4;

// The fewest sites left after the first figure for whose tighter first floors to be made: a group of
// them costs about an alignment however few it holds, and each clears about a quarter of one.
constexpr std::size_t fewestForTighterFloors = 3;

// What this thread keeps for the last conditions it aligned at: the tables, the bound's tables
// and the figures found; made again when the conditions change.
template <class Kept>
std::shared_ptr<Kept> KeptFor(const AnalysisConditions& conditions)
{
    thread_local AnalysisConditions keptAt;
    thread_local std::shared_ptr<Kept> kept;
    if (!kept || !(keptAt == conditions)) {
        if constexpr (std::is_constructible_v<Kept, const AnalysisConditions&>)
            kept = std::make_shared<Kept>(conditions);
        else
            kept = std::make_shared<Kept>();
        keptAt = conditions;
    }
    return kept;
}

// The memo's kind of an alignment: a dimer's by its mode, upper case; its bound's, lower case.
char KindOf(ThermodynamicAlignment::Mode mode, bool bound)
{
    const char kind = mode == ThermodynamicAlignment::Mode::any          ? 'A'
                      : mode == ThermodynamicAlignment::Mode::endOfFirst ? 'F'
                                                                         : 'S';
    return bound ? char(kind - 'A' + 'a') : kind;
}

int PairCount(const ThermodynamicAlignment::Result& result)
{
    return int(std::count_if(result.firstPartner.begin(), result.firstPartner.begin() + result.firstLength,
                             [](std::int8_t partner) { return partner >= 0; }));
}

bool PairsLastBase(const ThermodynamicAlignment::Result& result, bool hairpin)
{
    const bool first = result.firstLength > 0 && result.firstPartner[std::size_t(result.firstLength - 1)] >= 0;
    const bool second = !hairpin && result.secondLength > 0 &&
                        result.secondPartner[std::size_t(result.secondLength - 1)] >= 0;
    return first || second;
}

std::unique_ptr<PStructure> MakeRecord(const ThermodynamicAlignment::Result& result, int loopSize,
                                       PStructureLines lines, bool threePrime, std::int16_t firstMarker,
                                       std::int16_t secondMarker)
{
    auto record = std::make_unique<PStructure>(float(result.freeEnergy), loopSize, PairCount(result),
                                               std::move(lines.line1), std::move(lines.line2),
                                               std::move(lines.line3), std::move(lines.line4),
                                               threePrime ? 1 : 0, firstMarker, secondMarker, 0);
    record->SetMeltingTemperature(float(result.meltingTemperature));
    return record;
}

// The letter a refused oligo is named by, upper case as the windows show bases.
char FirstLetterNotPlain(std::string_view oligo)
{
    const char letter = oligo[oligo.find_first_not_of("ACGTacgt")];
    return char(std::toupper(static_cast<unsigned char>(letter)));
}

// The unpaired bases between a hairpin's innermost pair.
int HairpinLoopSize(const ThermodynamicAlignment::Result& result)
{
    int inner = -1;
    for (int i = 0; i < result.firstLength; ++i)
        if (result.firstPartner[std::size_t(i)] > i)
            inner = i;
    return inner < 0 ? 0 : result.firstPartner[std::size_t(inner)] - inner - 1;
}

// A site's place, its start and orientation, in one number of 33 bits.
constexpr int placeBits = 33;

std::uint64_t PlaceOf(const PFalsePrimingHit& hit)
{
    return std::uint64_t(std::uint32_t(hit.start)) << 1 | std::uint64_t(hit.reverseComplement ? 1 : 0);
}

// A site's place, then its run longest first, in one number: sorting by it puts the longest run
// of each place first, and finding the runs of one place compares numbers alone.
constexpr int runBits = 8;

std::uint64_t PlaceKey(const PFalsePrimingHit& hit)
{
    return PlaceOf(hit) << runBits | std::uint64_t(UINT8_MAX - hit.run);
}

// The order among equally stable sites as one number: the longest run first, then the earliest
// start, the direct orientation before the reverse.
std::uint64_t RankOf(const PFalsePrimingHit& hit)
{
    return std::uint64_t(UINT8_MAX - hit.run) << placeBits | PlaceOf(hit);
}

}  // namespace

// A false priming site to align, the longest of its place's runs: its rank, its bound, whether that
// is the tighter floor or the first floor alone, and where its facing strand is kept.
struct AlignedStructureSearch::RankedSite {
    std::uint64_t rank;
    double bound;
    bool hasTighterFloor;
    std::size_t facing;
};

AlignedStructureSearch::AlignedStructureSearch(const AnalysisConditions& conditions)
    : alignment(KeptFor<ThermodynamicAlignment>(conditions)),
      memo(KeptFor<AlignedFigureMemo>(conditions)),
      hairpinBound(KeptFor<HairpinBound>(conditions)),
      dimerFloor(KeptFor<DimerFloor>(conditions)),
      dimerLoopFloor(KeptFor<DimerLoopFloor>(conditions))
{
}

std::string AlignedStructureSearch::Refusal(std::string_view oligo)
{
    switch (ThermodynamicAlignment::Check(oligo)) {
    case ThermodynamicAlignment::Refusal::tooLong:
        return "Hairpins and dimers are aligned for oligos of at most " +
               std::to_string(ThermodynamicAlignment::longestOligo) + " bases; this one has " +
               std::to_string(oligo.size()) + ".";
    case ThermodynamicAlignment::Refusal::notPlainBases:
        return "Hairpins and dimers are aligned for oligos of A, C, G and T only; this one has " +
               std::string(1, FirstLetterNotPlain(oligo)) + ".";
    case ThermodynamicAlignment::Refusal::none:
        break;
    }
    return {};
}

std::optional<AlignedStructureSearch::Figure> AlignedStructureSearch::FigureOf(
    const ThermodynamicAlignment::Result& result)
{
    if (!result.formed)
        return std::nullopt;
    return Figure{float(result.freeEnergy), float(result.meltingTemperature)};
}

const ThermodynamicAlignment::Result* AlignedStructureSearch::Aligned(std::string_view first,
                                                                      std::string_view second, Mode mode)
{
    if (ThermodynamicAlignment::Check(first) != ThermodynamicAlignment::Refusal::none ||
        ThermodynamicAlignment::Check(second) != ThermodynamicAlignment::Refusal::none)
        return nullptr;
    const ThermodynamicAlignment::Result& result = alignment->Dimer(first, second, mode);
    return result.formed ? &result : nullptr;
}

const ThermodynamicAlignment::Result* AlignedStructureSearch::Folded(std::string_view oligo)
{
    if (ThermodynamicAlignment::Check(oligo) != ThermodynamicAlignment::Refusal::none)
        return nullptr;
    const ThermodynamicAlignment::Result& result = alignment->Hairpin(oligo);
    return result.formed ? &result : nullptr;
}

template <typename Align>
std::optional<AlignedStructureSearch::Figure> AlignedStructureSearch::Recalled(std::string key, Align align)
{
    if (const std::optional<AlignedFigureMemo::Entry> kept = memo->Find(key))
        return kept->formed ? std::optional<Figure>(Figure{kept->freeEnergy, kept->meltingTemperature}) : std::nullopt;
    const ThermodynamicAlignment::Result* result = align();
    const std::optional<Figure> figure = result ? FigureOf(*result) : std::nullopt;
    AlignedFigureMemo::Entry entry;
    if (figure)
        entry = {true, figure->freeEnergy, figure->meltingTemperature, 0};
    memo->Keep(std::move(key), entry);
    return figure;
}

std::optional<AlignedStructureSearch::Figure> AlignedStructureSearch::Hairpin(std::string_view oligo)
{
    return Recalled(AlignedFigureMemo::KeyOf('H', oligo, {}), [&] { return Folded(oligo); });
}

std::optional<AlignedStructureSearch::Figure> AlignedStructureSearch::Dimer(std::string_view first,
                                                                            std::string_view second, Mode mode)
{
    return Recalled(AlignedFigureMemo::KeyOf(KindOf(mode, false), first, second),
                    [&] { return Aligned(first, second, mode); });
}

std::optional<double> AlignedStructureSearch::KeptDimerBound(std::string_view first, std::string_view second,
                                                             Mode mode)
{
    if (ThermodynamicAlignment::Check(first) != ThermodynamicAlignment::Refusal::none ||
        ThermodynamicAlignment::Check(second) != ThermodynamicAlignment::Refusal::none)
        return std::nullopt;
    std::string key = AlignedFigureMemo::KeyOf(KindOf(mode, true), first, second);
    std::optional<AlignedFigureMemo::Entry> kept = memo->Find(key);
    if (!kept) {
        kept.emplace();
        kept->bound = alignment->DimerBound(first, second, mode);
        memo->Keep(std::move(key), *kept);
    }
    return kept->bound;
}

bool AlignedStructureSearch::DimerMayBeBelow(std::string_view first, std::string_view second, Mode mode, float limit)
{
    const std::optional<double> bound = KeptDimerBound(first, second, mode);
    return bound && BoundMayBeBelow(*bound, limit);
}

bool AlignedStructureSearch::DimerSurelyBelow(std::string_view first, std::string_view second, Mode mode,
                                              float limit)
{
    return ThermodynamicAlignment::Check(first) == ThermodynamicAlignment::Refusal::none &&
           ThermodynamicAlignment::Check(second) == ThermodynamicAlignment::Refusal::none &&
           alignment->DimerCeiling(first, second, mode) < double(limit) - boundRounding;
}

bool AlignedStructureSearch::HairpinMayBeBelow(std::string_view oligo, float limit)
{
    return ThermodynamicAlignment::Check(oligo) == ThermodynamicAlignment::Refusal::none &&
           BoundMayBeBelow(hairpinBound->Of(oligo), limit);
}

HairpinBoundStrip AlignedStructureSearch::HairpinStrip(std::string_view strand, int longest) const
{
    return HairpinBoundStrip(hairpinBound, strand, longest);
}

bool AlignedStructureSearch::BoundMayBeBelow(double bound, float limit)
{
    return bound < double(limit) + boundRounding;
}

std::optional<AlignedStructureSearch::Figure> AlignedStructureSearch::Site(std::string_view primer,
                                                                           const PFalsePrimingHit& hit,
                                                                           const PPrimerTemplate::Strands& strands)
{
    return Dimer(primer, FacingStrand(int(primer.size()), hit, strands), Mode::endOfFirst);
}

// The sites are taken from the least bound up, until no bound left can reach the most stable figure
// found: the sites skipped cannot be more stable, nor equal and earlier. A site's bound is its floor
// until it comes up first; then the tighter floor, and when that comes up, the alignment itself.
// The first site to come up is aligned at once: with no figure yet to beat, its bound could only
// reorder the sites, which costs more than it saves; the sites its figure leaves take the tighter
// first floor, where they are enough to pay for it; so is a site whose first floor lies far under
// the figure to beat, which the tighter floor seldom clears. The sites its figure already clears
// never come up, and are left out of the order.
std::optional<AlignedStructureSearch::Figure> AlignedStructureSearch::MostStableSite(
    std::string_view primer, std::span<const PFalsePrimingHit> sites, const PPrimerTemplate::Strands& strands)
{
    if (ThermodynamicAlignment::Check(primer) != ThermodynamicAlignment::Refusal::none)
        return std::nullopt;
    thread_local std::vector<RankedSite> ranked;
    thread_local std::vector<std::string_view> facings;
    RankSites(primer, sites, strands, ranked, facings);
    if (ranked.empty())
        return std::nullopt;
    // A heap's order: the site of least bound, the first in the order given among equals, on top.
    const auto ranksAfter = [](const RankedSite& left, const RankedSite& right) {
        return std::tie(left.bound, left.rank) > std::tie(right.bound, right.rank);
    };
    std::swap(ranked.back(), *std::max_element(ranked.begin(), ranked.end(), ranksAfter));
    const RankedSite& first = ranked.back();
    std::optional<Figure> best = FigureOf(alignment->Dimer(primer, facings[first.facing], Mode::endOfFirst));
    std::uint64_t bestRank = first.rank;
    ranked.pop_back();
    if (best) {
        const auto cleared = [&](const RankedSite& site) {
            return site.bound >= double(best->freeEnergy) + boundRounding;
        };
        std::erase_if(ranked, cleared);
        if (ranked.size() >= fewestForTighterFloors) {
            RaiseToTighterFloors(primer, ranked, facings);
            std::erase_if(ranked, cleared);
        }
    }
    std::make_heap(ranked.begin(), ranked.end(), ranksAfter);
    auto waiting = ranked.end();
    while (waiting != ranked.begin() && !(best && ranked.front().bound >= double(best->freeEnergy) + boundRounding)) {
        std::pop_heap(ranked.begin(), waiting, ranksAfter);
        RankedSite& site = *(waiting - 1);
        const std::string_view facing = facings[site.facing];
        if (!site.hasTighterFloor && best && site.bound >= double(best->freeEnergy) - tighterFloorReach) {
            site.bound = std::max(site.bound, dimerLoopFloor->Of(primer, facing, Mode::endOfFirst));
            site.hasTighterFloor = true;
            std::push_heap(ranked.begin(), waiting, ranksAfter);
            continue;
        }
        --waiting;
        const std::optional<Figure> figure = FigureOf(alignment->Dimer(primer, facing, Mode::endOfFirst));
        if (figure && (!best || figure->freeEnergy < best->freeEnergy ||
                       (figure->freeEnergy == best->freeEnergy && site.rank < bestRank))) {
            best = figure;
            bestRank = site.rank;
        }
    }
    return best;
}

// One site a place, the longest of its runs, with its facing strand and floor; a facing strand
// the alignment cannot take has no site.
void AlignedStructureSearch::RankSites(std::string_view primer, std::span<const PFalsePrimingHit> sites,
                                       const PPrimerTemplate::Strands& strands, std::vector<RankedSite>& ranked,
                                       std::vector<std::string_view>& facings)
{
    // Each place key with its site's index, which leaves no two alike.
    thread_local std::vector<std::pair<std::uint64_t, std::size_t>> places;
    places.clear();
    for (std::size_t index = 0; index < sites.size(); ++index)
        places.emplace_back(PlaceKey(sites[index]), index);
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end(),
                             [](const auto& left, const auto& right) {
                                 return left.first >> runBits == right.first >> runBits;
                             }),
                 places.end());
    facings.clear();
    ranked.clear();
    for (const auto& [key, index] : places) {
        const PFalsePrimingHit& site = sites[index];
        const std::string_view facing = FacingView(int(primer.size()), site, strands);
        // No longer than the primer, which passed the alignment's check: only its letters may fail it.
        if (FacesPlainBases(facing.size(), site, strands)) {
            ranked.push_back({RankOf(site), 0, false, facings.size()});
            facings.push_back(facing);
        }
    }
    const std::size_t kept = ranked.size();
    thread_local std::vector<double> floors;
    floors.resize(kept);
    // A strand cut short by the template's end has a length of its own.
    for (std::size_t first = 0, last = 0; first < kept; first = last) {
        while (last < kept && facings[last].size() == facings[first].size())
            ++last;
        dimerFloor->Of(primer, std::span(facings).subspan(first, last - first), Mode::endOfFirst,
                       std::span(floors).subspan(first, last - first));
    }
    for (RankedSite& site : ranked)
        site.bound = floors[site.facing];
}

// Made together, as the first floors are: a strand cut short by the template's end has a length of its own.
void AlignedStructureSearch::RaiseToTighterFloors(std::string_view primer, std::vector<RankedSite>& ranked,
                                                  const std::vector<std::string_view>& facings)
{
    thread_local std::vector<std::string_view> left;
    thread_local std::vector<double> floors;
    left.clear();
    for (const RankedSite& site : ranked)
        left.push_back(facings[site.facing]);
    floors.resize(left.size());
    for (std::size_t first = 0, last = 0; first < left.size(); first = last) {
        while (last < left.size() && left[last].size() == left[first].size())
            ++last;
        dimerFloor->TighterOf(primer, std::span(left).subspan(first, last - first), Mode::endOfFirst,
                              std::span(floors).subspan(first, last - first));
    }
    for (std::size_t k = 0; k < ranked.size(); ++k)
        ranked[k].bound = std::max(ranked[k].bound, floors[k]);
}

std::string AlignedStructureSearch::FacingStrand(int length, const PFalsePrimingHit& hit,
                                                 const PPrimerTemplate::Strands& strands)
{
    return std::string(FacingView(length, hit, strands));
}

// A direct site faces the complementary strand under it, read 5' to 3': the stretch as far from
// the reversed strand's end as the site is from the template's start.
std::string_view AlignedStructureSearch::FacingView(int length, const PFalsePrimingHit& hit,
                                                    const PPrimerTemplate::Strands& strands)
{
    const std::string_view onText = std::string_view(strands.text).substr(std::size_t(hit.start), std::size_t(length));
    if (hit.reverseComplement)
        return onText;
    return std::string_view(strands.reversedComplementaryStrand)
        .substr(strands.text.size() - std::size_t(hit.start) - onText.size(), onText.size());
}

bool AlignedStructureSearch::FacesPlainBases(std::size_t facingLength, const PFalsePrimingHit& hit,
                                             const PPrimerTemplate::Strands& strands)
{
    const NotPlainLetters& notPlain = hit.reverseComplement ? strands.textNotPlain : strands.complementaryNotPlain;
    return !notPlain.AnyIn(std::size_t(hit.start), facingLength);
}

std::unique_ptr<PStructure> AlignedStructureSearch::HairpinRecord(std::string_view oligo)
{
    const ThermodynamicAlignment::Result* result = Folded(oligo);
    if (!result)
        return nullptr;
    return MakeRecord(*result, HairpinLoopSize(*result), AlignedStructureDrawing::Hairpin(*result, oligo),
                      PairsLastBase(*result, true), 1, 1);
}

std::unique_ptr<PStructure> AlignedStructureSearch::DimerRecord(std::string_view first, std::string_view second,
                                                                Mode mode, std::int16_t firstMarker,
                                                                std::int16_t secondMarker)
{
    const ThermodynamicAlignment::Result* result = Aligned(first, second, mode);
    if (!result)
        return nullptr;
    return MakeRecord(*result, 0, AlignedStructureDrawing::Dimer(*result, first, second),
                      PairsLastBase(*result, false), firstMarker, secondMarker);
}

std::unique_ptr<PStructure> AlignedStructureSearch::SiteRecord(std::string_view primer, const PFalsePrimingHit& hit,
                                                               const PPrimerTemplate::Strands& strands,
                                                               int firstBaseNumber)
{
    const int length = int(primer.size());
    const std::string facing = FacingStrand(length, hit, strands);
    const ThermodynamicAlignment::Result* result = Aligned(primer, facing, Mode::endOfFirst);
    if (!result)
        return nullptr;
    const bool threePrime = result->firstPartner[std::size_t(length - 1)] >= 0;
    return MakeRecord(*result, 0,
                      AlignedStructureDrawing::Site(*result, primer, facing, hit.reverseComplement,
                                                    PSeqNumbering::NumberOf(firstBaseNumber, hit.start),
                                                    PSeqNumbering::NumberOf(firstBaseNumber, hit.start + length - 1)),
                      threePrime, 1, 1);
}
