// What a reader sees on each page of a printed PDF file: its words and its long straight rules,
// horizontal and vertical apart, as PdfGeometry reads them.
#pragma once

#include "support/PdfGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

struct PdfPage {
    std::vector<PdfWord> words;
    std::vector<PdfRule> horizontal;
    std::vector<PdfRule> vertical;

    // The words of exactly that text, top to bottom.
    std::vector<PdfWord> Find(const std::string& text) const
    {
        std::vector<PdfWord> found;
        std::copy_if(words.begin(), words.end(), std::back_inserter(found),
                     [&text](const PdfWord& word) { return word.text == text; });
        std::sort(found.begin(), found.end(), [](const PdfWord& a, const PdfWord& b) { return a.top < b.top; });
        return found;
    }

    // The words right of that one on its line, left to right.
    std::vector<PdfWord> LineAfter(const PdfWord& word) const
    {
        std::vector<PdfWord> line;
        std::copy_if(words.begin(), words.end(), std::back_inserter(line), [&word](const PdfWord& other) {
            return std::abs(other.top - word.top) < 1 && other.left >= word.right;
        });
        std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
        return line;
    }
};

// Every page of the file, its rules top to bottom and left to right, each drawn from its lower
// end to its higher; strokes shorter than `shortestRule` points are left out.
inline std::vector<PdfPage> ReadPdfPages(const std::string& path, double shortestRule = 40)
{
    std::vector<PdfPage> pages;
    for (int number = 1;; ++number) {
        PdfPage page;
        page.words = PdfPageWords(path, number);
        if (page.words.empty())
            return pages;
        for (PdfRule rule : PdfPageRules(path, number)) {
            if (rule.x1 > rule.x2 || rule.y1 > rule.y2) {
                std::swap(rule.x1, rule.x2);
                std::swap(rule.y1, rule.y2);
            }
            if (rule.IsHorizontal() && rule.x2 - rule.x1 >= shortestRule)
                page.horizontal.push_back(rule);
            else if (rule.IsVertical() && rule.y2 - rule.y1 >= shortestRule)
                page.vertical.push_back(rule);
        }
        std::sort(page.horizontal.begin(), page.horizontal.end(),
                  [](const PdfRule& a, const PdfRule& b) { return a.y1 < b.y1; });
        std::sort(page.vertical.begin(), page.vertical.end(),
                  [](const PdfRule& a, const PdfRule& b) { return a.x1 < b.x1; });
        pages.push_back(std::move(page));
    }
}
