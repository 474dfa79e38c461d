/*
 * Converts between a tiling request and the texts a user edits, in both directions. TextsOf writes
 * a request out; Gather reads the texts back, stops at the first one it cannot accept and returns
 * a sentence to show instead of a request. A table with one row per field holds label, range and
 * unit, and serves the reading here as well as the window and the printed report. Positions are
 * counted from 1 in the texts and from 0 in the request, and the variation threshold is a
 * percentage in the one and a fraction in the other; both changes are made here alone.
 */
#include "panel_gui/PTileRequestForm.h"

#include "common/PNumberText.h"

#include <cctype>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

// Written by RegionsText and recognised by ParseRegions, so both must use the same word; the match
// is exact, capitals included.
constexpr const char* kWhole = "whole";
// No reference the program reads is longer.
constexpr double kLongestReference = std::numeric_limits<int32_t>::max();
// A primer criterion is still held within plus or minus a million, which keeps the later casts to
// int and float in range; Refusal leaves these bounds out of its message.
constexpr double kAny = PTileRequestForm::kUnbounded;

// Indexed by Field, so the rows must keep the order of the enum. Region and scheme name are not
// read as numbers, and their zero ranges are not used.
constexpr PTileRequestForm::Row kRows[PTileRequestForm::kFieldCount] = {
    {"Region:", "The region", 0, 0, "whole, or from-to, ..."},
    {"Amplicon length:", "The amplicon length", 1, kLongestReference, ""},
    {"\xC2\xB1", "The amplicon length's spread", 0, kLongestReference, "bases"},
    {"Least overlap:", "The overlap", 0, kLongestReference, "bases"},
    {"Pools:", "The pools", 1, 8, ""},
    {"Variation threshold:", "The variation threshold", 0, 100, "% of genomes"},
    {"Max degeneracy:", "The degeneracy", 1, 4096, "-fold"},
    {"Dimer threshold:", "The dimer threshold", -100, 0, "kcal/mol"},
    {"Scheme name:", "The scheme name", 0, 0, ""},
    {"Primer Tm:", "The lowest primer Tm", -kAny, kAny, ""},
    {"to", "The highest primer Tm", -kAny, kAny, "\xC2\xB0" "C"},
    {"Length:", "The shortest primer", -kAny, kAny, ""},
    {"to", "The longest primer", -kAny, kAny, "bases"},
    {"GC:", "The lowest primer GC", -kAny, kAny, ""},
    {"to", "The highest primer GC", -kAny, kAny, "%"},
    {"Longest run:", "The longest run", -kAny, kAny, "bases"},
    {"Hairpins, self-dimers melt", "The structure margin", -kAny, kAny, "\xC2\xB0" "C below the Tm"},
    {"3' end \xCE\x94G:", "The most stable 3' end", -kAny, kAny, ""},
    {"to", "The least stable 3' end", -kAny, kAny, "kcal/mol"},
    {"\xCE\x94G figured at:", "The dimer temperature", -kAny, kAny, "\xC2\xB0" "C"},
};

// The fields read as numbers, and those of them that hold whole numbers.
constexpr PTileRequestForm::Field kNumbers[] = {
    PTileRequestForm::kAmplicon,        PTileRequestForm::kSpread,     PTileRequestForm::kOverlap,
    PTileRequestForm::kPools,           PTileRequestForm::kVariation,  PTileRequestForm::kDegeneracy,
    PTileRequestForm::kDimer,           PTileRequestForm::kTmLowest,   PTileRequestForm::kTmHighest,
    PTileRequestForm::kShortest,        PTileRequestForm::kLongest,    PTileRequestForm::kGcLowest,
    PTileRequestForm::kGcHighest,       PTileRequestForm::kLongestRun, PTileRequestForm::kStructureMargin,
    PTileRequestForm::kEndLowest,       PTileRequestForm::kEndHighest, PTileRequestForm::kDimerCelsius,
};

// A field missing from this list accepts fractions, so a new field that is cast to an integer in
// Gather belongs here; otherwise 2.5 would be cut to 2 without a word.
bool IsWhole(PTileRequestForm::Field field)
{
    switch (field) {
    case PTileRequestForm::kAmplicon:
    case PTileRequestForm::kSpread:
    case PTileRequestForm::kOverlap:
    case PTileRequestForm::kPools:
    case PTileRequestForm::kDegeneracy:
    case PTileRequestForm::kShortest:
    case PTileRequestForm::kLongest:
    case PTileRequestForm::kLongestRun: return true;
    default: return false;
    }
}

// Strips spaces and tabs at both ends; a text of nothing else becomes empty, which lets callers
// test for a blank field with empty().
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Reads the number with from_chars, which ignores the locale: the decimal sign is a point, and a
// leading '+' is refused. The bounds are inclusive. With `whole` set, "3.0" and "1e3" still pass,
// since the value is tested and not its spelling.
std::optional<double> NumberIn(const std::string& text, double lowest, double highest, bool whole)
{
    const std::string trimmed = Trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The end must be the text's end, so "12 b" is refused. from_chars also accepts "inf" and
    // "nan", and a NaN would slip through both range comparisons, hence the test for a finite
    // value.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value) ||
        value < lowest || value > highest || (whole && value != std::floor(value)))
        return std::nullopt;
    return value;
}

// Builds a sentence from the field's row, such as "The pools must be a whole number from 1 to 8."
// The range is printed with ten digits so that 2147483647 comes out in full and not as
// 2.14748e+09.
std::string Refusal(PTileRequestForm::Field field, bool whole)
{
    const PTileRequestForm::Row& row = PTileRequestForm::RowOf(field);
    std::ostringstream text;
    text << row.name << " must be " << (whole ? "a whole number" : "a number");
    if (row.highest != PTileRequestForm::kUnbounded)
        text << " from " << PNumberText::Of("%.10g", row.lowest) << " to " << PNumberText::Of("%.10g", row.highest);
    text << ".";
    return text.str();
}

// A scheme name stands in file names and BED columns: letters, digits, '-' and '.' only.
bool IsSchemeName(const std::string& name)
{
    if (name.empty())
        return false;
    // isalnum is undefined for a negative char, which a byte of a UTF-8 letter can be, so the
    // letter is cast first.
    for (const char letter : name)
        if (!std::isalnum(static_cast<unsigned char>(letter)) && letter != '-' && letter != '.')
            return false;
    return true;
}

// Expects values that have passed NumberIn: the lengths and the run are whole by then, so the
// casts to int drop nothing. What is not set here keeps the default of PTilePrimerCriteria.
PTilePrimerCriteria PrimerCriteriaOf(const std::array<double, PTileRequestForm::kFieldCount>& values)
{
    PTilePrimerCriteria primers;
    primers.tmLowest = static_cast<float>(values[PTileRequestForm::kTmLowest]);
    primers.tmHighest = static_cast<float>(values[PTileRequestForm::kTmHighest]);
    primers.shortest = static_cast<int>(values[PTileRequestForm::kShortest]);
    primers.longest = static_cast<int>(values[PTileRequestForm::kLongest]);
    primers.gcLowest = static_cast<float>(values[PTileRequestForm::kGcLowest]);
    primers.gcHighest = static_cast<float>(values[PTileRequestForm::kGcHighest]);
    primers.longestRun = static_cast<int>(values[PTileRequestForm::kLongestRun]);
    primers.structureMargin = static_cast<float>(values[PTileRequestForm::kStructureMargin]);
    primers.endStabilityLowest = static_cast<float>(values[PTileRequestForm::kEndLowest]);
    primers.endStabilityHighest = static_cast<float>(values[PTileRequestForm::kEndHighest]);
    primers.dimerCelsius = static_cast<float>(values[PTileRequestForm::kDimerCelsius]);
    return primers;
}

} // namespace

// The field must be a real one; kFieldCount is past the table's end.
const PTileRequestForm::Row& PTileRequestForm::RowOf(Field field)
{
    return kRows[field];
}

// The counterpart of Gather. Figures written with %g keep six significant digits, so a finer value
// comes back rounded when the texts are read again.
PTileRequestForm::Texts PTileRequestForm::TextsOf(const PTileRequest& request)
{
    Texts texts;
    texts[kRegion] = RegionsText(request.regions);
    texts[kAmplicon] = std::to_string(request.ampliconLength);
    texts[kSpread] = std::to_string(request.ampliconTolerance);
    texts[kOverlap] = std::to_string(request.overlap);
    texts[kPools] = std::to_string(request.pools);
    // A fraction becomes a percentage: 0.05 shows as 5. %g also hides the residue of the product,
    // as 0.07 * 100 is slightly more than 7 in doubles.
    texts[kVariation] = PNumberText::Of("%g", request.variationThreshold * 100);
    texts[kDegeneracy] = std::to_string(request.maxDegeneracy);
    texts[kDimer] = PNumberText::Of("%g", request.dimerThreshold);
    texts[kScheme] = request.scheme;
    const PTilePrimerCriteria& primers = request.primers;
    texts[kTmLowest] = PNumberText::Of("%g", primers.tmLowest);
    texts[kTmHighest] = PNumberText::Of("%g", primers.tmHighest);
    texts[kShortest] = std::to_string(primers.shortest);
    texts[kLongest] = std::to_string(primers.longest);
    texts[kGcLowest] = PNumberText::Of("%g", primers.gcLowest);
    texts[kGcHighest] = PNumberText::Of("%g", primers.gcHighest);
    texts[kLongestRun] = std::to_string(primers.longestRun);
    texts[kStructureMargin] = PNumberText::Of("%g", primers.structureMargin);
    texts[kEndLowest] = PNumberText::Of("%g", primers.endStabilityLowest);
    texts[kEndHighest] = PNumberText::Of("%g", primers.endStabilityHighest);
    texts[kDimerCelsius] = PNumberText::Of("%g", primers.dimerCelsius);
    return texts;
}

// Checks the numbers in the order of kNumbers, then the region, the scheme name and last the
// primer criteria as a set. `base` is taken by value, so a refusal leaves the caller's request
// untouched.
PTileRequestForm::Gathered PTileRequestForm::Gather(const Texts& texts, PTileRequest base)
{
    // Indexed by Field as well; the region's and the scheme's slots stay 0 and are not read.
    std::array<double, kFieldCount> values{};
    for (const Field field : kNumbers) {
        const bool whole = IsWhole(field);
        const std::optional<double> value = NumberIn(texts[field], kRows[field].lowest, kRows[field].highest, whole);
        if (!value)
            return {std::nullopt, Refusal(field, whole)};
        values[field] = *value;
    }
    // The reference is not known here, so the ranges are held only to the greatest length;
    // PTileWindow::Run passes the real length to the request's own Refusal once the file is read.
    const std::optional<std::vector<PTileRequest::Range>> regions = ParseRegions(texts[kRegion], kLongestReference);
    if (!regions)
        return {std::nullopt, "The region must be \"whole\" or ranges of bases such as 1-5000, 8001-12000."};
    const std::string scheme = Trimmed(texts[kScheme]);
    if (!IsSchemeName(scheme))
        return {std::nullopt, "The scheme name must be letters, digits, '-' or '.', without spaces."};
    base.regions = *regions;
    base.ampliconLength = static_cast<int32_t>(values[kAmplicon]);
    base.ampliconTolerance = static_cast<int32_t>(values[kSpread]);
    base.overlap = static_cast<int32_t>(values[kOverlap]);
    base.pools = static_cast<int>(values[kPools]);
    base.variationThreshold = values[kVariation] / 100;
    base.maxDegeneracy = static_cast<int>(values[kDegeneracy]);
    base.dimerThreshold = static_cast<float>(values[kDimer]);
    base.scheme = scheme;
    base.primers = PrimerCriteriaOf(values);
    // Each figure may be in order while the set is not, so the criteria judge themselves after
    // they are filled in.
    if (std::string refusal = base.primers.Refusal(); !refusal.empty())
        return {std::nullopt, std::move(refusal)};
    return {std::move(base), {}};
}

// An empty list stands for the whole reference, while nullopt means unreadable text; callers must
// tell the two apart. Ranges stay in the order written: "1-5000, 8001-12000" gives {0, 5000} and
// {8000, 12000}.
std::optional<std::vector<PTileRequest::Range>> PTileRequestForm::ParseRegions(const std::string& text,
                                                                                int32_t length)
{
    std::vector<PTileRequest::Range> regions;
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty() || trimmed == kWhole)
        return regions;
    // The loop runs while next equals the size too, so the text after a trailing comma counts as
    // an empty part and is refused: "1-5," fails. After the last part next is size + 1, which ends
    // it.
    for (std::size_t next = 0; next <= trimmed.size();) {
        const std::size_t comma = std::min(trimmed.find(',', next), trimmed.size());
        const std::string part = trimmed.substr(next, comma - next);
        next = comma + 1;
        // The first dash splits the part, so a minus sign cannot pass: "-5-10" has nothing before
        // the dash, and "1--5" reads -5, below the lowest base.
        const std::size_t dash = part.find('-');
        if (dash == std::string::npos)
            return std::nullopt;
        const std::optional<double> from = NumberIn(part.substr(0, dash), 1, length, true);
        const std::optional<double> to = NumberIn(part.substr(dash + 1), 1, length, true);
        if (!from || !to || *to < *from)
            return std::nullopt;
        // The range is half-open from 0: the first base drops by one, and the last base counted
        // from 1 is already the end.
        regions.push_back({static_cast<int32_t>(*from) - 1, static_cast<int32_t>(*to)});
    }
    return regions;
}

// The counterpart of ParseRegions: {0, 5000} is written "1-5000", and no ranges as the whole
// reference.
std::string PTileRequestForm::RegionsText(const std::vector<PTileRequest::Range>& regions)
{
    if (regions.empty())
        return kWhole;
    std::string text;
    for (const PTileRequest::Range& range : regions) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(range.start + 1) + "-" + std::to_string(range.end);
    }
    return text;
}
