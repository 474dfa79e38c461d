#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sites of one enzyme or motif found by a site search. It holds its own copies of the
// name and site, so it stays valid when the lists are edited or replaced.
struct PEnzymeSites {
    std::string itemName;
    std::string itemSite;
    // 0-based positions in the whole sequence, ascending: an enzyme's cut (the first base
    // after it), a motif's first base.
    std::vector<std::int32_t> positions;

    bool operator==(const PEnzymeSites&) const = default;
};
