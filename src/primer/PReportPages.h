#pragma once

#include <cstddef>
#include <vector>

// Splits a report's blocks of lines into pages without breaking a block: a page takes whole
// blocks while their rows fit; a block taller than a page gets a page of its own.
class PReportPages {
public:
    struct Page {
        std::size_t firstBlock = 0;
        std::size_t blockCount = 0;
    };

    PReportPages(const std::vector<std::size_t>& blockRows, std::size_t rowsPerPage);

    std::size_t GetPageCount() const { return pages.size(); }
    // An index beyond the last page gives an empty page.
    Page GetPage(std::size_t index) const { return index < pages.size() ? pages[index] : Page{}; }

private:
    std::vector<Page> pages;
};
