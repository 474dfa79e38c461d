/*
 * Reads a reference from a file or from FASTA text, and answers with either the reference or the
 * reason for refusing it. Read looks at the content: FASTA goes to ReadText, anything else to
 * PSequenceFileLetters. ReadText normalises the records, checks each one, then their common
 * length, and picks the reference row. One record becomes a plain reference, while several are
 * taken as an alignment whose columns are counted against the chosen row.
 */
#include "panel/PTileInputReader.h"

#include "common/PBaseCode.h"
#include "store/PSequenceFileLetters.h"
#include "store/PSilentProgress.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The nucleotide letters and codes a DNA record may hold, and the alignment's gap.
constexpr std::string_view kDnaLetters = "ACGTURYKMSWBDHVN-";

struct Row {
    std::string name;
    std::string text;
};

// Judged by the first character that is not blank, whatever the file's extension. Empty or blank
// text is not FASTA.
bool IsFasta(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '>';
}

// Splits the text into records, their letters in upper case, with U as T and a dot as a gap, so
// the later checks and counts meet one spelling.
std::vector<Row> ReadRows(const std::string& text)
{
    std::vector<Row> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '>') {
            std::istringstream header(line.substr(1));
            Row row;
            // The name ends at the first blank: ">seq1 isolate A" gives "seq1". A bare ">" leaves
            // it empty.
            header >> row.name;
            rows.push_back(std::move(row));
            continue;
        }
        // Text before the first header belongs to no record and is dropped.
        if (rows.empty())
            continue;
        for (const char letter : line) {
            // Skipping blanks also removes the carriage return of Windows line ends, which getline
            // leaves in place. The casts matter because these functions are undefined for negative
            // char values.
            if (!std::isspace(static_cast<unsigned char>(letter)))
                rows.back().text += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        }
    }
    for (Row& row : rows) {
        for (char& letter : row.text)
            letter = letter == 'U' ? 'T' : letter == '.' ? '-' : letter;
    }
    return rows;
}

// Returns empty text when the row can be used. The order counts: once the first check has passed,
// the row holds at least one letter that is not a gap.
std::string RowRefusal(const Row& row, const std::string& shownName)
{
    const std::string named = row.name.empty() ? "a record" : "the record " + row.name;
    if (row.text.find_first_not_of('-') == std::string::npos)
        return shownName + ": " + named + " holds no letters.";
    const std::size_t foreign = row.text.find_first_not_of(kDnaLetters);
    // The position counts from 1 within the joined letters, gaps included and line breaks not.
    if (foreign != std::string::npos)
        return shownName + ": " + named + " is not DNA (it holds '" + std::string(1, row.text[foreign]) + "' at " +
               std::to_string(foreign + 1) + "; a protein cannot be tiled).";
    // Amino-acid letters that are also nucleotide codes (M, K, V...) make a protein pass the
    // letter check, so a DNA record must be mostly plain bases.
    const auto plain = std::count_if(row.text.begin(), row.text.end(), [](char letter) {
        return letter == 'A' || letter == 'C' || letter == 'G' || letter == 'T' || letter == 'N';
    });
    const auto held = std::count_if(row.text.begin(), row.text.end(), [](char letter) { return letter != '-'; });
    // Gaps are left out of the total. Of 10 letters, 5 plain ones pass and 4 are refused.
    if (2 * plain < held)
        return shownName + ": " + named + " is not DNA (fewer than half its letters are A, C, G, T or N; a protein "
               "cannot be tiled).";
    return {};
}

// FromAlignment reads every row at the reference's column index, so a shorter row would be read
// past its end.
std::string LengthRefusal(const std::vector<Row>& rows, const std::string& shownName)
{
    for (const Row& row : rows) {
        if (row.text.size() != rows.front().text.size())
            return shownName + ": the aligned rows differ in length (" + rows.front().name + " has " +
                   std::to_string(rows.front().text.size()) + " columns, " + row.name + " has " +
                   std::to_string(row.text.size()) + ").";
    }
    return {};
}

// An empty name picks the first record, and of records sharing a name the first wins. The row
// count stands for not found, so the caller must test for it before indexing.
std::size_t ReferenceIndex(const std::vector<Row>& rows, const std::string& referenceName)
{
    if (referenceName.empty())
        return 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == referenceName)
            return i;
    }
    return rows.size();
}

PTileReference FromAlignment(const std::vector<Row>& rows, std::size_t reference)
{
    std::string letters;
    std::vector<PTileReference::Column> columns;
    const std::string& referenceText = rows[reference].text;
    for (std::size_t column = 0; column < referenceText.size(); ++column) {
        // Columns where the reference has a gap are dropped, so columns[i] describes letters[i].
        // Reference "A-CG" with "ATC-" gives "ACG" and three columns; the inserted T is lost, and
        // the last column counts one G and one gap.
        if (referenceText[column] == '-')
            continue;
        letters += referenceText[column];
        PTileReference::Column counts;
        for (const Row& row : rows) {
            const char letter = row.text[column];
            if (letter == '-')
                ++counts.gaps;
            else if (const int base = PBaseCode::Of(letter); base >= 0)
                ++counts.bases[std::size_t(base)];
        }
        columns.push_back(counts);
    }
    return PTileReference(rows[reference].name, std::move(letters), std::move(columns), int32_t(rows.size()));
}

PTileInputReader::Outcome Refused(std::string error)
{
    return PTileInputReader::Outcome{std::nullopt, std::move(error)};
}

}  // namespace

PTileInputReader::Outcome PTileInputReader::ReadText(const std::string& text, const std::string& shownName,
                                                     const std::string& referenceName)
{
    std::vector<Row> rows = ReadRows(text);
    if (rows.empty())
        return Refused(shownName + ": no FASTA record found; the reference is empty.");
    for (const Row& row : rows) {
        if (std::string refusal = RowRefusal(row, shownName); !refusal.empty())
            return Refused(std::move(refusal));
    }
    if (rows.size() > 1) {
        if (std::string refusal = LengthRefusal(rows, shownName); !refusal.empty())
            return Refused(std::move(refusal));
    }
    // A requested name must match even when there is a single record.
    const std::size_t reference = ReferenceIndex(rows, referenceName);
    if (reference == rows.size())
        return Refused(shownName + ": no record is named " + referenceName + ".");
    if (rows.size() == 1) {
        std::string letters = rows.front().text;
        // A lone record has nothing to align to, so its gaps are removed.
        std::erase(letters, '-');
        return Outcome{PTileReference(rows.front().name, std::move(letters)), {}};
    }
    return Outcome{FromAlignment(rows, reference), {}};
}

PTileInputReader::Outcome PTileInputReader::Read(const std::string& path, const std::string& referenceName)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Refused(path + ": it cannot be opened.");
    std::ostringstream whole;
    whole << file.rdbuf();
    const std::string text = whole.str();
    if (IsFasta(text))
        return ReadText(text, path, referenceName);
    PSilentProgress progress;
    // The reader opens the path afresh, and referenceName plays no part on this branch.
    const PSequenceFileLetters::Outcome read = PSequenceFileLetters::Read(path, progress);
    if (!read.refusal.empty())
        return Refused(path + ": " + read.refusal);
    // These letters don't pass through ReadRows, so they must already be in upper case to be
    // accepted.
    const Row row{path, read.letters};
    if (std::string refusal = RowRefusal(row, path); !refusal.empty())
        return Refused(std::move(refusal));
    // The name is the file's, less its folder and last extension: "runs/phage.v2.gb" gives
    // "phage.v2".
    std::string name = std::filesystem::path(path).stem().string();
    return Outcome{PTileReference(std::move(name), read.letters), {}};
}
