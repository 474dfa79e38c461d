#pragma once
// The printed report of a panel: on the first page the heading (the reference, the criteria,
// the model, the coverage and the worst dimers) and the map in strips, then the table of
// primers and gaps, its title row on every page. Each page is worked out from its index alone,
// so a page drawn again is the same page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PTileDesign;

class PTileReport {
public:
    // A strip of the printed map holds about this many amplicons.
    static constexpr std::size_t kAmpliconsPerStrip = 25;

    struct Page {
        bool heading = false;
        std::size_t firstRow = 0;
        std::size_t rowCount = 0;
    };
    struct Stretch {
        int32_t first;
        int32_t end;
    };

    // The criteria of the design's request, a few to a line, as the window labels them.
    static std::vector<std::string> CriteriaLines(const PTileDesign& design);
    // The strips of the printed map, at least one and at most `most`: equal stretches that
    // cover the reference end to end.
    static std::vector<Stretch> Strips(const PTileDesign& design, std::size_t most);

    // headingLines: the lines the heading and the map take on the first page.
    PTileReport(std::size_t headingLines, std::size_t rows, std::size_t linesPerPage);

    std::size_t PageCount() const;
    Page PageAt(std::size_t index) const;

private:
    // The rows under the table's title row on the first page, and on each later one.
    std::size_t RowsOnFirstPage() const;
    std::size_t RowsOnLaterPages() const;

    std::size_t itsHeadingLines;
    std::size_t itsRows;
    std::size_t itsLinesPerPage;
};
