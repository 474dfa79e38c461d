#pragma once

#include "primer/AlignedFigureMemo.h"
#include "primer/AnalysisConditions.h"
#include "primer/DimerFloor.h"
#include "primer/DimerLoopFloor.h"
#include "primer/HairpinBound.h"
#include "primer/HairpinBoundStrip.h"
#include "primer/PFalsePrimingHit.h"
#include "primer/PPrimerTemplate.h"
#include "primer/ThermodynamicAlignment.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PStructure;

// The structures of the unified model: each figure and record is the thermodynamic alignment's
// at the conditions of the analysis. An oligo the alignment refuses (too long, or not plain
// bases) has no structure figure. The alignment's working tables are kept for each thread and
// each set of conditions, so that a search makes them once, and so are the figures already aligned.
class AlignedStructureSearch {
public:
    using Mode = ThermodynamicAlignment::Mode;

    struct Figure {
        float freeEnergy;          // kcal/mol
        float meltingTemperature;  // °C
    };

    explicit AlignedStructureSearch(const AnalysisConditions& conditions);

    // Why an oligo the user gives cannot be aligned (it is refused, never cut: too long, or a letter
    // other than A, C, G and T); empty when it can.
    static std::string Refusal(std::string_view oligo);

    std::optional<Figure> Hairpin(std::string_view oligo);
    std::optional<Figure> Dimer(std::string_view first, std::string_view second, Mode mode);
    // Whether the dimer's free energy may be below limit (kcal/mol): false only where the cheap
    // bound of the alignment proves it is not, so that only what may fail is aligned.
    bool DimerMayBeBelow(std::string_view first, std::string_view second, Mode mode, float limit);
    // Whether the dimer's free energy is surely below limit: true only where a structure the
    // alignment weighs proves it, so that what surely fails is not aligned either.
    bool DimerSurelyBelow(std::string_view first, std::string_view second, Mode mode, float limit);
    // The same for the oligo's hairpin.
    bool HairpinMayBeBelow(std::string_view oligo, float limit);
    // The same bound for windows of a strand, 5' to 3', of at most longest bases, shared between them.
    HairpinBoundStrip HairpinStrip(std::string_view strand, int longest) const;
    // Whether a cheap bound (kcal/mol) lets the figure be below limit.
    static bool BoundMayBeBelow(double bound, float limit);
    // The primer on the template strand it anneals to at the site, anchored at the primer's 3' end.
    std::optional<Figure> Site(std::string_view primer, const PFalsePrimingHit& hit,
                               const PPrimerTemplate::Strands& strands);
    // The most stable of the sites, in kcal/mol; among equals the one of the longest run, then the
    // earliest start, the direct one before the reverse. A site found by several runs is one alignment.
    std::optional<Figure> MostStableSite(std::string_view primer, std::span<const PFalsePrimingHit> sites,
                                         const PPrimerTemplate::Strands& strands);

    // Null where there is no figure; the markers go to the records as the classic ones do.
    std::unique_ptr<PStructure> HairpinRecord(std::string_view oligo);
    std::unique_ptr<PStructure> DimerRecord(std::string_view first, std::string_view second, Mode mode,
                                            std::int16_t firstMarker, std::int16_t secondMarker);
    std::unique_ptr<PStructure> SiteRecord(std::string_view primer, const PFalsePrimingHit& hit,
                                           const PPrimerTemplate::Strands& strands, int firstBaseNumber);

    // The template strand a primer of length letters anneals to at the site, 5' to 3'.
    static std::string FacingStrand(int length, const PFalsePrimingHit& hit, const PPrimerTemplate::Strands& strands);

private:
    struct RankedSite;

    // FacingStrand as a view of the strands.
    static std::string_view FacingView(int length, const PFalsePrimingHit& hit, const PPrimerTemplate::Strands& strands);
    // Whether the facing strand of the site, facingLength letters, holds plain bases alone.
    static bool FacesPlainBases(std::size_t facingLength, const PFalsePrimingHit& hit,
                                const PPrimerTemplate::Strands& strands);
    static std::optional<Figure> FigureOf(const ThermodynamicAlignment::Result& result);
    // The cheap bound of the dimer in kcal/mol, kept; none where an oligo cannot be aligned.
    std::optional<double> KeptDimerBound(std::string_view first, std::string_view second, Mode mode);
    // The sites to align, one a place, with their facing strands and floors.
    void RankSites(std::string_view primer, std::span<const PFalsePrimingHit> sites,
                   const PPrimerTemplate::Strands& strands, std::vector<RankedSite>& ranked,
                   std::vector<std::string_view>& facings);
    // Each site's bound raised to its tighter first floor.
    void RaiseToTighterFloors(std::string_view primer, std::vector<RankedSite>& ranked,
                              const std::vector<std::string_view>& facings);
    const ThermodynamicAlignment::Result* Aligned(std::string_view first, std::string_view second, Mode mode);
    const ThermodynamicAlignment::Result* Folded(std::string_view oligo);
    // The figure kept under key, else the one align gives, kept.
    template <typename Align>
    std::optional<Figure> Recalled(std::string key, Align align);

    std::shared_ptr<ThermodynamicAlignment> alignment;
    std::shared_ptr<AlignedFigureMemo> memo;
    std::shared_ptr<HairpinBound> hairpinBound;
    std::shared_ptr<DimerFloor> dimerFloor;
    std::shared_ptr<DimerLoopFloor> dimerLoopFloor;
};
