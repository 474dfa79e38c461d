/*
 * Prints an answered record as fixed-width text by looking its tags up by name. Write sets the
 * order: heading, error and warning, column titles, then either the pairs or the single oligos.
 * Find returns null for an absent tag, and the callers turn that into a blank, a zero count or a
 * "?".
 */
#include "cli/PReadableAnswer.h"

#include "common/PNumberText.h"

#include <cstdlib>
#include <iomanip>

namespace {

// setw sets a minimum, not a limit: a longer value is printed whole and pushes the rest of its
// line to the right. "INTERNAL OLIGO", at 14 characters, still fits the name column.
constexpr int kNameWidth = 16;
constexpr int kFigureWidth = 8;

// "59.957" becomes "59.96". An empty figure stays empty, as strtod would read it as 0 and print
// "0.00" for a missing tag.
std::string TwoPlaces(const std::string& figure)
{
    return figure.empty() ? figure : PNumberText::Of("%.2f", std::strtod(figure.c_str(), nullptr));
}

}  // namespace

// The first match wins when a tag is repeated. The pointer leads into tags and is good only while
// that vector is unchanged.
const std::string* PReadableAnswer::Find(const Tags& tags, const std::string& tag)
{
    for (const auto& [name, value] : tags)
        if (name == tag)
            return &value;
    return nullptr;
}

int PReadableAnswer::Returned(const Tags& tags, const std::string& kind)
{
    const std::string* count = Find(tags, "PRIMER_" + kind + "_NUM_RETURNED");
    // An absent count and one that atoi cannot read both give 0, so the loops over it simply do
    // not run.
    return count == nullptr ? 0 : std::atoi(count->c_str());
}

void PReadableAnswer::Write(const Tags& tags, std::ostream& out)
{
    const std::string* id = Find(tags, "SEQUENCE_ID");
    out << "PRIMER PICKING RESULTS FOR " << (id != nullptr ? *id : std::string()) << "\n\n";
    if (const std::string* error = Find(tags, "PRIMER_ERROR"))
        out << "INPUT PROBLEM: " << *error << "\n\n";
    if (const std::string* warning = Find(tags, "PRIMER_WARNING"))
        out << "WARNING: " << *warning << "\n\n";
    out << std::left << std::setw(kNameWidth) << "OLIGO" << std::right << std::setw(kFigureWidth) << "start"
        << std::setw(kFigureWidth) << "len" << std::setw(kFigureWidth) << "tm" << std::setw(kFigureWidth) << "gc%"
        << "  seq\n";
    const int pairs = Returned(tags, "PAIR");
    for (int index = 0; index < pairs; ++index) {
        WriteOligo(tags, "LEFT", index, out);
        WriteOligo(tags, "RIGHT", index, out);
        // A probe is optional for a pair, so its line depends on its tag. The LEFT and RIGHT lines
        // are written regardless, with blanks for missing tags.
        if (Find(tags, "PRIMER_INTERNAL_" + std::to_string(index)) != nullptr)
            WriteOligo(tags, "INTERNAL", index, out);
        const std::string* size = Find(tags, "PRIMER_PAIR_" + std::to_string(index) + "_PRODUCT_SIZE");
        out << "PRODUCT SIZE: " << (size != nullptr ? *size : std::string("?")) << "\n\n";
    }
    // Single oligos are listed only when there are no pairs, since the pair loop has already
    // printed its own.
    if (pairs == 0)
        for (const char* side : {"LEFT", "RIGHT", "INTERNAL"})
            for (int index = 0; index < Returned(tags, side); ++index)
                WriteOligo(tags, side, index, out);
    out << '\n';
}

void PReadableAnswer::WriteOligo(const Tags& tags, const std::string& side, int index, std::ostream& out)
{
    const std::string prefix = "PRIMER_" + side + "_" + std::to_string(index);
    const auto value = [&](const std::string& suffix) {
        const std::string* found = Find(tags, prefix + suffix);
        return found != nullptr ? *found : std::string();
    };
    // The place is "start,length": "37,20" gives start 37 and length 20. Without a comma the whole
    // text goes under start and the length stays blank.
    const std::string place = value("");
    const std::size_t comma = place.find(',');
    const std::string name = side == "INTERNAL" ? "INTERNAL OLIGO" : side + " PRIMER";
    out << std::left << std::setw(kNameWidth) << name << std::right << std::setw(kFigureWidth)
        << place.substr(0, comma) << std::setw(kFigureWidth)
        << (comma == std::string::npos ? std::string() : place.substr(comma + 1)) << std::setw(kFigureWidth)
        << TwoPlaces(value("_TM")) << std::setw(kFigureWidth) << TwoPlaces(value("_GC_PERCENT")) << "  "
        << value("_SEQUENCE") << '\n';
}
