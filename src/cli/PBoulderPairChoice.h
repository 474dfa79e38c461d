#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class PBoulderRequest;
class PCPrimer;
class PPair;
class PSearchResults;
class RWSortedVector;

// The pairs of a search that a record returns, in the search's order: both primers within the
// record's limits, a product of one of its sizes and, where the record picks a probe with each
// pair, the best-rated probe that lies between the two primers; and what became of every
// combination of the primers kept, for the pipelines' pair explanation.
class PBoulderPairChoice {
public:
    // accepts: whether the record's limits keep a primer.
    PBoulderPairChoice(const PBoulderRequest& request, std::function<bool(const PCPrimer&)> accepts);

    // Whether the record's limits keep the pair's primers, as accepts judges them, and its product size.
    static bool Keeps(const PBoulderRequest& request, const PPair& pair,
                      const std::function<bool(const PCPrimer&)>& accepts);
    // probes: the probe search's list, best first; null when no probe is picked with a pair.
    void Choose(const PSearchResults& results, const RWSortedVector* probes);
    const std::vector<const PPair*>& Pairs() const { return itsPairs; }
    // One for each pair, or none without probes.
    const std::vector<const PCPrimer*>& Probes() const { return itsProbes; }
    // "considered N, unacceptable product size N, not paired N[, no internal oligo N], ok N".
    std::string Explain(const PSearchResults& results) const;

private:
    struct Counts {
        int64_t considered = 0;
        int64_t productSize = 0;
        int64_t notPaired = 0;
        int64_t noProbe = 0;
        int64_t ok = 0;
    };

    bool Accepted(const PCPrimer& primer) const;
    std::vector<const PCPrimer*> AcceptedOf(const RWSortedVector* list) const;
    const PCPrimer* ProbeBetween(const PCPrimer& left, const PCPrimer& right) const;
    Counts Count(const PSearchResults& results) const;

    const PBoulderRequest& itsRequest;
    std::function<bool(const PCPrimer&)> itsAccepts;
    mutable std::unordered_map<const PCPrimer*, bool> itsAccepted;
    bool itsWithProbes = false;
    std::vector<const PCPrimer*> itsProbeList;
    std::vector<const PPair*> itsPairs;
    std::vector<const PCPrimer*> itsProbes;
};
