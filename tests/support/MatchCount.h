#pragma once

#include <cstddef>
#include <iterator>
#include <regex>
#include <string>

// How many times the pattern matches in text, the matches not overlapping.
inline std::size_t MatchCount(const std::string& text, const std::regex& pattern)
{
    return static_cast<std::size_t>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}
