// The table a reader trusts on a printed page: its lowest rule runs under every word of the
// table, and each of its column lines runs from its top rule down to that one. A rule across the
// whole page belongs to the page's footer, and so do the words under it.
#pragma once

#include "support/PdfPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The table starts under the word `title`; it has `columnLines` column lines.
inline void ExpectClosedTable(const PdfPage& page, const std::string& title, std::size_t columnLines)
{
    const std::vector<PdfWord> titles = page.Find(title);
    ASSERT_FALSE(titles.empty()) << title;
    const double start = titles.front().top;
    std::vector<PdfRule> rules;
    double footer = 1e9;
    for (const PdfRule& rule : page.horizontal) {
        if (rule.x1 <= 1)
            footer = std::min(footer, rule.y1);
        else if (rule.y1 > start)
            rules.push_back(rule);
    }
    ASSERT_GE(rules.size(), 2u);
    const PdfRule& top = rules.front();
    const PdfRule& closing = rules.back();
    for (const PdfWord& word : page.words) {
        if (word.top > top.y1 && word.bottom < footer) {
            EXPECT_LT(word.bottom, closing.y1) << word.text << " lies under the table's last rule";
        }
    }
    std::vector<PdfRule> lines;
    std::copy_if(page.vertical.begin(), page.vertical.end(), std::back_inserter(lines),
                 [start](const PdfRule& line) { return line.y1 > start; });
    ASSERT_EQ(lines.size(), columnLines);
    for (const PdfRule& line : lines) {
        EXPECT_NEAR(line.y1, top.y1, 1) << "column line at " << line.x1;
        EXPECT_NEAR(line.y2, closing.y1, 1) << "column line at " << line.x1;
    }
}
