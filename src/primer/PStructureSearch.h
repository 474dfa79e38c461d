#pragma once

#include "primer/PDimerPairings.h"
#include "primer/PPrimerStrings.h"
#include "primer/PStretchStability.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct PFalsePrimingHit;
class PPrimerTemplate;
class PStructure;

// Builds the secondary-structure records of one primer: its hairpins, its
// self dimers and the records of the false priming sites that the scan
// found, each with its free energy and the four lines that draw it; or only
// the free energy of the most stable of each kind, which is all a rating
// needs.
class PStructureSearch {
public:
    // A structure that involves the primer's 3' end costs this much more.
    static constexpr float threePrimePenalty = 1.0f;

    PStructureSearch(const PPrimerStrings& strings, float freeEnergyKelvin);

    // The hairpins and self dimers in the order of the analysis: by centre or
    // offset, hairpins of shape 0 (a loop of four letters) before shape 1,
    // family A (3' ends overlapping) before family B (5' ends overlapping).
    void FindOwnStructures(std::vector<std::unique_ptr<PStructure>>& hairpins,
                           std::vector<std::unique_ptr<PStructure>>& dimers) const;
    struct MostStable {
        std::optional<float> hairpin;
        std::optional<float> dimer;
    };
    MostStable FindMostStableOwnStructures() const;

    // The free energies of the false priming sites, in their order.
    std::vector<float> FalsePrimingEnergies(const std::vector<PFalsePrimingHit>& hits) const;
    std::optional<float> MostStableSite(const std::vector<PFalsePrimingHit>& hits) const;
    std::unique_ptr<PStructure> MakeFalsePrimingSite(const PFalsePrimingHit& hit, const PPrimerTemplate& primerTemplate,
                                                     int firstBaseNumber) const;

private:
    // The first run of a dimer family's offset that is long enough, or ends
    // near a 3' end, as the scan leaves it.
    struct DimerRun {
        int end;
        int run;
        bool threePrime;
    };

    bool Pairs(int x, int y) const { return paired[x] == complement[y]; }
    // Every qualifying stem of the scan is a hairpin; calls visit(p, q, run) for each.
    template <typename Visit>
    void ForEachHairpin(int centre, int shape, Visit visit) const;
    // Calls hairpin(centre, shape, p, q, run) and dimer(offset, family A, run) in the order
    // of the analysis.
    template <typename Hairpin, typename Dimer>
    void ForEachOwnStructure(Hairpin hairpin, Dimer dimer) const;
    void KeepMostStableHairpin(int sum, std::optional<float>& lowestEnergy) const;
    std::optional<DimerRun> DimerRunOfSum(int sum) const;
    std::optional<DimerRun> ThreePrimeDimerRun(int offset) const;
    std::optional<DimerRun> FivePrimeDimerRun(int offset) const;
    float HairpinEnergy(int centre, int shape, int p, int q, int run) const;
    std::unique_ptr<PStructure> MakeHairpin(int centre, int shape, int p, int q, int run) const;
    std::unique_ptr<PStructure> MakeThreePrimeDimer(int offset, const DimerRun& found) const;
    std::unique_ptr<PStructure> MakeFivePrimeDimer(int offset, const DimerRun& found) const;
    std::string HairpinMarks(int centre, int shape, int p, int run) const;
    float StretchEnergy(int first, int count, bool threePrime) const;
    // By the length of a 3'-end run; NaN where not yet worked out.
    using ThreePrimeEnergies = std::array<float, PPrimerLengthError::maximumLength + 1>;
    float SiteEnergy(const PFalsePrimingHit& hit, ThreePrimeEnergies& threePrimeEnergies) const;

    const PPrimerStrings& strings;
    const char* paired;      // S*
    const char* complement;  // C*
    int n;
    PDimerPairings pairings;
    PStretchStability stability;
};

template <typename Visit>
void PStructureSearch::ForEachHairpin(int centre, int shape, Visit visit) const
{
    int run = 0;
    for (int p = centre - 2 + shape, q = centre + 3; p >= -1 && q <= n; --p, ++q) {
        const bool pairs = p >= 0 && q < n && Pairs(p, q);
        const int ended = run;
        run = pairs ? run + 1 : 0;
        if (!pairs && ended >= 3 && (ended >= 4 || q >= n - 3))
            visit(p, q, ended);
    }
}
