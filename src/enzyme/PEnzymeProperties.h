#pragma once
// What the editor's properties panel shows of a record: an enzyme's two strands lined up
// with their cut marks, and a motif's description in lines of 30 characters.

#include <string>

class PEnzymeProperties {
public:
    static constexpr std::size_t descriptionLineLength = 30;
    static constexpr std::size_t descriptionLines = 3;
    // Sites this long or longer show no strands.
    static constexpr std::size_t longestShownSite = 27;

    struct Strands {
        std::string top;
        std::string bottom;
    };
    // "5'..G^AATT C..3'" over "3'..C TTAA^G..5'"; both empty for a site without '^' or too
    // long to show.
    static Strands SiteStrands(const std::string& site);
    // The first 90 characters, a line break after each 30.
    static std::string DescriptionLines(const std::string& description);
};
