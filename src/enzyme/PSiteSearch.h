#pragma once

#include "enzyme/PEnzymeList.h"
#include "enzyme/PEnzymeSites.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PSiteSearchProgress;
class RWCollection;

// Where the enzymes or motifs of a list occur in a DNA text, on the strand given (neither the
// text nor the sites are complemented or reversed). Every occurrence counts, overlapping ones
// included, up to maxPositions an item from the left.
class PSiteSearch {
public:
    static constexpr std::size_t maxPositions = 50;
    // A longer text is searched under a progress window that can cancel it.
    static constexpr std::size_t quickTextLength = 400;

    struct Outcome {
        // False when the user cancelled; the result is then to be dropped.
        bool complete = true;
        // Some item had more than maxPositions sites and no site limit was asked for.
        bool capped = false;
    };
    struct Result {
        // One record for each item that occurs, in the order of the items.
        std::vector<PEnzymeSites> hits;
        // The names of the items that do not occur, in their order.
        std::vector<std::string> absent;
        Outcome outcome;
    };

    static bool ShowsProgress(std::size_t textLength, bool showProgress, std::size_t itemCount);

    // `items` are PEnzyme records. Positions count from `offset`, the 0-based index of the
    // text's first base in the whole sequence: an enzyme's is its cut, after as many letters as
    // stand before the '^' (`cutFromStart`) or as follow it; a motif's is its first base. With
    // `maxSites` above 0 an item found more often is in neither list. With a progress, a cancel
    // stops the search between groups of items.
    static Result Run(const RWCollection& items, std::string_view text, std::int32_t offset, PEnzymeList::Kind kind,
                      std::int32_t maxSites, bool cutFromStart, PSiteSearchProgress* progress);
};
