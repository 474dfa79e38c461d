#include "store/PSequenceLayout.h"

#include "store/PLineTable.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t kMarkerWindow = 10;
constexpr std::size_t kHtmlMarkerWindow = 100;

bool InWindow(std::string_view line, std::size_t window, std::string_view marker)
{
    return line.substr(0, window).find(marker) != std::string_view::npos;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = line.size();
        tokens.push_back(line.substr(start, end - start));
        pos = end;
    }
    return tokens;
}

std::string_view NameKeyword(int format)
{
    switch (format) {
    case PSequenceLayout::kGenBank: return "LOCUS";
    case PSequenceLayout::kEmbl: return "ID";
    case PSequenceLayout::kPir: return "ENTRY";
    default: return ">";
    }
}

std::optional<std::string> NameInLine(std::string_view line, int format)
{
    const std::string_view keyword = NameKeyword(format);
    const auto tokens = Tokens(line);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool keywordToken = format == PSequenceLayout::kFasta ? tokens[i] == keyword
                                                                    : EqualIgnoringCase(tokens[i], keyword);
        if (keywordToken) {
            std::string_view name = i + 1 < tokens.size() ? tokens[i + 1] : std::string_view();
            // "ID   X59796; SV 1; linear; ...": the semicolon ends the field, not the name.
            if (format == PSequenceLayout::kEmbl && name.ends_with(';'))
                name.remove_suffix(1);
            return std::string(name);
        }
        if (format == PSequenceLayout::kFasta && tokens[i].find('>') != std::string_view::npos) {
            // ">P1;CRAB_ANAPL": an NBRF entry's name follows its type.
            const std::size_t start = PSequenceLayout::IsNbrfHeader(tokens[i]) ? tokens[i].find(';') + 1
                                                                                : tokens[i].find_first_not_of('>');
            return start == std::string_view::npos ? std::string() : std::string(tokens[i].substr(start));
        }
    }
    return std::nullopt;
}

} // namespace

bool PSequenceLayout::IsHtmlPath(std::string_view path)
{
    return path.find(".htm") != std::string_view::npos;
}

bool PSequenceLayout::MayHoldMarker(std::string_view line, bool isHtml)
{
    return line.substr(0, isHtml ? kHtmlMarkerWindow : kMarkerWindow).find_first_of("O>S/") != std::string_view::npos;
}

bool PSequenceLayout::InMarkerWindow(std::string_view line, bool isHtml, std::string_view marker)
{
    return InWindow(line, isHtml ? kHtmlMarkerWindow : kMarkerWindow, marker);
}

bool PSequenceLayout::EndsEntry(std::string_view line, int format)
{
    if (format == kGenBank || format == kEmbl)
        return InWindow(line, kMarkerWindow, "//");
    if (format == kPir)
        return InWindow(line, kMarkerWindow, "///");
    return false;
}

bool PSequenceLayout::ContainsIgnoringCase(std::string_view text, std::string_view word)
{
    if (word.size() > text.size())
        return false;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
        if (EqualIgnoringCase(text.substr(i, word.size()), word))
            return true;
    return false;
}

bool PSequenceLayout::IsNbrfHeader(std::string_view line)
{
    constexpr std::string_view kTypes[] = {"P1", "F1", "DL", "DC", "RL", "RC", "N3", "N1", "XX"};
    const std::size_t mark = line.find_first_not_of(' ');
    if (mark == std::string_view::npos || line[mark] != '>' || line.size() < mark + 5 || line[mark + 3] != ';')
        return false;
    const std::string_view type = line.substr(mark + 1, 2);
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

bool PSequenceLayout::IsLineCode(std::string_view line)
{
    const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    return line.size() >= 2 && capital(line[0]) && capital(line[1]) &&
           (line.size() == 2 || line.substr(2, 3) == std::string_view("   "));
}

std::optional<std::string> PSequenceLayout::FindName(const PLineTable& table, int fileFormat)
{
    for (const std::string& line : table.GetLines())
        if (auto name = NameInLine(line, fileFormat))
            return name;
    return std::nullopt;
}

std::string PSequenceLayout::FileNameOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
