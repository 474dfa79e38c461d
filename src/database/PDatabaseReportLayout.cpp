#include "database/PDatabaseReportLayout.h"

#include "primer/PCPrimer.h"

#include <algorithm>

PDatabaseReportLayout::PDatabaseReportLayout(const std::vector<std::size_t>& textLengths, long linesPerPage,
                                             long charactersPerLineGiven)
    : charactersPerLine(static_cast<std::size_t>(std::max(1L, charactersPerLineGiven)))
{
    const auto pageLines = static_cast<std::size_t>(std::max(1L, linesPerPage));
    pages.emplace_back();
    std::size_t used = 0;
    for (std::size_t row = 0; row < textLengths.size(); ++row) {
        std::size_t left = LinesOf(textLengths[row]);
        std::size_t firstLine = 0;
        if (used > 0 && used + left > pageLines) {
            pages.emplace_back();
            used = 0;
        }
        while (left > 0) {
            if (used == pageLines) {
                pages.emplace_back();
                used = 0;
            }
            const std::size_t taken = std::min(left, pageLines - used);
            pages.back().push_back({row, firstLine, taken});
            used += taken;
            firstLine += taken;
            left -= taken;
        }
    }
}

const std::vector<PDatabaseReportLayout::Piece>& PDatabaseReportLayout::GetPage(std::size_t page) const
{
    return pages.at(std::min(page, pages.size() - 1));
}

std::size_t PDatabaseReportLayout::LinesOf(std::size_t textLength) const
{
    return std::max<std::size_t>(1, (textLength + charactersPerLine - 1) / charactersPerLine);
}

std::string PDatabaseReportLayout::RowText(const PCPrimer& primer)
{
    if (primer.GetStrand())
        return "5' " + primer.GetSequence().str() + " 3'";
    return "3' " + primer.GetSequence3to5().str() + " 5'";
}
