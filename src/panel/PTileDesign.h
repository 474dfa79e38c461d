#pragma once

#include "panel/PTileRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A designed panel: its amplicons left to right with their two primers, the gaps where no
// amplicon could be placed with the reason, and the worst cross dimer of each pool. Positions
// are 0-based on the reference, ranges half-open.
class PTileDesign {
public:
    struct Primer {
        // <scheme>_<n>_LEFT or <scheme>_<n>_RIGHT.
        std::string name;
        // 5' to 3' as ordered; IUPAC letters where the genomes vary.
        std::string sequence;
        int32_t start = 0;
        int32_t end = 0;
        // True for the left (sense, "+") primer.
        bool forward = true;
        int pool = 1;
        // The figures of the program's primer analysis under the conditions in force; no Tm for
        // a degenerate primer.
        std::optional<float> tm;
        float gcPercent = 0;
        // kcal/mol, the free energy of the primer's duplex as the analysis gives it.
        float freeEnergy = 0;
        float degeneracy = 1;
        // None where the analysis withholds it.
        std::optional<int> rating;
        // The rating as the program shows it: a dash while it is withheld.
        std::string ShownRating() const;
        static constexpr const char* kWithheldRating = "–";
        // The Tm to a tenth, or a dash for a degenerate primer.
        std::string ShownTm() const;
    };

    struct Amplicon {
        // From 1, in the order along the reference.
        int number = 0;
        int pool = 1;
        int32_t start = 0;
        int32_t end = 0;
        // Indices into GetPrimers().
        std::size_t left = 0;
        std::size_t right = 0;
        // The pair's off-target products in the background; 0 when none was given.
        int offTargets = 0;
    };

    enum class GapReason { kNoPrimerPasses, kOnlyVariablePositions, kDimerConflicts, kPoolProducts };

    struct Gap {
        int32_t start = 0;
        int32_t end = 0;
        GapReason reason = GapReason::kNoPrimerPasses;
        // "no primer passes the criteria", "only variable positions", "dimer conflicts",
        // "products with the pool".
        static const char* Describe(GapReason reason);
    };

    struct PoolDimer {
        int pool = 1;
        // Indices into GetPrimers(); absent when the pool holds no cross dimer.
        std::optional<std::size_t> first;
        std::optional<std::size_t> second;
        // kcal/mol of the most stable cross dimer of the pool.
        float freeEnergy = 0;
    };

    // What a pool holds, for the lab that runs it at one annealing temperature.
    struct PoolReport {
        int pool = 1;
        int amplicons = 0;
        // Of the primers with a Tm (degenerate ones have none); absent when none has.
        std::optional<float> tmLowest;
        std::optional<float> tmHighest;
        int shortestPrimer = 0;
        int longestPrimer = 0;
        PoolDimer worst;
        // °C the dimer figures are given at.
        float dimerCelsius = 0;
        float TmSpread() const { return tmLowest && tmHighest ? *tmHighest - *tmLowest : 0; }
    };

    // How much the design holds, for RollBackTo.
    struct Mark {
        std::size_t amplicons = 0;
        std::size_t primers = 0;
        std::size_t gaps = 0;
    };

    PTileDesign() = default;
    PTileDesign(PTileRequest request, std::string referenceName, int32_t referenceLength);

    const PTileRequest& GetRequest() const { return itsRequest; }
    const std::string& GetReferenceName() const { return itsReferenceName; }
    int32_t GetReferenceLength() const { return itsReferenceLength; }

    const std::vector<Primer>& GetPrimers() const { return itsPrimers; }
    const std::vector<Amplicon>& GetAmplicons() const { return itsAmplicons; }
    const std::vector<Gap>& GetGaps() const { return itsGaps; }
    const std::vector<PoolDimer>& GetPoolDimers() const { return itsPoolDimers; }
    // True when the design was cancelled before the end of the region; the amplicons placed
    // so far stay.
    bool WasCancelled() const { return itsCancelled; }
    // One report for each pool of the request, in order.
    std::vector<PoolReport> PoolReports() const;
    // The bases of the requested regions that some amplicon spans, as a fraction (0..1).
    double Coverage() const;
    // The coverage in percent, cut to a tenth: a design with a gap never reads as 100.0.
    double CoveragePercent() const;
    // The primers of one pool, in the order along the reference.
    std::vector<const Primer*> PoolPrimers(int pool) const;

    // The amplicon (and its two primers) joins the design; names are given by its number.
    void AddAmplicon(Amplicon amplicon, Primer left, Primer right);
    // The amplicon at `place` (from 0) takes another pair; it keeps its number, pool, names and
    // the places of its primers.
    void ReplaceAmplicon(std::size_t place, const Amplicon& amplicon, Primer left, Primer right);
    void AddGap(Gap gap);
    // The last gap leaves the design, its bases covered after all.
    void DropLastGap() { itsGaps.pop_back(); }
    Mark GetMark() const { return {itsAmplicons.size(), itsPrimers.size(), itsGaps.size()}; }
    // What joined the design since the mark leaves it.
    void RollBackTo(const Mark& mark);
    void SetPoolDimers(std::vector<PoolDimer> dimers) { itsPoolDimers = std::move(dimers); }
    void SetCancelled(bool cancelled) { itsCancelled = cancelled; }

private:
    // The requested bases that some amplicon spans, and all requested bases.
    std::pair<int64_t, int64_t> CoveredOfAsked() const;
    PTileRequest itsRequest;
    std::string itsReferenceName;
    int32_t itsReferenceLength = 0;
    std::vector<Primer> itsPrimers;
    std::vector<Amplicon> itsAmplicons;
    std::vector<Gap> itsGaps;
    std::vector<PoolDimer> itsPoolDimers;
    bool itsCancelled = false;
};
