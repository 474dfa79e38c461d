#pragma once

#include "search/PSearchCriteria.h"
#include "store/PPreferences.h"

#include <optional>
#include <string>
#include <vector>

class PCPrimer;

// One Boulder-IO record as the search takes it: what to look for, where, under which conditions,
// and the limits the engine has no criterion for, which every primer and pair returned is held to.
// Places are 0-based on the template.
class PBoulderRequest {
public:
    // A search, or the analysis of the primers the record gives.
    enum class Task { kSearch, kCheck };
    struct Span {
        int start = 0;
        int length = 0;
        int End() const { return start + length; }
    };

    Task task = Task::kSearch;
    std::string id;
    std::string letters;
    PSearchCriteria criteria;
    PPreferences preferences;
    int firstBaseIndex = 0;
    Span included;
    std::vector<Span> targets;
    std::vector<Span> excluded;
    std::vector<std::pair<int, int>> productSizes;
    std::optional<std::string> leftPrimer;
    std::optional<std::string> rightPrimer;
    // Where the given primers lie on the template: the first base of each; -1 where it is not.
    int leftPlace = -1;
    int rightPlace = -1;
    // The limits of one kind of oligo: the primers' (PRIMER_ tags) or the internal oligos'
    // (PRIMER_INTERNAL_ tags).
    struct OligoLimits {
        int minSize = 18;
        int maxSize = 27;
        double minTm = 57;
        double maxTm = 63;
        double minGc = 20;
        double maxGc = 80;
        int maxPolyX = 5;
    };

    std::string taskName = "generic";
    OligoLimits primerLimits;
    OligoLimits probeLimits;
    int gcClamp = 0;
    double maxEndStability = 100;
    int numReturn = 5;
    // 0 Schildkraut, 1 SantaLucia (1998), 2 Owczarzy.
    int saltCorrections = 1;
    bool thermodynamicAlignment = true;
    bool explain = false;
    bool relaxation = false;
    // False when no oligo can keep the record's limits: nothing is returned.
    bool searchable = true;
    // A pair search that also picks a probe inside each product: the probes' search.
    std::optional<PSearchCriteria> probeCriteria;
    std::vector<std::string> warnings;
    std::string error;

    bool IsPairSearch() const
    {
        return criteria.searchType == PSearchCriteria::kPairs ||
               criteria.searchType == PSearchCriteria::kCompatibleWithSense ||
               criteria.searchType == PSearchCriteria::kCompatibleWithAntisense;
    }
    bool IsProbeSearch() const { return criteria.searchFor == PSearchCriteria::kHybridizationProbes; }

    // The sense range and the anti-sense range the search is given (first, last base).
    std::pair<int, int> LeftRange() const;
    std::pair<int, int> RightRange() const;
    std::pair<int, int> ProductSpan() const;

    // The limits the oligos the main search returns are held to.
    const OligoLimits& SearchedLimits() const { return IsProbeSearch() ? probeLimits : primerLimits; }

    // The figures are those written: Tm, GC%, 3' end stability.
    bool AcceptsPrimer(const PCPrimer& primer, double endStability) const;
    // An internal oligo: no clamp, no limit on its 3' end.
    bool AcceptsProbe(const PCPrimer& probe) const;
    bool AcceptsProductSize(int size) const;

private:
    bool AcceptsOligo(const PCPrimer& oligo, const OligoLimits& limits) const;
    bool AvoidsExcluded(const PCPrimer& primer) const;
    static bool HasRunOver(const std::string& letters, int maxPolyX);
    bool HasClamp(const std::string& letters) const;
};
