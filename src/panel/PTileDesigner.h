#pragma once

#include "panel/PTileAmpliconSearch.h"
#include "panel/PTileDesign.h"
#include "panel/PTileReference.h"
#include "panel/PTileRequest.h"
#include "primer/AnalysisConditions.h"

#include <memory>

class PPreferences;
class PTileProgress;

// Designs a panel: amplicons placed left to right over each region so that each overlaps the
// next by at least the overlap, each pair found by the program's pair search (relaxing its
// stringency when none passes at full), primers kept off variable 3' ends and alignment gaps,
// degenerate within the limit, and replaced by the next candidate when they form a cross
// dimer under the threshold with a primer already in their pool or a stray product with it on
// the reference. The figures are worked under the conditions given.
class PTileDesigner {
public:
    PTileDesigner(PTileRequest request, const PTileReference& reference, const PPreferences& preferences,
                  const AnalysisConditions& conditions);
    ~PTileDesigner();
    PTileDesigner(const PTileDesigner&) = delete;
    PTileDesigner& operator=(const PTileDesigner&) = delete;

    // The request must have no Refusal for the reference. A cancelled design keeps what was
    // placed before the cancel and says so.
    PTileDesign Run(PTileProgress& progress);

private:
    static void AddPoolDimers(const PTileAmpliconSearch& search, PTileDesign& design);

    PTileRequest itsRequest;
    const PTileReference& itsReference;
    const PPreferences& itsPreferences;
    AnalysisConditions itsConditions;
};
