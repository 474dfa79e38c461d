#pragma once

#include "primer/RatingWeights.h"

class PPrimerTemplate;

// What the primer analysis reads of the primer design document: the
// template with its complementary strand, the rating weights of its
// preferences, its sort criterion and the user's numbering of the bases.
class PAnalysisDocument {
public:
    virtual ~PAnalysisDocument() = default;

    virtual const PPrimerTemplate& GetPrimerTemplate() const = 0;
    virtual RatingWeights GetRatingWeights() const = 0;
    // 1 rating, 2 position, 3 length, 4 Tm, 5 GC%, 6 product size,
    // 7 optimal annealing temperature.
    virtual int GetSortCriterion() const = 0;
    // The user's number of the template's first base; never 0.
    virtual int GetCurrentFirstBaseNumber() const = 0;
};
