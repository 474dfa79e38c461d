#pragma once
// Where the blocks of the alignment report fall: blocks of a line's columns, each with its
// consensus lines, a ruler between two rules and one line per row, placed down the pages. A
// block that does not fit in the rest of a page moves whole to the next one; a block taller than
// a page is cut into parts of as many rows as a page holds, each with its own consensus lines
// and ruler, so that every row is printed.

#include <cstddef>
#include <vector>

class PAlignmentReportLayout {
public:
    struct Block {
        std::size_t firstColumn;
        std::size_t firstRow;
        std::size_t rowCount;
        // The baseline of the block's first line.
        long top;
    };

    // `rows` rows, the longest `longest` columns long, `columnsPerLine` columns a block; the
    // page's height, the baseline of a page's first block and the line height in device units.
    PAlignmentReportLayout(std::size_t rows, std::size_t longest, std::size_t columnsPerLine, bool bothConsensus,
                           long pageHeight, long firstTop, long lineHeight);

    // The blocks of the page (from 0); none past the report's end.
    std::vector<Block> GetPage(std::size_t page) const;
    std::size_t GetPageCount() const { return pages.size(); }

private:
    std::size_t RowsPerPart() const;

    std::size_t rows;
    std::size_t columnsPerLine;
    long pageHeight;
    long firstTop;
    long lineHeight;
    std::vector<std::vector<Block>> pages;
};
