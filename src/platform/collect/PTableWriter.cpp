#include "platform/collect/PTableWriter.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace {

bool IsNumber(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return false;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + start, end, value);
    return error == std::errc() && stop == end;
}

// The length of the well-formed UTF-8 character at the start of text, or 0.
std::size_t Utf8Length(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t at = 1; at < length; ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return 0;
    return length;
}

}  // namespace

PTableWriter::PTableWriter(std::ostream& out, Form form, std::vector<std::string> columns)
    : itsOut(out), itsForm(form), itsColumns(std::move(columns))
{
}

void PTableWriter::AppendConstantColumn(const std::string& column, const std::string& value)
{
    if (itsHeaderWritten || itsRows > 0)
        throw std::logic_error("a column appended after the header");
    itsColumns.push_back(column);
    itsConstants.push_back({value, false});
}

void PTableWriter::Write(const std::vector<Cell>& given)
{
    std::vector<Cell> row = given;
    row.insert(row.end(), itsConstants.begin(), itsConstants.end());
    if (row.size() != itsColumns.size())
        throw std::logic_error("a row of " + std::to_string(row.size()) + " cells under " +
                               std::to_string(itsColumns.size()) + " columns");
    if (itsForm == Form::kJsonLines) {
        WriteJson(row);
    } else {
        WriteHeaderIfNone();
        std::vector<std::string> texts;
        for (const Cell& cell : row)
            texts.push_back(cell.text);
        WriteLine(texts);
    }
    ++itsRows;
}

void PTableWriter::WriteHeaderIfNone()
{
    if (itsForm != Form::kJsonLines && !itsHeaderWritten)
        WriteLine(itsColumns);
    itsHeaderWritten = true;
}

void PTableWriter::WriteLine(const std::vector<std::string>& texts)
{
    const bool tabs = itsForm == Form::kTabSeparated;
    for (std::size_t column = 0; column < texts.size(); ++column) {
        itsOut << (column == 0 ? "" : tabs ? "\t" : ",");
        itsOut << (tabs ? EscapedForTsv(texts[column]) : QuotedForCsv(texts[column]));
    }
    itsOut << (tabs ? "\n" : "\r\n");
}

void PTableWriter::WriteJson(const std::vector<Cell>& row)
{
    itsOut << '{';
    for (std::size_t column = 0; column < row.size(); ++column) {
        itsOut << (column == 0 ? "" : ",") << QuotedForJson(itsColumns[column]) << ':';
        const Cell& cell = row[column];
        if (!cell.number)
            itsOut << QuotedForJson(cell.text);
        else if (IsNumber(cell.text))
            itsOut << cell.text.substr(cell.text.find_first_not_of(' '));
        else
            // A figure the engine could not give ("--", a dash) is none.
            itsOut << "null";
    }
    itsOut << "}\n";
}

std::string PTableWriter::EscapedForTsv(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char letter : text) {
        switch (letter) {
        case '\\': escaped += "\\\\"; break;
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += letter; break;
        }
    }
    return escaped;
}

std::string PTableWriter::QuotedForCsv(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char letter : text)
        quoted += letter == '"' ? std::string("\"\"") : std::string(1, letter);
    return quoted + '"';
}

std::string PTableWriter::QuotedForJson(const std::string& text)
{
    std::string quoted = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const char letter = text[at];
        const auto byte = static_cast<unsigned char>(letter);
        const std::size_t length = Utf8Length(std::string_view(text).substr(at));
        if (letter == '"' || letter == '\\') {
            quoted += '\\';
            quoted += letter;
        } else if (letter == '\n') {
            quoted += "\\n";
        } else if (letter == '\t') {
            quoted += "\\t";
        } else if (letter == '\r') {
            quoted += "\\r";
        } else if (byte < 0x20 || length == 0) {
            // A control character, or a byte of no UTF-8 character, taken as the Latin-1 letter.
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", byte);
            quoted += code;
        } else {
            quoted.append(text, at, length);
            at += length;
            continue;
        }
        ++at;
    }
    return quoted + '"';
}
