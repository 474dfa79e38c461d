#pragma once

#include <cstddef>
#include <string>

// How often word stands in text, overlapping places counted.
inline std::size_t CountOf(const std::string& text, const std::string& word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}
