#pragma once

#include "primer/PFalsePrimingHit.h"
#include "primer/PPrimerTemplate.h"
#include "primer/PStructureDrawing.h"

#include <memory>
#include <string>
#include <vector>

// The lines of the false priming sites of one primer: structure number i
// is hits[i]. It keeps the template's strands, so that the lines show the
// template the primer was analysed on even after that template is gone.
class PFalsePrimingDrawing : public PStructureDrawing {
public:
    PFalsePrimingDrawing(std::string primer, std::shared_ptr<const PPrimerTemplate::Strands> strands,
                         int firstBaseNumber, std::vector<PFalsePrimingHit> hits);

    const std::vector<PFalsePrimingHit>& Hits() const { return hits; }
    PStructureLines Draw(int number) const override;

private:
    std::string primer;
    std::shared_ptr<const PPrimerTemplate::Strands> strands;
    int firstBaseNumber;
    std::vector<PFalsePrimingHit> hits;
};
