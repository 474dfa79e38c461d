#pragma once
// Where the rows of the printed primer list fall: each row takes as many lines as its text
// needs at the page's characters per line, and a page holds a fixed number of lines. A row
// that does not fit on the rest of a page starts the next one; a row longer than a whole page
// goes on over as many pages as it needs, so every row is printed whatever the page size.

#include <cstddef>
#include <string>
#include <vector>

class PCPrimer;

class PDatabaseReportLayout {
public:
    // The lines of one row that a page shows.
    struct Piece {
        std::size_t row;
        std::size_t firstLine;
        std::size_t lineCount;
    };

    // Pages of fewer than one line, or lines of fewer than one character, count as one.
    PDatabaseReportLayout(const std::vector<std::size_t>& textLengths, long linesPerPage, long charactersPerLine);

    // At least one page, even without rows.
    std::size_t GetPageCount() const { return pages.size(); }
    const std::vector<Piece>& GetPage(std::size_t page) const;
    std::size_t GetCharactersPerLine() const { return charactersPerLine; }
    std::size_t LinesOf(std::size_t textLength) const;

    // "5' " + letters + " 3'" for a sense primer, "3' " + letters 3' to 5' + " 5'" otherwise.
    static std::string RowText(const PCPrimer& primer);

private:
    std::vector<std::vector<Piece>> pages;
    std::size_t charactersPerLine;
};
