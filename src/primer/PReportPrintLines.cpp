#include "primer/PReportPrintLines.h"

#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"

#include <algorithm>

namespace {

constexpr const char* kDeltaLine = "D";
constexpr const char* kDelta = "\xCE\x94";
constexpr const char* kCornerMarkers[] = {"HairPinTop", "Hairpinbottom"};

std::string LineAt(const RWOrdered& lines, std::size_t index)
{
    return static_cast<const RWCollectableString*>(lines.at(index))->str();
}

bool IsCornerMarker(const std::string& line)
{
    return std::find(std::begin(kCornerMarkers), std::end(kCornerMarkers), line) != std::end(kCornerMarkers);
}

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(' ') == std::string::npos;
}

std::size_t EntryCount(const RWSortedVector* list)
{
    return list ? std::min(list->entries(), PReportPrintLines::kMaxEntries) : 0;
}

void Number(PReportPrintLines::Block& block, std::size_t index)
{
    if (!block.empty())
        block.front() = std::to_string(index + 1) + ". " + block.front();
}

}  // namespace

PReportPrintLines::Block PReportPrintLines::Render(const RWOrdered& lines)
{
    Block block;
    for (std::size_t i = 0; i < lines.entries(); ++i) {
        const std::string line = LineAt(lines, i);
        if (line == kDeltaLine && i + 1 < lines.entries())
            block.push_back(kDelta + LineAt(lines, ++i));
        else if (!IsCornerMarker(line) && !IsBlank(line))
            block.push_back(line);
    }
    return block;
}

std::vector<PReportPrintLines::Block> PReportPrintLines::StructureBlocks(PCPrimer& primer, int kind,
                                                                           const PPair* currentPair,
                                                                           int firstBaseNumber)
{
    const std::size_t count = EntryCount(primer.GetStructures(kind));
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i) {
        RWOrdered lines;
        primer.GetStructureLines(lines, kind, int(i), currentPair, firstBaseNumber);
        blocks.push_back(Render(lines));
        lines.clearAndDestroy();
        if (count > 0)
            Number(blocks.back(), i);
    }
    return blocks;
}

std::vector<PReportPrintLines::Block> PReportPrintLines::CrossDimerBlocks(const PPair& pair,
                                                                            const RWSortedVector* list)
{
    const RWSortedVector* dimers = list ? list : pair.GetCrossDimers();
    std::vector<Block> blocks;
    const std::size_t count = std::max<std::size_t>(EntryCount(dimers), 1);
    for (std::size_t i = 0; i < count; ++i) {
        RWOrdered lines;
        pair.GetCrossDimerLines(lines, dimers, i);
        blocks.push_back(Render(lines));
        lines.clearAndDestroy();
        if (EntryCount(dimers) > 0)
            Number(blocks.back(), i);
    }
    return blocks;
}
