#include "primer/PReportPages.h"

PReportPages::PReportPages(const std::vector<std::size_t>& blockRows, std::size_t rowsPerPage)
{
    std::size_t used = 0;
    for (std::size_t block = 0; block < blockRows.size(); ++block) {
        if (pages.empty() || (used + blockRows[block] > rowsPerPage && pages.back().blockCount > 0)) {
            pages.push_back(Page{block, 0});
            used = 0;
        }
        ++pages.back().blockCount;
        used += blockRows[block];
    }
}
