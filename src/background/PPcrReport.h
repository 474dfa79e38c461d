#pragma once
// The printed report of an in-silico PCR run: the primers, the background files and the limits
// on the first page, then the product table, its title row on every page. Each page is worked
// out from its index alone, so a page drawn again is the same page.

#include "background/POffTargetLimits.h"

#include <cstddef>
#include <string>
#include <vector>

class PPcrReport {
public:
    struct Run {
        std::string forward;
        std::string reverse;
        std::vector<std::string> files;
        POffTargetLimits limits;
    };
    struct Page {
        bool heading = false;
        std::size_t firstRow = 0;
        std::size_t rowCount = 0;
    };

    PPcrReport(const Run& run, std::size_t products, std::size_t linesPerPage);

    // "No products.", "1 product.", "12 products."
    static std::string CountText(std::size_t products);
    // The lines above the table on the first page, the last of them the count.
    std::vector<std::string> Heading() const;
    std::size_t PageCount() const;
    Page PageAt(std::size_t index) const;

private:
    // The rows under the table's title row on a page that has the heading, and on one without.
    std::size_t RowsUnderHeading() const;
    std::size_t RowsOnLaterPages() const;

    Run itsRun;
    std::size_t itsProducts;
    std::size_t itsLinesPerPage;
};
