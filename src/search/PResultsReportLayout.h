#pragma once

#include <cstddef>

// Which part of the printed search results each page holds. The table layout prints table
// pages, the sequence layout the working sequence in lines of 100 bases, and both prints the
// sequence pages and then the table pages. Every page is worked out from its index alone, so a
// page drawn again is the same page, and the report has as many pages as its content needs.
class PResultsReportLayout {
public:
    enum Layout { kTable, kSequence, kBoth };
    static constexpr std::size_t kBasesPerLine = 100;

    struct Page {
        std::size_t firstLine = 0;
        std::size_t lineCount = 0;
        bool table = false;
        std::size_t firstItem = 0;
        std::size_t itemCount = 0;
    };

    // Page height H, body top Y0, the top margin step T and the line height h, in printer dots;
    // a pair takes two table rows.
    PResultsReportLayout(long pageHeight, long bodyTop, long topStep, long lineHeight, bool pairs,
                         std::size_t workingLength, std::size_t items);

    long GetLinesPerPage() const { return linesPerPage; }
    long GetRowsPerPage() const { return rowsPerPage; }
    long SequencePageCount() const;
    long TablePageCount() const;
    long PageCount(Layout layout) const;
    Page PageAt(Layout layout, long index) const;

private:
    Page SequencePage(long index) const;
    Page TablePage(long index) const;

    long linesPerPage;
    long rowsPerPage;
    std::size_t lines;
    std::size_t items;
};
