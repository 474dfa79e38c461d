/*
 * Saves a panel design as lines of tab-separated fields and reads it back. Format writes a heading
 * with the version, then the reference, the request, the amplicons with their primers, the gaps
 * and the dimers. Parse splits each line and passes it to ReadDesignLine, which leaves the
 * request's lines to ReadRequestLine; all values gather in a Reading, from which Assemble builds
 * the design once the text is read. A value that cannot be read throws BadLine, which Parse turns
 * into a message. Names with line breaks are refused before writing, as a line's end is the end of
 * its record.
 */
#include "panel/PTileDesignFile.h"

#include "platform/collect/SafeFileWriter.h"
#include "primer/PPrimerProperties.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// What makes a line unreadable; caught once for the whole file.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Nine significant digits bring a float back unchanged: 0.1f is written as 0.100000001. A value
// held as a double is cut to those nine digits.
std::string Exact(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Fields are written unescaped, so a tab within one reads back as a boundary between two; only a
// last field can be joined again, by Rest.
void Line(std::ostream& out, const Fields& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        out << (i ? "\t" : "") << fields[i];
    out << '\n';
}

// Empty fields are kept, and even an empty line gives one empty field, so the readers can rely on
// fields[0].
Fields Split(const std::string& line)
{
    Fields fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = line.find('\t', from);
        // After the last tab the length is far larger than what is left, and substr then takes the
        // text to its end.
        fields.push_back(line.substr(from, tab - from));
        if (tab == std::string::npos)
            return fields;
        from = tab + 1;
    }
}

long Whole(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The number must fill the field, so "12a" is refused. Empty text needs its own test, as its
    // end pointer also stands on the closing zero.
    if (text.empty() || *end != '\0')
        throw BadLine("\"" + text + "\" is not a whole number");
    return value;
}

double Real(const std::string& text)
{
    char* end = nullptr;
    // Exponents are read too, which Exact writes for very small or large values, such as 1e-05.
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        throw BadLine("\"" + text + "\" is not a number");
    return value;
}

// The text from field `first` to the line's end, tabs and all: for a last field that may hold tabs.
std::string Rest(const Fields& fields, std::size_t first)
{
    // Split cut at each tab, so putting one back between the fields restores the text exactly. The
    // callers check the number of fields first, so that this one exists.
    std::string rest = fields[first];
    for (std::size_t i = first + 1; i < fields.size(); ++i)
        rest += "\t" + fields[i];
    return rest;
}

bool HoldsTab(const std::string& text)
{
    return text.find('\t') != std::string::npos;
}

bool HoldsLineBreak(const std::string& text)
{
    // Only the newline counts, as getline ends a line at nothing else.
    return text.find('\n') != std::string::npos;
}

bool AnyHoldsTab(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        if (HoldsTab(text))
            return true;
    return false;
}

// `count` fields, or at least that many when the last may hold tabs.
void Need(const Fields& fields, std::size_t count, bool lastHoldsTabs = false)
{
    // The count includes the key, but the message tells of values alone: a "gap" line of three
    // fields where four are needed holds 2 values, not 3.
    if (fields.size() != count && !(lastHoldsTabs && fields.size() > count))
        throw BadLine("a \"" + fields[0] + "\" line holds " + std::to_string(fields.size() - 1) + " values, not " +
                      std::to_string(count - 1));
}

// The words saved in the file, kept apart from the texts of Gap::Describe. ReasonOf must know each
// of them, or a saved design no longer opens.
const char* ReasonKey(PTileDesign::GapReason reason)
{
    switch (reason) {
    case PTileDesign::GapReason::kOnlyVariablePositions: return "variable";
    case PTileDesign::GapReason::kDimerConflicts: return "dimer";
    case PTileDesign::GapReason::kPoolProducts: return "products";
    case PTileDesign::GapReason::kNoPrimerPasses: break;
    }
    return "no-primer";
}

PTileDesign::GapReason ReasonOf(const std::string& key)
{
    if (key == "variable")
        return PTileDesign::GapReason::kOnlyVariablePositions;
    if (key == "dimer")
        return PTileDesign::GapReason::kDimerConflicts;
    if (key == "products")
        return PTileDesign::GapReason::kPoolProducts;
    if (key == "no-primer")
        return PTileDesign::GapReason::kNoPrimerPasses;
    // An unknown word refuses the file instead of passing for one of the known reasons.
    throw BadLine("\"" + key + "\" is no reason for a gap");
}

// PrimerOf reads these by position, so the order must change in both. Name, pool and direction are
// not written, as AddAmplicon sets them again on loading.
Fields PrimerFields(const char* key, const PTileDesign::Primer& primer)
{
    return {key, primer.sequence, std::to_string(primer.start), std::to_string(primer.end),
            primer.tm ? Exact(*primer.tm) : PTileDesign::Primer::kWithheldRating,
            Exact(primer.gcPercent), Exact(primer.freeEnergy), Exact(primer.degeneracy),
            primer.ShownRating()};
}

PTileDesign::Primer PrimerOf(const Fields& fields)
{
    // Nine fields are the key and the eight values PrimerFields writes.
    Need(fields, 9);
    PTileDesign::Primer primer;
    primer.sequence = fields[1];
    primer.start = int32_t(Whole(fields[2]));
    primer.end = int32_t(Whole(fields[3]));
    // Designs saved before degenerate primers went without a Tm hold 0 for theirs.
    if (fields[4] != PTileDesign::Primer::kWithheldRating && !PPrimerProperties::HasDegenerateLetter(primer.sequence))
        primer.tm = float(Real(fields[4]));
    primer.gcPercent = float(Real(fields[5]));
    primer.freeEnergy = float(Real(fields[6]));
    primer.degeneracy = float(Real(fields[7]));
    // The dash stands for a withheld rating and leaves it absent, while a 0 is read as a rating of
    // 0.
    if (fields[8] != PTileDesign::Primer::kWithheldRating)
        primer.rating = int(Whole(fields[8]));
    return primer;
}

void WriteRequest(std::ostream& out, const PTileRequest& request)
{
    Line(out, {"scheme", request.scheme});
    Line(out, {"amplicon", std::to_string(request.ampliconLength), std::to_string(request.ampliconTolerance)});
    Line(out, {"overlap", std::to_string(request.overlap)});
    Line(out, {"pools", std::to_string(request.pools)});
    Line(out, {"variation", Exact(request.variationThreshold), std::to_string(request.threePrimeBases),
               std::to_string(request.maxDegeneracy)});
    Line(out, {"dimer", Exact(request.dimerThreshold)});
    // The line is left out when the criteria come from the search, and its absence is what brings
    // that choice back: OldRequest starts with it set and only a "primers" line clears it.
    if (const PTilePrimerCriteria& primers = request.primers; !primers.fromSearchCriteria)
        Line(out, {"primers", Exact(primers.tmLowest), Exact(primers.tmHighest), std::to_string(primers.shortest),
                   std::to_string(primers.longest), Exact(primers.gcLowest), Exact(primers.gcHighest),
                   std::to_string(primers.longestRun), Exact(primers.structureMargin),
                   Exact(primers.endStabilityLowest), Exact(primers.endStabilityHighest), Exact(primers.dimerCelsius)});
    for (const PTileRequest::Range& range : request.regions)
        Line(out, {"region", std::to_string(range.start), std::to_string(range.end)});
    const PSearchCriteria& criteria = request.criteria;
    // Two lengths come first, then one switch for each criterion; ReadRequestLine counts on
    // exactly kCriteria of them.
    Fields switches{"criteria", std::to_string(criteria.primerLength), std::to_string(criteria.lengthTolerance)};
    for (const int16_t on : criteria.useCriterion)
        switches.push_back(std::to_string(on));
    Line(out, switches);
    const POffTargetSettings& offTarget = criteria.offTarget;
    Fields background{"background", std::to_string(offTarget.action), std::to_string(offTarget.maxMismatches),
                      std::to_string(offTarget.threePrimeExact), std::to_string(offTarget.maxProductLength)};
    // A file whose name holds a tab takes a line of its own, where it runs to the line's end.
    const bool filesOnLines = AnyHoldsTab(offTarget.files);
    // A single name with a tab sends all the names to lines of their own, so the files keep their
    // order.
    if (!filesOnLines)
        background.insert(background.end(), offTarget.files.begin(), offTarget.files.end());
    Line(out, background);
    if (filesOnLines)
        for (const std::string& file : offTarget.files)
            Line(out, {"background-file", file});
}

// Reads the request's lines into `request`; false for a line of another kind.
bool ReadRequestLine(const Fields& fields, PTileRequest& request)
{
    // Each key sets its own part of the request. A repeated line replaces the earlier values,
    // except for "region" and "background-file", which add to their lists.
    const std::string& key = fields[0];
    if (key == "scheme") {
        Need(fields, 2);
        request.scheme = fields[1];
    } else if (key == "amplicon") {
        Need(fields, 3);
        request.ampliconLength = int32_t(Whole(fields[1]));
        request.ampliconTolerance = int32_t(Whole(fields[2]));
    } else if (key == "overlap") {
        Need(fields, 2);
        request.overlap = int32_t(Whole(fields[1]));
    } else if (key == "pools") {
        Need(fields, 2);
        request.pools = int(Whole(fields[1]));
    } else if (key == "variation") {
        Need(fields, 4);
        request.variationThreshold = Real(fields[1]);
        request.threePrimeBases = int(Whole(fields[2]));
        request.maxDegeneracy = int(Whole(fields[3]));
    } else if (key == "dimer") {
        Need(fields, 2);
        request.dimerThreshold = float(Real(fields[1]));
    } else if (key == "primers") {
        // Twelve fields are the key and eleven values, in the order WriteRequest gives them.
        Need(fields, 12);
        PTilePrimerCriteria& primers = request.primers;
        primers.tmLowest = float(Real(fields[1]));
        primers.tmHighest = float(Real(fields[2]));
        primers.shortest = int(Whole(fields[3]));
        primers.longest = int(Whole(fields[4]));
        primers.gcLowest = float(Real(fields[5]));
        primers.gcHighest = float(Real(fields[6]));
        primers.longestRun = int(Whole(fields[7]));
        primers.structureMargin = float(Real(fields[8]));
        primers.endStabilityLowest = float(Real(fields[9]));
        primers.endStabilityHighest = float(Real(fields[10]));
        primers.dimerCelsius = float(Real(fields[11]));
        // The line's presence means that the panel has criteria of its own, so the mark set by
        // OldRequest is taken back.
        primers.fromSearchCriteria = false;
    } else if (key == "region") {
        Need(fields, 3);
        request.regions.push_back({int32_t(Whole(fields[1])), int32_t(Whole(fields[2]))});
    } else if (key == "criteria") {
        Need(fields, 3 + PSearchCriteria::kCriteria);
        request.criteria.primerLength = int32_t(Whole(fields[1]));
        request.criteria.lengthTolerance = int32_t(Whole(fields[2]));
        // Any value but 0 switches the criterion on and is stored as 1.
        for (int i = 0; i < PSearchCriteria::kCriteria; ++i)
            request.criteria.useCriterion[i] = int16_t(Whole(fields[std::size_t(3 + i)]) != 0);
    } else if (key == "background") {
        // Four settings are required and any number of file names may follow, so Need is called
        // only for its message when there are too few.
        if (fields.size() < 5)
            Need(fields, 5);
        POffTargetSettings& offTarget = request.criteria.offTarget;
        offTarget.action = int32_t(Whole(fields[1]));
        offTarget.maxMismatches = int32_t(Whole(fields[2]));
        offTarget.threePrimeExact = int32_t(Whole(fields[3]));
        offTarget.maxProductLength = int32_t(Whole(fields[4]));
        // This replaces the files read so far, so "background-file" lines must come after this
        // one, as WriteRequest places them.
        offTarget.files.assign(fields.begin() + 5, fields.end());
        // Testing here lets the message name this line, which a test of the finished design could
        // not.
        if (!offTarget.HasValidFields())
            throw BadLine("the background settings are out of range");
    } else if (key == "background-file") {
        Need(fields, 2, true);
        const std::string file = Rest(fields, 1);
        // A key followed by a tab and nothing more has its two fields and passes Need, so the
        // empty name is caught here.
        if (file.empty())
            throw BadLine("a background file has no name");
        request.criteria.offTarget.files.push_back(file);
    } else {
        return false;
    }
    return true;
}

// A design without a "primers" line was saved before panels had criteria of their own.
PTileRequest OldRequest()
{
    // The defaults also stand for each request line the file does not hold.
    PTileRequest request = PTileRequest::MakeDefault();
    request.primers.fromSearchCriteria = true;
    return request;
}

// Gathers what the lines give until the design can be built. The amplicons and the primer pairs
// are two lists matched by position, so their order in the file counts.
struct Reading {
    PTileRequest request = OldRequest();
    std::string referenceName;
    int32_t referenceLength = 0;
    std::string referencePath;
    bool cancelled = false;
    std::vector<PTileDesign::Amplicon> amplicons;
    std::vector<std::pair<PTileDesign::Primer, PTileDesign::Primer>> primers;
    std::vector<PTileDesign::Gap> gaps;
    std::vector<PTileDesign::PoolDimer> dimers;
};

void ReadDesignLine(const Fields& fields, Reading& reading)
{
    const std::string& key = fields[0];
    if (key == "reference") {
        // The path comes last and may hold tabs, so four fields are the least: a path with one tab
        // makes five, which Rest joins again from field 3.
        Need(fields, 4, true);
        reading.referenceName = fields[1];
        reading.referenceLength = int32_t(Whole(fields[2]));
        reading.referencePath = Rest(fields, 3);
    } else if (key == "reference-name") {
        Need(fields, 2, true);
        // Format leaves the name on the "reference" line empty when it holds a tab, and this line,
        // coming after it, fills it in.
        reading.referenceName = Rest(fields, 1);
    } else if (key == "cancelled") {
        Need(fields, 2);
        reading.cancelled = Whole(fields[1]) != 0;
    } else if (key == "amplicon-at") {
        // Designs saved before panels had criteria of their own hold the pair search's stringency
        // before the off-targets.
        if (fields.size() != 6)
            Need(fields, 5);
        PTileDesign::Amplicon amplicon;
        amplicon.pool = int(Whole(fields[1]));
        amplicon.start = int32_t(Whole(fields[2]));
        amplicon.end = int32_t(Whole(fields[3]));
        // The off-targets are the last field in both forms, the fifth of five or the sixth of six,
        // so the older extra value is passed over.
        amplicon.offTargets = int(Whole(fields.back()));
        reading.amplicons.push_back(amplicon);
    } else if (key == "left") {
        // A left primer opens a new pair with a default right one, which the "right" line after it
        // fills in.
        reading.primers.emplace_back(PrimerOf(fields), PTileDesign::Primer{});
    } else if (key == "right") {
        if (reading.primers.empty())
            throw BadLine("a right primer comes before its left one");
        reading.primers.back().second = PrimerOf(fields);
    } else if (key == "gap") {
        Need(fields, 4);
        reading.gaps.push_back({int32_t(Whole(fields[1])), int32_t(Whole(fields[2])), ReasonOf(fields[3])});
    } else if (key == "pool-dimer") {
        Need(fields, 5);
        PTileDesign::PoolDimer dimer;
        dimer.pool = int(Whole(fields[1]));
        // Format writes -1 for an absent primer, so a negative index leaves the field empty.
        if (const long first = Whole(fields[2]); first >= 0)
            dimer.first = std::size_t(first);
        if (const long second = Whole(fields[3]); second >= 0)
            dimer.second = std::size_t(second);
        dimer.freeEnergy = float(Real(fields[4]));
        reading.dimers.push_back(dimer);
    } else if (!ReadRequestLine(fields, reading.request)) {
        // A key neither reader knows refuses the whole file, so a design is not opened with part
        // of its lines passed over.
        throw BadLine("\"" + key + "\" is no line of a panel design");
    }
}

PTileDesign Assemble(Reading& reading)
{
    // The pairs are joined to the amplicons by position below, so the two lists must be of one
    // length before the loop indexes both.
    if (reading.primers.size() != reading.amplicons.size())
        throw BadLine("the amplicons and their primers do not match");
    // The request is judged only now, as its lines are spread over the file and the test needs the
    // reference's length as well.
    if (std::string refusal = reading.request.Refusal(reading.referenceLength); !refusal.empty())
        throw BadLine(refusal);
    PTileDesign design(reading.request, reading.referenceName, reading.referenceLength);
    // Adding in the file's order gives the amplicons their numbers and names again, and the
    // primers their indices: the third amplicon's pair takes 4 and 5, so the indices saved with
    // the dimers still fit.
    for (std::size_t i = 0; i < reading.amplicons.size(); ++i)
        design.AddAmplicon(reading.amplicons[i], reading.primers[i].first, reading.primers[i].second);
    for (const PTileDesign::Gap& gap : reading.gaps)
        design.AddGap(gap);
    for (const PTileDesign::PoolDimer& dimer : reading.dimers) {
        // The indices can be tested only after all primers have joined the design; one past the
        // end would make a later lookup read outside the list.
        if ((dimer.first && *dimer.first >= design.GetPrimers().size()) ||
            (dimer.second && *dimer.second >= design.GetPrimers().size()))
            throw BadLine("a pool's dimer names a primer the design does not hold");
    }
    design.SetPoolDimers(reading.dimers);
    design.SetCancelled(reading.cancelled);
    return design;
}

}  // namespace

std::string PTileDesignFile::Format(const PTileDesign& design, const std::string& referencePath)
{
    std::ostringstream out;
    // Parse compares this line as a whole, so a change of kVersion makes the files saved before it
    // unreadable unless Parse is taught to accept them.
    Line(out, {kMagic, std::to_string(kVersion)});
    // A name holding a tab follows on a line of its own, where it runs to the line's end.
    const std::string& name = design.GetReferenceName();
    Line(out, {"reference", HoldsTab(name) ? std::string() : name, std::to_string(design.GetReferenceLength()),
               referencePath});
    if (HoldsTab(name))
        Line(out, {"reference-name", name});
    WriteRequest(out, design.GetRequest());
    for (const PTileDesign::Amplicon& amplicon : design.GetAmplicons()) {
        Line(out, {"amplicon-at", std::to_string(amplicon.pool), std::to_string(amplicon.start),
                   std::to_string(amplicon.end), std::to_string(amplicon.offTargets)});
        // The two primer lines follow their amplicon at once, since nothing in them tells which
        // amplicon they belong to.
        Line(out, PrimerFields("left", design.GetPrimers().at(amplicon.left)));
        Line(out, PrimerFields("right", design.GetPrimers().at(amplicon.right)));
    }
    for (const PTileDesign::Gap& gap : design.GetGaps())
        Line(out, {"gap", std::to_string(gap.start), std::to_string(gap.end), ReasonKey(gap.reason)});
    // An absent primer is written as -1, which no index can be.
    for (const PTileDesign::PoolDimer& dimer : design.GetPoolDimers())
        Line(out, {"pool-dimer", std::to_string(dimer.pool), std::to_string(dimer.first ? long(*dimer.first) : -1),
                   std::to_string(dimer.second ? long(*dimer.second) : -1), Exact(dimer.freeEnergy)});
    Line(out, {"cancelled", design.WasCancelled() ? "1" : "0"});
    return out.str();
}

PTileDesignFile::Loaded PTileDesignFile::Parse(const std::string& text, const std::string& shownName)
{
    std::istringstream lines(text);
    std::string line;
    int number = 1;
    // The line at fault; 0 when the fault is the whole design's.
    int atLine = 0;
    Reading reading;
    try {
        // The heading must match in full; an empty text fails at getline and gets the same
        // message.
        if (!std::getline(lines, line) || Split(line) != Fields{kMagic, std::to_string(kVersion)})
            throw BadLine("it is not a panel design of version " + std::to_string(kVersion));
        while (std::getline(lines, line)) {
            atLine = ++number;
            ReadDesignLine(Split(line), reading);
        }
        // Faults found from here on concern the design as a whole and must not be blamed on the
        // last line read.
        atLine = 0;
        return Loaded{Assemble(reading), reading.referencePath, {}};
    } catch (const BadLine& bad) {
        const std::string where = atLine > 0 ? "line " + std::to_string(atLine) + ": " : "";
        std::string reason = bad.what();
        // Some messages may bring their own full stop. Calling back() needs a text that is not
        // empty, which holds for each BadLine thrown here.
        if (reason.back() != '.')
            reason += '.';
        return Loaded{std::nullopt, {}, shownName + " cannot be opened: " + where + reason};
    }
}

std::string PTileDesignFile::Unsavable(const PTileRequest& request, const std::string& referenceName,
                                       const std::string& referencePath)
{
    // A line break would end the record early and leave the rest of the name to be read as a line
    // of its own. Tabs need no refusal in these names, as Format and WriteRequest make room for
    // them.
    const std::string cannot = "; a panel design file cannot hold a line break. Rename it and design the panel again.";
    if (HoldsLineBreak(referencePath))
        return "The reference file \"" + referencePath + "\" has a line break in its name" + cannot;
    if (HoldsLineBreak(referenceName))
        return "The reference \"" + referenceName + "\" has a line break in its name" + cannot;
    for (const std::string& file : request.criteria.offTarget.files)
        if (HoldsLineBreak(file))
            return "The background file \"" + file + "\" has a line break in its name" + cannot;
    return {};
}

bool PTileDesignFile::Write(const std::string& path, const PTileDesign& design, const std::string& referencePath,
                            std::string& error)
{
    // The refusal comes before the writer is created, so a name that cannot be saved leaves a file
    // already at the path untouched.
    if (std::string refusal = Unsavable(design.GetRequest(), design.GetReferenceName(), referencePath);
        !refusal.empty()) {
        error = std::move(refusal);
        return false;
    }
    SafeFileWriter writer(path);
    writer.write(Format(design, referencePath));
    // Success is reported only once commit returns true; error is set only on failure.
    if (writer.commit())
        return true;
    error = writer.error();
    return false;
}

PTileDesignFile::Loaded PTileDesignFile::Read(const std::string& path)
{
    // Binary mode hands Parse the bytes as they stand, without the translation of line ends some
    // platforms make.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Loaded{std::nullopt, {}, path + " cannot be opened: it cannot be read."};
    std::ostringstream whole;
    // An empty file gives an empty text, which Parse refuses for its missing heading.
    whole << file.rdbuf();
    return Parse(whole.str(), path);
}
