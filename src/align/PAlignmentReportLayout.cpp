#include "align/PAlignmentReportLayout.h"

#include <algorithm>

PAlignmentReportLayout::PAlignmentReportLayout(std::size_t rows, std::size_t longest, std::size_t columnsPerLine,
                                               bool bothConsensus, long pageHeight, long firstTop, long lineHeight)
    : rows(rows), columnsPerLine(std::max<std::size_t>(columnsPerLine, 1)), pageHeight(pageHeight),
      firstTop(firstTop), lineHeight(std::max(lineHeight, 1L))
{
    pages.emplace_back();
    const std::size_t perPart = RowsPerPart();
    long y = firstTop;
    for (std::size_t column = 0; column < longest; column += this->columnsPerLine) {
        std::size_t firstRow = 0;
        do {
            const std::size_t count = std::min(perPart, rows - firstRow);
            const long height = static_cast<long>(count + 4) * this->lineHeight;
            // A part that does not fit goes to the next page, unless the page is still empty.
            if (height + y >= pageHeight - firstTop && !pages.back().empty()) {
                pages.emplace_back();
                y = firstTop;
            }
            pages.back().push_back({column, firstRow, count, y});
            y += static_cast<long>(count + (bothConsensus ? 5 : 4)) * this->lineHeight;
            firstRow += count;
        } while (firstRow < rows);
    }
}

// As many rows as fit on an empty page with the consensus lines and the ruler; at least one.
std::size_t PAlignmentReportLayout::RowsPerPart() const
{
    std::size_t count = std::max<std::size_t>(rows, 1);
    while (count > 1 && static_cast<long>(count + 4) * lineHeight + firstTop >= pageHeight - firstTop)
        --count;
    return count;
}

std::vector<PAlignmentReportLayout::Block> PAlignmentReportLayout::GetPage(std::size_t page) const
{
    return page < pages.size() ? pages[page] : std::vector<Block>{};
}
