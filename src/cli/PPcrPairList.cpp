/*
 * Parses a list of primer pairs from a stream, either plain lines or the table of a pair search.
 * Read goes line by line, and the first line that is not passed over decides the layout: if it
 * names both sequence columns it is taken as a header, otherwise it is already a pair. Fields
 * splits each line, and Primer checks and uppercases each sequence. The first bad line ends the
 * reading with a PUsageError, so a caller gets every pair or none.
 */
#include "cli/PPcrPairList.h"

#include "background/POffTargetFinder.h"
#include "cli/PUsageError.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace {

// Blanks before a # do not matter: an indented comment line is passed over too.
bool IsPassedOver(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

// Where the columns of a search's table stand.
struct SearchColumns {
    std::size_t forward;
    std::size_t reverse;
    std::optional<std::size_t> name;
    std::optional<std::size_t> rank;
};

std::optional<std::size_t> ColumnOf(const std::vector<std::string>& header, const std::string& name)
{
    const auto found = std::find(header.begin(), header.end(), name);
    return found == header.end() ? std::nullopt : std::optional<std::size_t>(found - header.begin());
}

// Both sequence columns must be there for the line to count as a header; template and rank are
// optional and serve only to name the pairs.
std::optional<SearchColumns> SearchHeader(const std::vector<std::string>& fields)
{
    const std::optional<std::size_t> forward = ColumnOf(fields, "sense_sequence");
    const std::optional<std::size_t> reverse = ColumnOf(fields, "antisense_sequence");
    if (!forward || !reverse)
        return std::nullopt;
    return SearchColumns{*forward, *reverse, ColumnOf(fields, "template"), ColumnOf(fields, "rank")};
}

} // namespace

std::vector<std::string> PPcrPairList::Fields(const std::string& line)
{
    std::string text = line;
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(text);
    // Tabs part the fields; a line without one is parted at its spaces.
    const char separator = text.find('\t') != std::string::npos ? '\t' : ' ';
    // Between tabs an empty cell is kept, so that later cells stay in their columns. Between
    // spaces it is dropped, so that a run of spaces parts two fields just once.
    for (std::string cell; std::getline(cells, cell, separator);)
        if (separator == '\t' || !cell.empty())
            fields.push_back(cell);
    return fields;
}

std::string PPcrPairList::Primer(const std::string& text, const std::string& where)
{
    std::string primer = text;
    std::transform(primer.begin(), primer.end(), primer.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    // The message quotes the text as it stood in the file, not the uppercased copy.
    if (!POffTargetFinder::IsSearchable(primer))
        throw PUsageError(where + ": \"" + text + "\" is no primer (A, C, G and T only, at most "
                          + std::to_string(POffTargetFinder::kMaxPrimerLength) + " of them)");
    return primer;
}

std::vector<PPcrPairList::Pair> PPcrPairList::Read(std::istream& in, const std::string& shownName)
{
    std::vector<Pair> pairs;
    std::optional<SearchColumns> columns;
    bool first = true;
    std::string line;
    // Counts every line, passed over or not, so that messages give the line number an editor
    // shows.
    for (int number = 1; std::getline(in, line); ++number) {
        if (IsPassedOver(line))
            continue;
        const std::vector<std::string> fields = Fields(line);
        const std::string where = shownName + " line " + std::to_string(number);
        // Assigns and tests at once: for a plain list, columns stays empty and this same line is
        // read below as the first pair. Later lines are not tried as headers.
        if (first && (columns = SearchHeader(fields))) {
            first = false;
            continue;
        }
        first = false;
        const std::size_t forward = columns ? columns->forward : 0, reverse = columns ? columns->reverse : 1;
        // The higher of the two columns must exist; in a plain list these are 0 and 1, so at least
        // two fields are needed.
        if (fields.size() <= std::max(forward, reverse))
            throw PUsageError(where + " holds no forward and reverse primer");
        // The default name counts pairs, not lines: the first pair is "pair 1" even after comment
        // lines.
        Pair pair{"pair " + std::to_string(pairs.size() + 1), Primer(fields[forward], where),
                  Primer(fields[reverse], where)};
        // A row of template geneA and rank 2 is named "geneA #2". A row too short for these
        // columns, or a table without them, keeps the default name.
        if (columns && columns->name && columns->rank && fields.size() > std::max(*columns->name, *columns->rank))
            pair.name = fields[*columns->name] + " #" + fields[*columns->rank];
        else if (!columns && fields.size() > 2 && !fields[2].empty())
            pair.name = fields[2];
        pairs.push_back(std::move(pair));
    }
    if (pairs.empty())
        throw PUsageError(shownName + " holds no primer pair");
    return pairs;
}
