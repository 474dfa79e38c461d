#include "store/PFlatFileLines.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr std::size_t kPrefixWidth = 5;
constexpr std::size_t kValueStart = 16; // column 22, counted from column 6

} // namespace

std::vector<std::string> PFlatFileLines::Wrapped(const std::string& text, const std::string& firstPrefix,
                                                 const std::string& nextPrefix, std::size_t width)
{
    std::vector<std::string> lines;
    std::string line = firstPrefix;
    bool lineHasWord = false;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (lineHasWord && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line = nextPrefix;
            lineHasWord = false;
        }
        if (lineHasWord)
            line += ' ';
        // A word longer than a whole line is cut where the line ends.
        while (line.size() + word.size() > width && width > line.size()) {
            const std::size_t room = width - line.size();
            lines.push_back(line + word.substr(0, room));
            word.erase(0, room);
            line = nextPrefix;
        }
        line += word;
        lineHasWord = true;
    }
    lines.push_back(line);
    return lines;
}

std::vector<std::string> PFlatFileLines::FeatureLines(const std::vector<std::string>& lines, std::size_t width)
{
    const std::size_t room = width - kPrefixWidth;
    const std::string indent(kValueStart, ' ');
    std::vector<std::string> fitted;
    for (std::string line : lines) {
        while (line.size() > room) {
            std::size_t cut = line.rfind(' ', room);
            std::size_t next = cut + 1;
            if (cut == std::string::npos || cut <= kValueStart) {
                const std::size_t comma = line.rfind(',', room - 1);
                cut = comma == std::string::npos || comma < kValueStart ? room : comma + 1;
                next = cut;
            }
            fitted.push_back(line.substr(0, cut));
            line = indent + line.substr(next);
        }
        fitted.push_back(std::move(line));
    }
    return fitted;
}
