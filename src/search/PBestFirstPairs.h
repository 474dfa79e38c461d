#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PCPrimer;
class PPair;

// The pairs a search made, their primers analysed, handed out as the sorted pair list holds them:
// best rated first, among equals the one made first. Each is made, its cross dimers found, only
// when the order reaches it; the others are bounded by their primers' figures alone.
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

    std::vector<Prospect> itsProspects;
    Make itsMake;
    std::vector<std::unique_ptr<PPair>> itsMade;
    // The most each pair's rating can be; its rating once made.
    std::vector<int64_t> itsCeilings;
};
