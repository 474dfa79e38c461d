#include "enzyme/PAnalysisReportLayout.h"

#include <algorithm>

namespace {

long RowLines(std::size_t positions, std::size_t perRow)
{
    const std::size_t row = std::max<std::size_t>(1, perRow);
    return static_cast<long>(std::max<std::size_t>(1, (positions + row - 1) / row));
}

} // namespace

std::vector<std::vector<PAnalysisReportLayout::SequenceBlock>>
PAnalysisReportLayout::SequencePages(const std::vector<long>& lineLevels, long top, long bottom, long lineHeight)
{
    std::vector<std::vector<SequenceBlock>> pages(1);
    const long h = std::max(1L, lineHeight);
    long y = top;
    for (std::size_t line = 0; line < lineLevels.size();) {
        const long levels = lineLevels[line];
        long height = (levels + blockFrameLines) * h;
        SequenceBlock block{line, y, levels, false};
        if (y == top && y + height >= bottom) {
            // Not even a page of its own holds the labels: keep the levels that fit.
            const long fitting = (bottom - top) / h;
            block.levels = std::max(0L, std::min(levels, fitting - blockFrameLines - 1));
            block.shortened = block.levels < levels;
            height = std::max(1L, fitting - blockFrameLines + blankBlockLines) * h;
        } else if (y + height >= bottom) {
            pages.emplace_back();
            y = top;
            continue;
        }
        pages.back().push_back(block);
        y += block.shortened || levels > 0 ? height : blankBlockLines * h;
        ++line;
    }
    return pages;
}

std::vector<std::vector<PAnalysisReportLayout::TableRows>>
PAnalysisReportLayout::TablePages(const std::vector<std::size_t>& positionCounts, std::size_t perRow,
                                  long rowsPerPage)
{
    std::vector<std::vector<TableRows>> pages(1);
    long used = 0;
    for (std::size_t item = 0; item < positionCounts.size(); ++item) {
        const long rows = RowLines(positionCounts[item], perRow);
        // An item longer than a page starts one of its own and is cut at its end.
        if (used > 0 && used + rows > rowsPerPage) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back({item, used, rows});
        used += rows;
    }
    return pages;
}

std::size_t PAnalysisReportLayout::NonCutterPages(std::size_t entries, std::size_t perColumn)
{
    const std::size_t perPage = nonCutterColumns * std::max<std::size_t>(1, perColumn);
    return std::max<std::size_t>(1, (entries + perPage - 1) / perPage);
}
