#pragma once

#include "primer/AnalysisConditions.h"
#include "search/PBestFirstPairs.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PBestFirstPrimers;
class PCPrimer;
class PPair;

// The pairs of the best sense primer when its partners alone make up the pairs searched for: the
// most partners, first in the order of the anti-sense primers, that pass the 3' test. Read as
// the sorted pair list holds them, best rated first, among equals in the order made. A partner is
// analysed only when the order of pairs reaches it: whether it is among the partners kept is
// told by how many others may rank before it, which their ceilings bound.
class PBestFirstPartners {
public:
    // Whether the two primers' 3' ends pair, by their letters 5' to 3'.
    using EndsPair = std::function<bool(std::string_view sense, std::string_view antisense)>;

    // candidates: the places among antisense of the anti-sense primers that fit sense's product.
    PBestFirstPartners(PCPrimer& sense, PBestFirstPrimers& antisense, std::vector<std::size_t> candidates,
                       EndsPair endsPair, PBestFirstPairs::Make make, std::size_t most);
    ~PBestFirstPartners();
    PBestFirstPartners(const PBestFirstPartners&) = delete;
    PBestFirstPartners& operator=(const PBestFirstPartners&) = delete;

    // The pairs in their order up to the count-th that takes answers true for, to the caller; none
    // where fewer than the most partners pass: the next sense primers' pairs are made then too,
    // and the pairs must be made in order.
    std::optional<std::vector<PPair*>> Read(std::size_t count, const std::function<bool(const PPair&)>& takes);

private:
    // What is known of a candidate's pair.
    struct Prospect {
        std::size_t place = 0;
        int64_t ceiling = 0;
        std::int8_t stage = 0;
        // Whether the 3' test has passed; tested once the partner is admitted.
        std::optional<bool> passes;
        std::unique_ptr<PPair> made;
    };

    // Whether at least the most candidates are admitted and pass the 3' test.
    bool EnoughPass();
    bool Passes(Prospect& prospect);
    bool RanksBelow(const Prospect& one, const Prospect& other) const;
    // Takes the prospect one stage on; false where it is dropped.
    bool Refine(Prospect& prospect);
    // Whether the pair is among those kept; none where the ceilings cannot tell.
    std::optional<bool> Kept(const Prospect& prospect) const;
    int64_t PartnerCeiling(const Prospect& prospect);
    // Takes one candidate that may rank before the prospect's partner a stage on; false where none
    // is left unknown.
    bool StepBefore(const Prospect& prospect);

    PCPrimer& itsSense;
    PBestFirstPrimers& itsAntisense;
    std::vector<Prospect> itsProspects;
    EndsPair itsEndsPair;
    PBestFirstPairs::Make itsMake;
    std::size_t itsMost;
    AnalysisConditions itsConditions;
    std::string itsSenseLetters;
};
