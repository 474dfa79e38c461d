#pragma once

#include <string>

// One row of the sites table: an item's first row holds its number, name, site and count;
// every row holds up to five positions in the user's numbering.
struct PEnzymeSites3 {
    std::string number;
    std::string itemName;
    std::string itemSite;
    std::string count;
    std::string positionText;

    bool operator==(const PEnzymeSites3&) const = default;
};
