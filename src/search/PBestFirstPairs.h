#pragma once

#include "primer/AnalysisConditions.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PCPrimer;
class PPair;

// The pairs a search made, their primers analysed, handed out as the sorted pair list holds them:
// best rated first, among equals the one made first. Each is made, its cross dimers found, only
// when the order reaches it; the others are bounded by their primers' figures and, under the
// unified model, by the cheap ceiling of their cross dimer.
class PBestFirstPairs {
public:
    struct Prospect {
        PCPrimer* sense;
        PCPrimer* antisense;
    };
    using Make = std::function<PPair*(PCPrimer& sense, PCPrimer& antisense)>;

    // prospects: in the order the pairs were made.
    PBestFirstPairs(std::vector<Prospect> prospects, Make make);
    ~PBestFirstPairs();
    PBestFirstPairs(const PBestFirstPairs&) = delete;
    PBestFirstPairs& operator=(const PBestFirstPairs&) = delete;

    // The pairs in their order up to the count-th that takes answers true for, to the caller.
    std::vector<PPair*> Read(std::size_t count, const std::function<bool(const PPair&)>& takes);

private:
    bool RanksBelow(std::size_t one, std::size_t other) const;
    void Refine(std::size_t index);

    std::vector<Prospect> itsProspects;
    Make itsMake;
    AnalysisConditions itsConditions;
    std::vector<std::unique_ptr<PPair>> itsMade;
    std::vector<std::int8_t> itsStages;
    // The most each pair's rating can be; its rating once made.
    std::vector<int64_t> itsCeilings;
};
