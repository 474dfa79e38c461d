/*
 * Turns a record into FASTA text: Format asks HeaderLine for the record's own header, falls back
 * to name and description when that yields nothing, then cuts the letters into lines of fixed
 * length.
 */
#include "store/PFastaWriter.h"

#include "store/PSequenceLayout.h"

#include <algorithm>

namespace {

// For blank or empty text the search gives npos, and npos + 1 wraps to 0, so the result is empty.
std::string WithoutEndSpaces(const std::string& text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

} // namespace

// The reader cut a long header into full table lines and a last, shorter piece; the header
// runs from its ">" line to the end of the header lines.
std::string PFastaWriter::HeaderLine(const std::vector<std::string>& header)
{
    const auto start = std::find_if(header.begin(), header.end(), [](const std::string& line) {
        return line.find_first_not_of(' ') != std::string::npos && line[line.find_first_not_of(' ')] == '>';
    });
    if (start == header.end())
        return std::string();
    const bool nbrf = PSequenceLayout::IsNbrfHeader(*start);
    // An NBRF start ">P1;CRAB" followed by "Crystallin" becomes ">CRAB Crystallin".
    std::string line = nbrf ? ">" + WithoutEndSpaces(start->substr(start->find(';') + 1)) : std::string();
    for (auto piece = start + (nbrf ? 1 : 0); piece != header.end(); ++piece) {
        if (nbrf && piece == start + 1)
            line += ' ';
        // Blanks at the end of an earlier piece stand inside the original long line, so only the
        // last piece is trimmed.
        line += piece + 1 == header.end() ? WithoutEndSpaces(*piece) : *piece;
    }
    return WithoutEndSpaces(line);
}

std::string PFastaWriter::Format(const std::vector<std::string>& header, std::string_view letters,
                                 const PRecordFacts& facts)
{
    std::string headerLine = HeaderLine(header);
    if (headerLine.empty())
        headerLine = ">" + (facts.name.empty() ? std::string("unnamed") : facts.name) +
                     (facts.description.empty() ? "" : " " + facts.description);
    std::string text = headerLine + '\n';
    for (std::size_t at = 0; at < letters.size(); at += kLettersPerLine) {
        text += letters.substr(at, kLettersPerLine);
        text += '\n';
    }
    return text;
}
