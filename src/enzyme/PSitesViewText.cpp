#include "enzyme/PSitesViewText.h"

#include "common/PSeqNumbering.h"

#include <algorithm>

std::vector<PEnzymeSites3> PSitesViewText::BuildRows(const std::vector<PEnzymeSites>& hits, long firstBaseNumber)
{
    std::vector<PEnzymeSites3> rows;
    long number = 0;
    for (const PEnzymeSites& hit : hits) {
        ++number;
        for (std::size_t first = 0; first < hit.positions.size(); first += positionsPerRow) {
            PEnzymeSites3 row;
            if (first == 0) {
                row.number = std::to_string(number);
                row.itemName = " " + hit.itemName;
                row.itemSite = " " + hit.itemSite;
                row.count = " " + std::to_string(hit.positions.size());
            }
            row.positionText = PositionText(hit.positions, first, firstBaseNumber);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// Positions end in ", " but for the item's last, which ends its list.
std::string PSitesViewText::PositionText(const std::vector<std::int32_t>& positions, std::size_t first,
                                         long firstBaseNumber)
{
    const std::size_t end = std::min(positions.size(), first + positionsPerRow);
    std::string text;
    for (std::size_t i = first; i < end; ++i) {
        text += std::to_string(PSeqNumbering::NumberOf(firstBaseNumber, positions[i]));
        if (i + 1 < positions.size())
            text += ", ";
    }
    return text;
}

std::string PSitesViewText::NotFoundText(PEnzymeList::Kind kind, const std::vector<std::string>& names)
{
    const bool enzymes = kind == PEnzymeList::enzymes;
    if (names.empty())
        return enzymes ? "There are no non-cutters." : "All selected motifs are present.";
    std::string text = enzymes ? "Enzymes which do NOT cut the sequence:\n" : "Motifs NOT present in the sequence:\n";
    int number = 0;
    for (const std::string& name : names)
        text += "  " + std::to_string(++number) + ". " + name + "\n";
    return text;
}

long PSitesViewText::RulerStep(long sequenceLength)
{
    return 25 * ((sequenceLength / 6) / 25 + 1);
}
