#pragma once

#include "panel/PTileDesign.h"
#include "panel/PTileReference.h"
#include "panel/PTileRequest.h"
#include "primer/AnalysisConditions.h"

#include <memory>

class PTileProgress;

// Designs a panel by PTileLayout. The primers' figures are the unified model's under the ions of
// the conditions given, their free energies at the panel's dimer temperature.
class PTileDesigner {
public:
    PTileDesigner(PTileRequest request, const PTileReference& reference, const AnalysisConditions& conditions);
    ~PTileDesigner();
    PTileDesigner(const PTileDesigner&) = delete;
    PTileDesigner& operator=(const PTileDesigner&) = delete;

    // The request must have no Refusal for the reference. A cancelled design keeps what was
    // placed before the cancel and says so.
    PTileDesign Run(PTileProgress& progress);

    // The conditions a panel is figured under: the unified model, the ions given, free energies
    // at the dimer temperature.
    static AnalysisConditions PanelConditions(AnalysisConditions conditions, float dimerCelsius);

private:
    PTileRequest itsRequest;
    const PTileReference& itsReference;
    AnalysisConditions itsConditions;
};
