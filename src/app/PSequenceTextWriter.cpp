#include "app/PSequenceTextWriter.h"

#include <cstdio>

std::string PSequenceTextWriter::Format(const std::vector<std::string>& headerLines, bool withOrigin,
                                        std::string_view letters)
{
    std::string text;
    text.reserve(letters.size() + letters.size() / 5 + 64);
    for (const std::string& line : headerLines) {
        text += line;
        text += '\n';
    }
    if (withOrigin)
        text += "ORIGIN\n";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i % 50 == 0) {
            char number[32];
            std::snprintf(number, sizeof number, "\n%5zu", i + 1);
            text += number;
        }
        if (i % 10 == 0)
            text += ' ';
        text += letters[i];
    }
    text += "\n//\n";
    return text;
}
