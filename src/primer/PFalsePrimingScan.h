#pragma once

#include "primer/PFalsePrimingHit.h"

#include <string_view>
#include <vector>

class PPrimerStrings;
class PPrimerTemplate;

// Finds where a primer could anneal elsewhere on the template: runs of 8
// or more equal letters, or of 6 or 7 that end at the primer's 3' end, at
// every template start except the primer's own, in both orientations.
class PFalsePrimingScan {
public:
    static constexpr int shortestSite = 6;
    static constexpr int shortestInnerSite = 8;

    enum class Orientations { both, directOnly, reverseComplementOnly };

    PFalsePrimingScan(const PPrimerStrings& strings, int ownPosition, Orientations orientations);

    // Sites in the order of the plain scan: by start, then by the place
    // where the run ends, direct before reverse complement.
    std::vector<PFalsePrimingHit> Find(const PPrimerTemplate& primerTemplate) const;
    // The same sites in no particular order, in place of what hits held.
    void Collect(const PPrimerTemplate& primerTemplate, std::vector<PFalsePrimingHit>& hits) const;
    // Puts sites in the order of the plain scan.
    static void Sort(std::vector<PFalsePrimingHit>& hits);
    // The plain comparison of every start; the reference for Find.
    std::vector<PFalsePrimingHit> FindByFullScan(const PPrimerTemplate& primerTemplate) const;

private:
    void FindLongRuns(const PPrimerTemplate& primerTemplate, bool reverse, std::vector<PFalsePrimingHit>& hits) const;
    void FindShortThreePrimeRuns(const PPrimerTemplate& primerTemplate, bool reverse,
                                 std::vector<PFalsePrimingHit>& hits) const;
    bool IsComparedStart(int start, int lastStart) const
    {
        return start >= 0 && start <= lastStart && start != ownPosition;
    }
    void ScanStart(std::string_view text, int start, std::vector<PFalsePrimingHit>& hits) const;
    void ScanEveryStart(const PPrimerTemplate& primerTemplate, std::vector<PFalsePrimingHit>& hits) const;

    std::string_view direct;
    std::string_view reverseComplement;
    int ownPosition;
    bool scanDirect;
    bool scanReverseComplement;
};
