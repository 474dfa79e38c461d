/*
 * Turns header lines and letters into the text of one sequence file. Format first has
 * WrittenHeader clean the held lines and set the LOCUS length, then asks PLayoutScanner whether
 * that cleaned header already holds a marker line, and last lays out the numbered letters.
 * HeaderInOwnLayout is a separate step for headers that came from another layout, and its result
 * is then passed in as header lines. The functions keep no state between calls.
 */
#include "store/PSequenceTextWriter.h"

#include "store/PLayoutScanner.h"
#include "store/PLineTable.h"
#include "store/PSequenceLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

bool IsLocusLine(const std::string& line)
{
    // The sixth character must be a blank or missing, so "LOCUS" alone counts but "LOCUSX" does
    // not.
    return line.compare(0, 5, "LOCUS") == 0 && (line.size() == 5 || line[5] == ' ');
}

bool IsDigits(std::string_view token)
{
    // Without this test an empty token would pass the loop and count as a number.
    if (token.empty())
        return false;
    for (char c : token)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Byte positions in the line, with end one past the last byte, so the blanks between two tokens
// can be counted.
struct Token {
    std::size_t start;
    std::size_t end;
};

std::vector<Token> TokensOf(const std::string& line)
{
    std::vector<Token> tokens;
    std::size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos) {
        // After the last token find gives npos; cut to the line's size, it makes the next search
        // fail and ends the loop.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        tokens.push_back({at, end});
        at = line.find_first_not_of(' ', end);
    }
    return tokens;
}

std::string TrimmedRight(const std::string& line)
{
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// The last bytes of the line begin a UTF-8 character that they do not finish.
bool EndsInsideCharacter(const std::string& line)
{
    std::size_t following = 0;
    // Going back four bytes is enough, as no UTF-8 character is longer. For a line ending in E2
    // 82, the 82 counts as one following byte, then E2 needs two, so the character is unfinished.
    for (std::size_t back = 1; back <= std::min<std::size_t>(4, line.size()); ++back) {
        const auto byte = static_cast<unsigned char>(line[line.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            ++following;
            continue;
        }
        const std::size_t needed = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        return needed > following;
    }
    return false;
}

bool HoldsMarkerLine(const std::vector<std::string>& header)
{
    std::vector<std::string> lines = header;
    lines.emplace_back(); // the reader never looks at the last line of a file
    return PLayoutScanner::Scan(PLineTable(std::move(lines)), false, false, PSequenceLayout::kGenBank)
               .markerLine != 0;
}

bool EndsWithOriginLine(const std::vector<std::string>& header)
{
    std::vector<std::string> lines = header;
    lines.emplace_back();
    const PLayoutScan scan = PLayoutScanner::Scan(PLineTable(std::move(lines)), false, false, PSequenceLayout::kGenBank);
    // The marker line's number counts from 1, with 0 for none, so a number equal to the header's
    // size means its last line.
    return scan.markerLine == header.size() && scan.fileFormat == PSequenceLayout::kGenBank;
}

// Tags may run over several lines; a line that held only markup goes.
std::vector<std::string> WithoutMarkup(const std::vector<std::string>& header)
{
    std::vector<std::string> plain;
    bool inTag = false;
    for (const std::string& line : header) {
        std::string text;
        for (char c : line) {
            if (c == '<' || c == '>')
                inTag = c == '<';
            else if (!inTag)
                text += c;
        }
        // A line that was blank before the markup was removed is kept; only lines emptied by the
        // removal are dropped.
        if (!TrimmedRight(text).empty() || TrimmedRight(line).empty())
            plain.push_back(std::move(text));
    }
    return plain;
}

} // namespace

std::vector<std::string> PSequenceTextWriter::HeaderInOwnLayout(const std::vector<std::string>& headerLines,
                                                                bool fromHtml)
{
    std::vector<std::string> header = fromHtml ? WithoutMarkup(headerLines) : headerLines;
    if (!EndsWithOriginLine(header))
        header.emplace_back("ORIGIN");
    return header;
}

std::string PSequenceTextWriter::WithLocusLength(const std::string& line, std::size_t length)
{
    const std::vector<Token> tokens = TokensOf(line);
    // Starting at 1 passes over the keyword and gives every candidate a token before it; stopping
    // one short leaves a token for the unit.
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
        const std::string_view number(line.data() + tokens[i].start, tokens[i].end - tokens[i].start);
        const std::string unit = line.substr(tokens[i + 1].start, tokens[i + 1].end - tokens[i + 1].start);
        if (!IsDigits(number) || (unit != "bp" && unit != "aa"))
            continue;
        const std::string written = std::to_string(length);
        // Right-aligned where it stood; a longer number takes blanks before it, keeping one.
        const std::size_t blanksBefore = tokens[i].start - tokens[i - 1].end;
        // Going from 64 to 1000 with three blanks before it takes two of them, and the unit stays
        // in its column. With a single blank nothing is taken and the rest moves right by two.
        // There is at least one blank between tokens, so the subtraction cannot wrap.
        const std::size_t taken = written.size() > number.size()
                                      ? std::min(written.size() - number.size(), blanksBefore - 1)
                                      : 0;
        const std::size_t from = tokens[i].start - taken;
        const std::size_t width = number.size() + taken;
        // A shorter number is padded on the left: 7 in place of 64 becomes " 7".
        const std::string field =
            written.size() < width ? std::string(width - written.size(), ' ') + written : written;
        return line.substr(0, from) + field + line.substr(tokens[i].end);
    }
    return line;
}

std::vector<std::string> PSequenceTextWriter::WrittenHeader(const std::vector<std::string>& headerLines,
                                                            std::size_t letterCount)
{
    std::vector<std::string> written;
    bool locusSeen = false;
    for (std::size_t i = 0; i < headerLines.size(); ++i) {
        std::string line = headerLines[i];
        // The width is tested on the line as held, because trimming may have shortened the written
        // one.
        if (line.empty() && i > 0 && headerLines[i - 1].size() == PLineTable::kLineWidth)
            continue;
        // The reader's cut of a long line fell inside a character: the line goes back whole.
        while (EndsInsideCharacter(line) && i + 1 < headerLines.size())
            line += headerLines[++i];
        std::string kept = TrimmedRight(line);
        // Earlier saves could add a marker line after one the header held; one is enough.
        if (kept == "ORIGIN" && !written.empty() && written.back() == "ORIGIN")
            continue;
        if (!locusSeen && IsLocusLine(kept)) {
            locusSeen = true;
            kept = WithLocusLength(kept, letterCount);
        }
        written.push_back(std::move(kept));
    }
    return written;
}

std::string PSequenceTextWriter::Format(const std::vector<std::string>& headerLines, bool withOrigin,
                                        std::string_view letters)
{
    const std::vector<std::string> header = WrittenHeader(headerLines, letters.size());
    std::string text;
    // This is an estimate: 50 letters gain about 11 bytes of numbers, blanks and line breaks, and
    // the header is not counted, so the string may still grow.
    text.reserve(letters.size() + letters.size() / 5 + 64);
    for (const std::string& line : header) {
        text += line;
        text += '\n';
    }
    if (withOrigin && !HoldsMarkerLine(header))
        text += "ORIGIN\n";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // The line break comes before the number, so an empty line follows the header. At i = 50
        // this adds a new line holding "   51", and the group test below adds the blank before the
        // letter.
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
