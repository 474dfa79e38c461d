#pragma once
// Where the printed enzyme or motif analysis puts its content, page by page, from the page
// metrics alone: the sequence in lines of 100 bases with their site labels, the table of the
// items found, and the columns of the items not found. Every page of content is laid out; the
// report has as many pages as its content needs.

#include <cstddef>
#include <vector>

class PAnalysisReportLayout {
public:
    static constexpr std::size_t basesPerLine = 100;
    static constexpr long blankBlockLines = 5;
    // A block's ruler, letters and gaps besides its label levels.
    static constexpr long blockFrameLines = 7;
    static constexpr std::size_t nonCutterColumns = 3;

    struct SequenceBlock {
        std::size_t line = 0;
        long top = 0;
        // The highest label level drawn; lower than the line's own when the block was shortened.
        long levels = 0;
        bool shortened = false;
    };
    // `lineLevels` holds the highest label level of each line of 100 bases (0 without labels).
    // Blocks start at `top` and end before `bottom`; a line whose labels need more than a
    // page keeps the levels that fit.
    static std::vector<std::vector<SequenceBlock>> SequencePages(const std::vector<long>& lineLevels, long top,
                                                                 long bottom, long lineHeight);

    struct TableRows {
        std::size_t item = 0;
        // The first row line on the page, counted from 0 under the header.
        long firstRow = 0;
        long rows = 1;
    };
    // Each item takes one row line for every `perRow` positions (at least one); an item that
    // does not fit in what is left of a page of `rowsPerPage` lines starts the next page.
    static std::vector<std::vector<TableRows>> TablePages(const std::vector<std::size_t>& positionCounts,
                                                          std::size_t perRow, long rowsPerPage);

    // The number of pages that `entries` names fill in three columns of `perColumn` names.
    static std::size_t NonCutterPages(std::size_t entries, std::size_t perColumn);
};
