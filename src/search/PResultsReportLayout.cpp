#include "search/PResultsReportLayout.h"

#include <algorithm>

PResultsReportLayout::PResultsReportLayout(long pageHeight, long bodyTop, long topStep, long lineHeight, bool pairs,
                                           std::size_t workingLength, std::size_t itemCount)
    : lines((workingLength + kBasesPerLine - 1) / kBasesPerLine), items(itemCount)
{
    const long h = std::max(1L, lineHeight);
    // A line is placed while its top lies above the body's end, H - Y0; each takes 5h.
    const long body = pageHeight - 2 * bodyTop;
    linesPerPage = std::max(1L, (body + 5 * h - 1) / (5 * h));
    const long tableTop = bodyTop + topStep / 2 + 3 * h;
    const long rowStep = pairs ? 3 * h : std::max(1L, static_cast<long>(1.5 * static_cast<double>(h)));
    rowsPerPage = std::max(1L, (pageHeight - tableTop) / rowStep);
}

long PResultsReportLayout::SequencePageCount() const
{
    return static_cast<long>((lines + std::size_t(linesPerPage) - 1) / std::size_t(linesPerPage));
}

long PResultsReportLayout::TablePageCount() const
{
    // An empty list still prints a page with the page header.
    return std::max(1L, static_cast<long>((items + std::size_t(rowsPerPage) - 1) / std::size_t(rowsPerPage)));
}

long PResultsReportLayout::PageCount(Layout layout) const
{
    switch (layout) {
    case kTable: return TablePageCount();
    case kSequence: return std::max(1L, SequencePageCount());
    default: return SequencePageCount() + TablePageCount();
    }
}

PResultsReportLayout::Page PResultsReportLayout::PageAt(Layout layout, long index) const
{
    if (index < 0 || index >= PageCount(layout))
        return Page{};
    switch (layout) {
    case kTable: return TablePage(index);
    case kSequence: return SequencePage(index);
    default: return index < SequencePageCount() ? SequencePage(index) : TablePage(index - SequencePageCount());
    }
}

PResultsReportLayout::Page PResultsReportLayout::SequencePage(long index) const
{
    Page page;
    page.firstLine = std::size_t(index) * std::size_t(linesPerPage);
    page.lineCount = std::min(std::size_t(linesPerPage), lines - std::min(lines, page.firstLine));
    return page;
}

PResultsReportLayout::Page PResultsReportLayout::TablePage(long index) const
{
    Page page;
    page.table = true;
    page.firstItem = std::size_t(index) * std::size_t(rowsPerPage);
    page.itemCount = std::min(std::size_t(rowsPerPage), items - std::min(items, page.firstItem));
    return page;
}
