#pragma once
// Where a printed PDF page puts its words and its straight rules, in points from the page's top
// left, as the poppler tools read the file.

#include "support/PdfText.h"

#include <regex>
#include <string>
#include <utility>
#include <vector>

struct PdfWord {
    std::string text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct PdfRule {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    bool IsVertical() const { return x1 == x2; }
    bool IsHorizontal() const { return y1 == y2; }
};

inline std::string PdfUnescaped(std::string text)
{
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, letter] : kEntities) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), letter);
    }
    return text;
}

// page counts from 1.
inline std::vector<PdfWord> PdfPageWords(const std::string& path, int page)
{
    const std::string number = std::to_string(page);
    const std::string text = PdfToolOutput("pdftotext -bbox -f " + number + " -l " + number + " '" + path + "' -");
    static const std::regex word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words.push_back({PdfUnescaped(m[5].str()), std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()),
                         std::stod(m[4].str())});
    }
    return words;
}

// The one-segment strokes of the page, rounded to a hundredth of a point.
inline std::vector<PdfRule> PdfPageRules(const std::string& path, int page)
{
    const std::string number = std::to_string(page);
    const std::string svg = PdfToolOutput("pdftocairo -svg -f " + number + " -l " + number + " '" + path + "' -");
    static const std::regex stroke(
        R"re(<path style="fill:none;[^"]*" d="M ([-\d.]+) ([-\d.]+) L ([-\d.]+) ([-\d.]+) "(?: transform="matrix\(([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)\)")?)re");
    const auto rounded = [](double value) { return static_cast<double>(static_cast<long>(value * 100 + 0.5)) / 100; };
    std::vector<PdfRule> rules;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), stroke); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        double matrix[6] = {1, 0, 0, 1, 0, 0};
        if (m[5].matched) {
            for (int i = 0; i < 6; ++i)
                matrix[i] = std::stod(m[5 + i].str());
        }
        const auto x = [&](double px, double py) { return rounded(matrix[0] * px + matrix[2] * py + matrix[4]); };
        const auto y = [&](double px, double py) { return rounded(matrix[1] * px + matrix[3] * py + matrix[5]); };
        const double x1 = std::stod(m[1].str()), y1 = std::stod(m[2].str());
        const double x2 = std::stod(m[3].str()), y2 = std::stod(m[4].str());
        rules.push_back({x(x1, y1), y(x1, y1), x(x2, y2), y(x2, y2)});
    }
    return rules;
}
