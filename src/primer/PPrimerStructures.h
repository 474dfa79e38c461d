#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/PFalsePrimingHit.h"
#include "primer/PFalsePrimingScan.h"
#include "primer/PPrimerTemplate.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PPrimerStrings;
class RWSortedVector;

// The secondary structures that the analysis of a primer found: at once the
// free energy of the most stable of each kind, which is all its rating needs
// (under the unified model, with its Tm: the thermodynamic alignment's);
// the sorted lists of records (the numbering of PStructureText's kinds) only
// when first asked for, made from the sites found and the conditions of the
// analysis, so that a search analysing thousands of primers makes none.
class PPrimerStructures {
public:
    static constexpr int kKinds = 3;

    PPrimerStructures() = default;
    // Lists already made are copied record by record; the others are made alike.
    PPrimerStructures(const PPrimerStructures& other);
    PPrimerStructures& operator=(const PPrimerStructures& other);
    ~PPrimerStructures();

    // strings: of the primer 5' to 3', at least 10 letters; its sites are sought
    // on the template at every start but position. The conditions' model decides how the
    // structures are scored: the classic stem rules or the thermodynamic alignment.
    void Find(const PPrimerStrings& strings, int position, const PPrimerTemplate& primerTemplate,
              PFalsePrimingScan::Orientations orientations, int firstBaseNumber,
              const AnalysisConditions& conditions);
    // Nothing to find: three empty lists.
    void FindNone();
    // Back to nothing found and no lists.
    void Release();

    std::optional<float> MostStableEnergy(int kind) const { return itsMostStable[std::size_t(kind)]; }
    // Only under the unified model.
    std::optional<float> MostStableMeltingTemperature(int kind) const
    {
        return itsMostStableTm[std::size_t(kind)];
    }
    // letters as given to Find; null before a Find or FindNone.
    const RWSortedVector* List(int kind, std::string_view letters) const;
    // Why no structure of the letters (as given to Find) was looked for: under the unified model
    // the alignment's refusal; empty when they were looked for or there was nothing to search.
    std::string WhyUnchecked(std::string_view letters) const;

private:
    void CopyFrom(const PPrimerStructures& other);
    void MakeOwnStructures(std::string_view letters) const;
    void MakeSites(std::string_view letters) const;
    void FindAligned(std::string_view letters);
    void MakeAlignedOwnStructures(std::string_view letters) const;
    void MakeAlignedSites(std::string_view letters) const;
    bool Unified() const { return itsConditions.model == ThermodynamicModel::unified; }

    bool itsFound = false;
    // False when there was nothing to search: the lists are empty.
    bool itsSearched = false;
    AnalysisConditions itsConditions;
    int itsFirstBaseNumber = 1;
    std::array<std::optional<float>, kKinds> itsMostStable{};
    std::array<std::optional<float>, kKinds> itsMostStableTm{};
    // The sites in the order the scan gave them; the template they lie on.
    std::vector<PFalsePrimingHit> itsSites;
    std::shared_ptr<const PPrimerTemplate::Strands> itsStrands;
    mutable std::array<std::unique_ptr<RWSortedVector>, kKinds> itsLists;
};
