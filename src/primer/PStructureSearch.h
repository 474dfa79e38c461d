#pragma once

#include "primer/PDimerPairings.h"
#include "primer/PPrimerStrings.h"

#include <memory>
#include <string>
#include <vector>

struct PFalsePrimingHit;
class PPrimerTemplate;
class PStructure;

// Builds the secondary-structure records of one primer: its hairpins, its
// self dimers and the records of the false priming sites that the scan
// found, each with its free energy and the four lines that draw it.
class PStructureSearch {
public:
    // A structure that involves the primer's 3' end costs this much more.
    static constexpr float threePrimePenalty = 1.0f;

    PStructureSearch(const PPrimerStrings& strings, float freeEnergyKelvin);

    // Shape 0 has a loop of four letters around the centre, shape 1 of three.
    // Every qualifying stem of the scan is a hairpin; calls add for each.
    template <typename Add>
    void FindHairpins(int centre, int shape, Add add) const;
    // Family A: two copies antiparallel with their 3' ends overlapping.
    std::unique_ptr<PStructure> FindThreePrimeDimer(int offset) const;
    // Family B: two copies antiparallel with their 5' ends overlapping.
    std::unique_ptr<PStructure> FindFivePrimeDimer(int offset) const;

    // The free energies of the false priming sites, in their order.
    std::vector<float> FalsePrimingEnergies(const std::vector<PFalsePrimingHit>& hits) const;
    std::unique_ptr<PStructure> MakeFalsePrimingSite(const PFalsePrimingHit& hit, const PPrimerTemplate& primerTemplate,
                                                     int firstBaseNumber) const;

private:
    bool Pairs(int x, int y) const { return paired[x] == complement[y]; }
    std::unique_ptr<PStructure> MakeHairpin(int centre, int shape, int p, int q, int run) const;
    std::unique_ptr<PStructure> MakeThreePrimeDimer(int offset, int end, int run, bool threePrime) const;
    std::unique_ptr<PStructure> MakeFivePrimeDimer(int offset, int end, int run, bool threePrime) const;
    std::string HairpinMarks(int centre, int shape, int p, int run) const;
    float StretchEnergy(int first, int count, bool threePrime) const;
    float SiteEnergy(const PFalsePrimingHit& hit, std::vector<float>& threePrimeEnergies) const;

    const PPrimerStrings& strings;
    const char* paired;      // S*
    const char* complement;  // C*
    float freeEnergyKelvin;
    int n;
    PDimerPairings pairings;
};

template <typename Add>
void PStructureSearch::FindHairpins(int centre, int shape, Add add) const
{
    int run = 0;
    for (int p = centre - 2 + shape, q = centre + 3; p >= -1 && q <= n; --p, ++q) {
        const bool pairs = p >= 0 && q < n && Pairs(p, q);
        const int ended = run;
        run = pairs ? run + 1 : 0;
        if (!pairs && ended >= 3 && (ended >= 4 || q >= n - 3))
            add(MakeHairpin(centre, shape, p, q, ended));
    }
}
