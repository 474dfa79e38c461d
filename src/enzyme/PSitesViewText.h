#pragma once

#include "enzyme/PEnzymeList.h"
#include "enzyme/PEnzymeSites.h"
#include "enzyme/PEnzymeSites3.h"

#include <string>
#include <vector>

// What the sites window shows, worked out from a search result without a window.
class PSitesViewText {
public:
    static constexpr std::size_t positionsPerRow = 5;

    // The table's rows, items numbered from 1, positions in the user's numbering (no base 0).
    static std::vector<PEnzymeSites3> BuildRows(const std::vector<PEnzymeSites>& hits, long firstBaseNumber);
    // The view of the items that were not found.
    static std::string NotFoundText(PEnzymeList::Kind kind, const std::vector<std::string>& names);
    // The bases between two labelled ticks of the whole-sequence ruler; six steps cover the
    // sequence.
    static long RulerStep(long sequenceLength);

private:
    static std::string PositionText(const std::vector<std::int32_t>& positions, std::size_t first,
                                    long firstBaseNumber);
};
