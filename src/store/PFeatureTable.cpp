/*
 * Splits a record's header into the lines before the feature table, the table and the lines after
 * it, and keeps the features in step with changes to the letters. FromHeader reads the table,
 * Follow, CutAt and ReverseComplement adjust each feature's location and mark what changed, and
 * HeaderLines puts the header together again. The marks decide the output: an unmoved feature
 * keeps its original key and location lines, a moved one gets them rewritten. If one feature
 * cannot be read, the table counts as unreadable, the changes pass it by and its lines are written
 * back as they came.
 */
#include "store/PFeatureTable.h"

#include <algorithm>
#include <cctype>

namespace {

// Columns here count from 0: keys start in the sixth column of a line and values in the
// twenty-second. Both formats have a prefix of five characters, so the same columns serve both.
constexpr std::size_t kKeyColumn = 5;
constexpr std::size_t kValueColumn = 21;
constexpr std::size_t kLineWidth = 79;

// A line indented past column 22 (a tab read as blanks to its tab stop) holds its text after
// the blanks.
std::string ValueOf(const std::string& line)
{
    const std::size_t text = line.find_first_not_of(' ', kValueColumn);
    return text == std::string::npos ? std::string() : line.substr(text);
}

// Lines of a feature or a qualifier carry their text from column 22; the columns before are
// the prefix and, on a feature's first line, its key.
bool IsContinuation(const std::string& line)
{
    // A line long enough but blank from the key column on also passes, since npos is greater than
    // any column; ValueOf then gives an empty text.
    return line.size() > kValueColumn && line.find_first_not_of(' ', kKeyColumn) >= kValueColumn;
}

// Inside a quoted value a line may begin with '/'; quotes inside are doubled, so the count
// of quotes tells whether a value is still open.
bool LeavesQuoteOpen(const std::string& text, bool open)
{
    // A doubled quote flips the state twice and so leaves it unchanged. The caller passes the
    // state from the previous line and keeps the result for the next.
    for (const char c : text)
        if (c == '"')
            open = !open;
    return open;
}

// A location too long for one line is broken after a comma.
std::vector<std::string> WrappedLocation(const std::string& location)
{
    // Leaves 58 characters for each piece.
    constexpr std::size_t width = kLineWidth - kValueColumn;
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (location.size() - at > width) {
        // The search starts at the last character that fits, so the comma ends its line. A comma
        // before `at` belongs to an earlier piece; then the text is cut at full width, which does
        // no harm to reading because ReadFeature joins the pieces without a blank.
        const std::size_t comma = location.rfind(',', at + width - 1);
        const std::size_t cut = comma == std::string::npos || comma < at ? at + width : comma + 1;
        pieces.push_back(location.substr(at, cut - at));
        at = cut;
    }
    pieces.push_back(location.substr(at));
    return pieces;
}

// Typed letters may come in either case.
bool SameLetters(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

PFeatureTable PFeatureTable::FromHeader(const std::vector<std::string>& header, Style style)
{
    PFeatureTable table;
    table.itsStyle = style;
    std::size_t first = header.size();
    std::size_t end = header.size();
    if (style == Style::GenBank) {
        const auto features = std::find_if(header.begin(), header.end(),
                                           [](const std::string& line) { return line.starts_with("FEATURES"); });
        if (features != header.end()) {
            // The FEATURES line itself goes to the lines before the table, and the table runs on
            // while lines begin with a blank.
            first = static_cast<std::size_t>(features - header.begin()) + 1;
            end = first;
            while (end < header.size() && !header[end].empty() && header[end][0] == ' ')
                ++end;
        }
    } else {
        // The table spans from the first FT line to the last. Another kind of line in between is
        // therefore included, and makes ReadFeature fail.
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i].starts_with("FT")) {
                first = std::min(first, i);
                end = i + 1;
            }
        end = std::max(end, first);
        if (first == header.size())
            end = first;
    }
    table.itsBefore.assign(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(first));
    table.itsTableLines.assign(header.begin() + static_cast<std::ptrdiff_t>(first),
                               header.begin() + static_cast<std::ptrdiff_t>(end));
    table.itsAfter.assign(header.begin() + static_cast<std::ptrdiff_t>(end), header.end());
    // ReadFeature moves `at` past the feature it read, and a failure ends the loop, so there is no
    // endless pass over one line.
    for (std::size_t at = 0; at < table.itsTableLines.size() && table.itsReadable;) {
        std::optional<Feature> feature = ReadFeature(table.itsTableLines, at, style);
        table.itsReadable = feature.has_value();
        if (feature)
            table.itsFeatures.push_back(std::move(*feature));
    }
    // All or nothing: HeaderLines writes either the features or the raw table lines, so a partly
    // filled list must not pass for the whole table.
    if (!table.itsReadable)
        table.itsFeatures.clear();
    return table;
}

bool PFeatureTable::StartsFeature(const std::string& line)
{
    // The key must start exactly in its column, end before the value column and be followed by
    // blanks up to there. That leaves room for at most 15 characters of key. A continuation line
    // is blank in the key column and so fails the second test.
    return line.size() > kValueColumn && line[kKeyColumn] != ' ' && line.find(' ', kKeyColumn) < kValueColumn &&
           line.find_first_not_of(' ', line.find(' ', kKeyColumn)) >= kValueColumn;
}

std::optional<PFeatureTable::Feature> PFeatureTable::ReadFeature(const std::vector<std::string>& lines,
                                                                 std::size_t& at, Style style)
{
    const std::string prefix = style == Style::Embl ? "FT   " : "     ";
    const auto ownLine = [&](const std::string& line) { return line.starts_with(prefix); };
    if (!ownLine(lines[at]) || !StartsFeature(lines[at]))
        return std::nullopt;
    Feature feature;
    const std::string& first = lines[at];
    feature.key = first.substr(kKeyColumn, first.find(' ', kKeyColumn) - kKeyColumn);
    std::string location = ValueOf(first);
    feature.lines.push_back(first);
    ++at;
    bool inQualifiers = false;
    bool quoteOpen = false;
    for (; at < lines.size() && ownLine(lines[at]) && !StartsFeature(lines[at]); ++at) {
        const std::string& line = lines[at];
        if (!IsContinuation(line))
            return std::nullopt;
        const std::string value = ValueOf(line);
        // Once a '/' has opened the first qualifier, all further lines of the feature belong to
        // qualifiers, whether or not they begin with one. So qualifierLines is the tail of lines,
        // which Written depends on.
        inQualifiers = inQualifiers || (!value.empty() && value.front() == '/');
        feature.lines.push_back(line);
        if (!inQualifiers) {
            location += value;
            continue;
        }
        feature.qualifierLines.push_back(line);
        quoteOpen = LeavesQuoteOpen(value, quoteOpen);
    }
    // The loop also stops at a line without the table's prefix; that makes the table unreadable,
    // while the start of the next feature or the end of the lines is fine.
    if (at < lines.size() && !ownLine(lines[at]))
        return std::nullopt;
    feature.locationText = location;
    feature.location = PFeatureLocation::Parse(location);
    // Features enter the table only with a parsed location, which is why the other methods use it
    // without a check.
    if (!feature.location)
        return std::nullopt;
    return feature;
}

// Expects locations that still refer to savedLetters, and edits in the order they were made, since
// each is applied to places already moved by the ones before.
void PFeatureTable::Follow(const std::vector<PLetterEdit>& edits, std::string_view savedLetters,
                          std::string_view finalLetters, std::vector<std::string>& dropped)
{
    if (!itsReadable)
        return;
    // Must come before the edits: afterwards the locations no longer fit savedLetters.
    for (Feature& feature : itsFeatures)
        feature.lettersBefore = feature.location->Extract(savedLetters);
    for (const PLetterEdit& edit : edits)
        FollowOne(edit, dropped);
    for (Feature& feature : itsFeatures) {
        // Comparing the letters finds substitutions, which move no boundary, and passes over edits
        // that cancel out. A mark set by an earlier call stays set.
        feature.lettersChanged = feature.lettersChanged || !SameLetters(feature.location->Extract(finalLetters),
                                                                        feature.lettersBefore);
        feature.lettersBefore.clear();
    }
}

void PFeatureTable::FollowOne(const PLetterEdit& edit, std::vector<std::string>& dropped)
{
    std::erase_if(itsFeatures, [&](Feature& feature) {
        // Comparing the texts keeps `moved` false for a feature the edit did not touch, so its
        // lines keep their own spacing and line breaks.
        const std::string before = feature.location->ToText();
        if (!feature.location->Follow(edit)) {
            dropped.push_back(Describe(feature));
            return true;
        }
        feature.moved = feature.moved || feature.location->ToText() != before;
        return false;
    });
}

void PFeatureTable::CutAt(std::size_t length, std::vector<std::string>& cut, std::vector<std::string>& dropped)
{
    if (!itsReadable)
        return;
    std::erase_if(itsFeatures, [&](Feature& feature) {
        const std::string before = feature.location->ToText();
        if (!feature.location->CutAt(length)) {
            dropped.push_back(Describe(feature));
            return true;
        }
        // Cutting a record to 30 letters turns 10..40 into 10..>30, reported in `cut`, while
        // 35..50 goes to `dropped`. Both reports name the location as it was read from the header.
        if (feature.location->ToText() != before) {
            cut.push_back(Describe(feature));
            feature.moved = true;
            feature.lettersChanged = true;
        }
        return false;
    });
}

void PFeatureTable::ReverseComplement(std::size_t length)
{
    if (!itsReadable)
        return;
    // lettersChanged stays as it is, because the feature reads the same bases on the other strand;
    // a CDS keeps its /translation.
    for (Feature& feature : itsFeatures) {
        feature.location->ReverseComplement(length);
        feature.moved = true;
    }
}

// Takes the first qualifier of that name, and of its value only the part on the first line,
// without quotes. One written without "=" does not match, and the result is then empty.
std::string PFeatureTable::QualifierValue(const Feature& feature, const std::string& name)
{
    const std::string start = "/" + name + "=";
    for (const std::string& line : feature.qualifierLines) {
        const std::string value = ValueOf(line);
        if (!value.starts_with(start))
            continue;
        std::string text = value.substr(start.size());
        std::erase(text, '"');
        return text;
    }
    return std::string();
}

// "CDS lacZ at 10..40": the key, a name the feature gives itself, and where it lay.
std::string PFeatureTable::Describe(const Feature& feature) const
{
    std::string name;
    for (const char* qualifier : {"gene", "locus_tag", "label", "product"})
        if (name = QualifierValue(feature, qualifier); !name.empty())
            break;
    return feature.key + (name.empty() ? "" : " " + name) + " at " + feature.locationText;
}

std::string PFeatureTable::Prefix() const
{
    return itsStyle == Style::Embl ? "FT   " : "     ";
}

std::vector<std::string> PFeatureTable::Written(const Feature& feature) const
{
    // A CDS whose letters changed no longer codes its /translation: it goes.
    const bool dropTranslation = feature.key == "CDS" && feature.lettersChanged;
    std::vector<std::string> qualifiers;
    bool inTranslation = false;
    bool quoteOpen = false;
    for (const std::string& line : feature.qualifierLines) {
        const std::string value = ValueOf(line);
        // A new qualifier can begin only outside quotes. The test therefore uses the state before
        // this line: the later lines of a quoted /translation go with its first, and a line within
        // another value that happens to start with "/translation=" stays.
        if (!quoteOpen)
            inTranslation = dropTranslation && value.starts_with("/translation=");
        quoteOpen = LeavesQuoteOpen(value, quoteOpen);
        if (!inTranslation)
            qualifiers.push_back(line);
    }
    std::vector<std::string> lines;
    if (!feature.moved) {
        // The original lines without their qualifier tail; the qualifiers that remain are added
        // below in either case.
        lines.assign(feature.lines.begin(), feature.lines.end() - static_cast<std::ptrdiff_t>(feature.qualifierLines.size()));
    } else {
        const std::vector<std::string> pieces = WrappedLocation(feature.location->ToText());
        std::string keyField = Prefix() + feature.key;
        // "     CDS" is padded from 8 to 21 characters, so the location starts in the value
        // column. Later pieces get the prefix and blanks up to the same column.
        keyField.resize(std::max(keyField.size() + 1, kValueColumn), ' ');
        for (std::size_t i = 0; i < pieces.size(); ++i)
            lines.push_back((i == 0 ? keyField : Prefix() + std::string(kValueColumn - Prefix().size(), ' ')) + pieces[i]);
    }
    lines.insert(lines.end(), qualifiers.begin(), qualifiers.end());
    return lines;
}

std::vector<std::string> PFeatureTable::HeaderLines() const
{
    std::vector<std::string> lines = itsBefore;
    if (!itsReadable) {
        lines.insert(lines.end(), itsTableLines.begin(), itsTableLines.end());
    } else {
        for (const Feature& feature : itsFeatures) {
            const std::vector<std::string> written = Written(feature);
            lines.insert(lines.end(), written.begin(), written.end());
        }
    }
    lines.insert(lines.end(), itsAfter.begin(), itsAfter.end());
    return lines;
}

// In the same order as Keys, so equal indexes mean the same feature; both are empty for an
// unreadable table.
std::vector<std::string> PFeatureTable::Locations() const
{
    std::vector<std::string> locations;
    for (const Feature& feature : itsFeatures)
        locations.push_back(feature.location->ToText());
    return locations;
}

std::vector<std::string> PFeatureTable::FeatureLines() const
{
    std::vector<std::string> lines;
    if (!itsReadable) {
        // Raw lines may be shorter than the prefix, and substr throws past the end, hence the
        // clamp. Lines from Written carry the full prefix and need none.
        for (const std::string& line : itsTableLines)
            lines.push_back(line.substr(std::min(kKeyColumn, line.size())));
        return lines;
    }
    for (const Feature& feature : itsFeatures)
        for (const std::string& line : Written(feature))
            lines.push_back(line.substr(kKeyColumn));
    return lines;
}

std::vector<std::string> PFeatureTable::Keys() const
{
    std::vector<std::string> keys;
    for (const Feature& feature : itsFeatures)
        keys.push_back(feature.key);
    return keys;
}
