/*
 * Writes rows to a stream as tab-separated lines or as JSON objects, one row at a time. Write
 * checks the width of the row, hands it to the writer of the chosen form and then counts it. That
 * count also tells the tab-separated form whether its header is still due.
 */
#include "cli/PTableWriter.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace {

bool IsNumber(const std::string& text)
{
    // Leading spaces are stepped over here because from_chars does not skip them; a text of spaces
    // alone is no number.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return false;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + start, end, value);
    // The whole text has to be consumed: "12 bp" parses as 12 but stops at the space, so it is no
    // number.
    return error == std::errc() && stop == end;
}

}  // namespace

PTableWriter::PTableWriter(std::ostream& out, Form form, std::vector<std::string> columns)
    : itsOut(out), itsForm(form), itsColumns(std::move(columns))
{
}

void PTableWriter::Write(const std::vector<Cell>& row)
{
    // The check comes before any output, so a row of the wrong width leaves no partial line
    // behind.
    if (row.size() != itsColumns.size())
        throw std::logic_error("a row of " + std::to_string(row.size()) + " cells under " +
                               std::to_string(itsColumns.size()) + " columns");
    if (itsForm == Form::kTabSeparated)
        WriteTsv(row);
    else
        WriteJson(row);
    // Counted only after writing, since WriteTsv takes a count of 0 as the sign to put out the
    // header.
    ++itsRows;
}

void PTableWriter::WriteTsv(const std::vector<Cell>& row)
{
    if (itsRows == 0) {
        for (std::size_t column = 0; column < itsColumns.size(); ++column)
            itsOut << (column == 0 ? "" : "\t") << EscapedForTsv(itsColumns[column]);
        itsOut << '\n';
    }
    for (std::size_t column = 0; column < row.size(); ++column)
        itsOut << (column == 0 ? "" : "\t") << EscapedForTsv(row[column].text);
    itsOut << '\n';
}

void PTableWriter::WriteJson(const std::vector<Cell>& row)
{
    itsOut << '{';
    for (std::size_t column = 0; column < row.size(); ++column) {
        itsOut << (column == 0 ? "" : ",") << QuotedForJson(itsColumns[column]) << ':';
        // A figure the engine could not give ("--", a dash) is no JSON number.
        const bool number = row[column].number && IsNumber(row[column].text);
        // A padded figure loses its leading spaces, so " 61.5" becomes 61.5. A quoted text keeps
        // them.
        itsOut << (number ? row[column].text.substr(row[column].text.find_first_not_of(' '))
                          : QuotedForJson(row[column].text));
    }
    itsOut << "}\n";
}

std::string PTableWriter::EscapedForTsv(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char letter : text) {
        switch (letter) {
        // Doubling the backslash keeps the escapes reversible: a real tab and a backslash followed
        // by the letter t come out differently.
        case '\\': escaped += "\\\\"; break;
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += letter; break;
        }
    }
    return escaped;
}

std::string PTableWriter::QuotedForJson(const std::string& text)
{
    std::string quoted = "\"";
    for (const char letter : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters. As unsigned values they reach the output unchanged, which keeps UTF-8 text
        // whole.
        const auto byte = static_cast<unsigned char>(letter);
        if (letter == '"' || letter == '\\') {
            quoted += '\\';
            quoted += letter;
        } else if (letter == '\n') {
            quoted += "\\n";
        } else if (letter == '\t') {
            quoted += "\\t";
        } else if (letter == '\r') {
            quoted += "\\r";
        } else if (byte < 0x20) {
            // The escape takes six characters and a terminating null, which fits.
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", byte);
            quoted += code;
        } else {
            quoted += letter;
        }
    }
    return quoted + '"';
}
