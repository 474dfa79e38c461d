/*
 * Scans its own copy of the text, with position_ carrying the place between calls: "a, b" with
 * delimiters ", " gives "a", then "b", then an empty string.
 */
#include "platform/collect/RWCTokenizer.h"

#include <string_view>

RWCTokenizer::RWCTokenizer(const RWCString& text) : text_(text) {}

RWCString RWCTokenizer::operator()(const char* delimiters)
{
    const std::string& text = text_.str();
    const std::string_view separators = delimiters == nullptr ? "" : delimiters;
    const std::size_t start = text.find_first_not_of(separators, position_);
    if (start == std::string::npos) {
        position_ = text.size();
        return RWCString();
    }
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) {
        end = text.size();
    }
    // Stays on the delimiter itself; the next call skips it.
    position_ = end;
    return RWCString(text.substr(start, end - start));
}
