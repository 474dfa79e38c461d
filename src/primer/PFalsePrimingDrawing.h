#pragma once

#include "primer/PFalsePrimingHit.h"
#include "primer/PPrimerTemplate.h"
#include "primer/PStructureDrawing.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PStructure;

// The false priming sites of one primer as the analysis found them, with
// their free energies, from which their records and lines are made when
// first asked for: site number i is hits[i]. It keeps the template's
// strands, so that the lines show the template the primer was analysed on
// even after that template is gone.
class PFalsePrimingDrawing : public PStructureDrawing {
public:
    PFalsePrimingDrawing(std::string primer, std::shared_ptr<const PPrimerTemplate::Strands> strands,
                         int firstBaseNumber, std::vector<PFalsePrimingHit> hits, std::vector<float> freeEnergies);

    // The records of the sites in their order, each drawn by the drawing.
    static std::vector<std::unique_ptr<PStructure>> Records(const std::shared_ptr<const PFalsePrimingDrawing>& drawing);
    // The free energy of the most stable site, if there is one.
    std::optional<float> MostStableEnergy() const;
    PStructureLines Draw(int number) const override;

private:
    std::string primer;
    std::shared_ptr<const PPrimerTemplate::Strands> strands;
    int firstBaseNumber;
    std::vector<PFalsePrimingHit> hits;
    std::vector<float> freeEnergies;
};
