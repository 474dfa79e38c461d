#include "enzyme/ArrangeSiteLabels.h"

#include <algorithm>
#include <utility>

namespace {

std::vector<PEnzymeSites2> UnplacedLabels(const std::vector<PEnzymeSites>& hits)
{
    std::vector<PEnzymeSites2> labels;
    for (const PEnzymeSites& hit : hits)
        for (std::int32_t position : hit.positions)
            labels.emplace_back(hit.itemName, static_cast<unsigned long>(position));
    std::stable_sort(labels.begin(), labels.end(),
                     [](const PEnzymeSites2& a, const PEnzymeSites2& b) { return a.compareTo(b) < 0; });
    return labels;
}

// The last cell a label's name covers, with one cell of gap; on a printed map not past the
// end of the label's line.
unsigned long SpanEnd(unsigned long position, unsigned long nameWidth, std::int32_t lineWidth)
{
    if (lineWidth > 0) {
        const auto width = static_cast<unsigned long>(lineWidth);
        const unsigned long lineEnd = (position / width + 1) * width;
        if (position + nameWidth + 1 > lineEnd)
            return lineEnd - 1;
    }
    return position + nameWidth;
}

} // namespace

std::vector<PEnzymeSites2> ArrangeSiteLabels(const std::vector<PEnzymeSites>& hits, std::int32_t lineWidth)
{
    std::vector<PEnzymeSites2> labels = UnplacedLabels(hits);
    // The highest level given at each position placed so far, the lowest position last. A
    // span reaches only the few positions right of its own, so no table of the whole
    // sequence is needed and no name, however long, reaches past what is kept.
    std::vector<std::pair<unsigned long, long>> placed;
    for (auto group = labels.begin(); group != labels.end();) {
        const unsigned long position = group->GetPosition();
        const auto next = std::find_if(group, labels.end(),
                                       [position](const PEnzymeSites2& label) { return label.GetPosition() != position; });
        std::size_t nameWidth = 0;
        for (auto label = group; label != next; ++label)
            nameWidth = std::max(nameWidth, label->GetName().size());
        const unsigned long spanEnd = SpanEnd(position, nameWidth, lineWidth);
        long level = 0;
        for (auto cell = placed.rbegin(); cell != placed.rend() && cell->first <= spanEnd; ++cell)
            level = std::max(level, cell->second);
        for (; group != next; ++group)
            group->SetLevel(++level);
        placed.emplace_back(position, level);
    }
    return labels;
}
