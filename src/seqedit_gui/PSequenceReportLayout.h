#pragma once
// How the Sequence Report's lines fall on its pages: the header lines first, one row each, then
// the numbered sequence lines of one to three rows each, as many as fit the page's usable height.
#include <cstddef>

class PSequenceReportLayout {
public:
    struct Page {
        std::size_t firstHeader = 0;
        std::size_t headerCount = 0;
        std::size_t firstLine = 0;
        std::size_t lineCount = 0;
    };

    PSequenceReportLayout(std::size_t headerLines, std::size_t sequenceLines, int rowsPerLine, long usableHeight,
                          long rowHeight);

    // The page (from 0); a page past the report's end is empty.
    Page GetPage(std::size_t page) const;
    std::size_t GetPageCount() const;

private:
    std::size_t RowsPerPage() const;
    Page NextPage(const Page& previous) const;

    std::size_t headerLines;
    std::size_t sequenceLines;
    long rowsPerLine;
    long usableHeight;
    long rowHeight;
};
