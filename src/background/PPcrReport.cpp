/*
 * Splits the product rows over pages by arithmetic on the product count and the lines a page
 * holds. The heading takes lines from the first page, so it has its own row count. PageCount and
 * PageAt must use the same two counts, or rows would be lost or repeated.
 */
#include "background/PPcrReport.h"

#include <algorithm>

PPcrReport::PPcrReport(const Run& run, std::size_t products, std::size_t linesPerPage)
    : itsRun(run), itsProducts(products), itsLinesPerPage(std::max<std::size_t>(linesPerPage, 1))
{
}

std::string PPcrReport::CountText(std::size_t products)
{
    if (products == 0)
        return "No products.";
    return std::to_string(products) + (products == 1 ? " product." : " products.");
}

std::vector<std::string> PPcrReport::Heading() const
{
    std::vector<std::string> lines{"Forward primer: 5'-" + itsRun.forward + "-3'",
                                   "Reverse primer: 5'-" + itsRun.reverse + "-3'"};
    for (std::size_t file = 0; file < itsRun.files.size(); ++file)
        lines.push_back((file == 0 ? "Background: " : "            ") + itsRun.files[file]);
    lines.push_back("Products up to " + std::to_string(itsRun.limits.maxProductLength) + " bases, at most " +
                    std::to_string(itsRun.limits.maxMismatches) + " mismatches a primer, the last " +
                    std::to_string(itsRun.limits.threePrimeExact) + " 3' bases exact.");
    lines.push_back(CountText(itsProducts));
    return lines;
}

// A blank line parts the heading from the table; the title row takes one line on every page.
std::size_t PPcrReport::RowsUnderHeading() const
{
    // One background file makes 5 heading lines, so a page of 50 has 43 rows left. Comparing first
    // keeps the unsigned difference from wrapping.
    const std::size_t used = Heading().size() + 2;
    return itsLinesPerPage > used ? itsLinesPerPage - used : 0;
}

std::size_t PPcrReport::RowsOnLaterPages() const
{
    // At least 1, since PageCount divides by it.
    return std::max<std::size_t>(itsLinesPerPage - 1, 1);
}

std::size_t PPcrReport::PageCount() const
{
    const std::size_t first = std::min(itsProducts, RowsUnderHeading());
    const std::size_t rest = itsProducts - first;
    // Rounds up: 100 products at 43 rows, then 49 a page, leave 57 and make 3 pages. No products
    // still make 1.
    return 1 + (rest + RowsOnLaterPages() - 1) / RowsOnLaterPages();
}

PPcrReport::Page PPcrReport::PageAt(std::size_t index) const
{
    Page page;
    const std::size_t first = std::min(itsProducts, RowsUnderHeading());
    if (index == 0) {
        page.heading = true;
        page.rowCount = first;
        return page;
    }
    // Past the last page firstRow could exceed itsProducts and the subtraction below wrap.
    if (index >= PageCount())
        return page;
    page.firstRow = first + (index - 1) * RowsOnLaterPages();
    page.rowCount = std::min(RowsOnLaterPages(), itsProducts - page.firstRow);
    return page;
}
