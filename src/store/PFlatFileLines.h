#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Lines of a GenBank or EMBL header made to fit the format's width when they come from the
// other format or from a text of one line: GenBank's lines end by column 79, EMBL's by 80.
class PFlatFileLines {
public:
    static constexpr std::size_t kGenBankWidth = 79;
    static constexpr std::size_t kEmblWidth = 80;

    // The text in lines of at most `width` columns, broken between words (a word longer than
    // a line is cut), the first line led by `firstPrefix`, the others by `nextPrefix`.
    static std::vector<std::string> Wrapped(const std::string& text, const std::string& firstPrefix,
                                            const std::string& nextPrefix, std::size_t width);
    // Feature lines from column 6 on, each too long for `width` columns with its five-column
    // prefix broken in continuation lines from column 22: at its last blank before the width,
    // else after its last comma (a location), else at the width.
    static std::vector<std::string> FeatureLines(const std::vector<std::string>& lines, std::size_t width);
};
