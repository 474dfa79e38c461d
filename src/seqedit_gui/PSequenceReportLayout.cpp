#include "seqedit_gui/PSequenceReportLayout.h"

#include <algorithm>

PSequenceReportLayout::PSequenceReportLayout(std::size_t headerLines, std::size_t sequenceLines, int rowsPerLine,
                                             long usableHeight, long rowHeight)
    : headerLines(headerLines), sequenceLines(sequenceLines), rowsPerLine(std::max(1, rowsPerLine)),
      usableHeight(usableHeight), rowHeight(std::max(1L, rowHeight))
{
}

std::size_t PSequenceReportLayout::RowsPerPage() const
{
    return static_cast<std::size_t>(std::max(1L, usableHeight / rowHeight));
}

// Every page holds something: a page too small for one whole line still takes one.
PSequenceReportLayout::Page PSequenceReportLayout::NextPage(const Page& previous) const
{
    Page page;
    page.firstHeader = previous.firstHeader + previous.headerCount;
    page.firstLine = previous.firstLine + previous.lineCount;
    page.headerCount = std::min(headerLines - page.firstHeader, RowsPerPage());
    const long room = usableHeight - static_cast<long>(page.headerCount) * rowHeight;
    auto fitting = static_cast<std::size_t>(std::max(0L, room / (rowsPerLine * rowHeight)));
    if (page.headerCount == 0)
        fitting = std::max<std::size_t>(1, fitting);
    page.lineCount = std::min(sequenceLines - page.firstLine, fitting);
    return page;
}

PSequenceReportLayout::Page PSequenceReportLayout::GetPage(std::size_t number) const
{
    Page page = NextPage(Page{});
    for (std::size_t index = 0; index < number; ++index)
        page = NextPage(page);
    return page;
}

std::size_t PSequenceReportLayout::GetPageCount() const
{
    std::size_t count = 1;
    for (Page page = NextPage(Page{});
         page.firstHeader + page.headerCount < headerLines || page.firstLine + page.lineCount < sequenceLines;
         page = NextPage(page))
        ++count;
    return count;
}
