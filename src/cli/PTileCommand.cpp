/*
 * Turns the arguments of a tiling run into a PTileRequest, has PTileDesigner work out the panel,
 * and writes the files, the report and the table. Run drives it all: MakeRequest lays the options
 * over defaults and loaded criteria, and the input, request, background and output targets are
 * then checked, so that a refusal comes before the design starts. Refusals travel as PUsageError,
 * while a failed write after the design becomes an exit status. Positions are held from 0 with the
 * end excluded, and are shown from 1 with the end included.
 */
#include "cli/PTileCommand.h"

#include "cli/PCliSettings.h"
#include "cli/PCliStreams.h"
#include "cli/PConditionOptions.h"
#include "cli/PExitStatus.h"
#include "cli/PSearchCommand.h"
#include "cli/PStreamMessages.h"
#include "cli/PUsageError.h"
#include "panel/PTileDesignFile.h"
#include "panel/PTileDesigner.h"
#include "panel/PTileExport.h"
#include "panel/PTileInputReader.h"
#include "panel/PTileProgress.h"
#include "platform/collect/PTableWriter.h"
#include "platform/collect/SafeFileWriter.h"
#include "primer/PAnalysisSettings.h"

#include <climits>
#include <cstdio>

namespace {

// Bounds the length, tolerance and overlap options, in bases; it also keeps the sum of the two
// ends in ParseAmplicon far from the limits of an int.
constexpr int kLongestAmplicon = 100000;

// The design's progress on standard error when that is a terminal; a subcommand is stopped by
// its signal, so it is never cancelled from here.
class TerminalProgress : public PTileProgress {
public:
    // The stream is borrowed and may be null, which silences the progress altogether.
    explicit TerminalProgress(std::ostream* shown) : itsShown(shown) {}
    void Advance(int64_t done, int64_t total, const std::string& status) override
    {
        // The carriage return brings the cursor back, so each update overwrites the one before on
        // the same line. A total of 0 is skipped because it would divide by zero; the percentage
        // is cut to a whole number, so 1 of 3 shows 33.
        if (itsShown && total > 0)
            *itsShown << '\r' << status << ": " << done * 100 / total << " %" << std::flush;
    }
    bool IsCancelled() override { return false; }
    // Ends the line that the updates kept rewriting, so that whatever is written next to standard
    // error starts on a line of its own.
    ~TerminalProgress() override
    {
        if (itsShown)
            *itsShown << '\n';
    }

private:
    std::ostream* itsShown;
};

// One decimal, rounded by snprintf: 59.96 becomes "60.0".
std::string Tenth(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return text;
}

// Builds the line from the parts the report has: the Tm range needs both its ends, the lengths
// need a longest primer above 0, and without a worst pair the line says that there is no dimer.
// The temperature of the dimer figures is given in either case.
std::string PoolLine(const PTileDesign& design, const PTileDesign::PoolReport& report)
{
    std::string line = "pool " + std::to_string(report.pool) + ": " + std::to_string(report.amplicons) + " amplicons";
    if (report.tmLowest && report.tmHighest)
        line += ", primer Tm " + Tenth(*report.tmLowest) + "-" + Tenth(*report.tmHighest) + " °C (spread " +
                Tenth(report.TmSpread()) + ")";
    if (report.longestPrimer > 0)
        line += ", lengths " + std::to_string(report.shortestPrimer) + "-" + std::to_string(report.longestPrimer);
    const std::string at = " at " + Tenth(report.dimerCelsius) + " °C";
    // The pair is held as optional indexes into GetPrimers, so what is tested is whether they are
    // present; index 0 is a primer like the others.
    if (report.worst.first && report.worst.second)
        line += ", worst dimer " + Tenth(report.worst.freeEnergy) + " kcal/mol" + at + ": " +
                design.GetPrimers()[*report.worst.first].name + " with " +
                design.GetPrimers()[*report.worst.second].name;
    else
        line += ", no dimer" + at;
    return line;
}

// Runs for an empty design too, where the gaps are what explains the missing amplicons.
void ReportGapsAndPools(const PTileDesign& design, PStreamMessages& messages)
{
    // Only the start is shifted for display: a gap held as 99 to 150 is shown as 100-150, which is
    // 51 bases.
    for (const PTileDesign::Gap& gap : design.GetGaps())
        messages.Note("gap at " + std::to_string(gap.start + 1) + "-" + std::to_string(gap.end) + ": " +
                      PTileDesign::Gap::Describe(gap.reason));
    for (const PTileDesign::PoolReport& report : design.PoolReports())
        messages.Note(PoolLine(design, report));
    char coverage[32];
    std::snprintf(coverage, sizeof coverage, "%.1f", design.CoveragePercent());
    messages.Note(std::to_string(design.GetAmplicons().size()) + " amplicons cover " + coverage + " % of the region");
}

// The cells follow the order of the column names that Run gives the table, so a column added or
// moved here must change there as well. The flag beside a cell is set for the numeric columns, and
// for a Tm only when the primer has one.
void WriteAmplicons(const PTileDesign& design, PTableWriter& table)
{
    for (const PTileDesign::Amplicon& amplicon : design.GetAmplicons()) {
        // An amplicon holds indexes into the design's primer list, not the primers themselves.
        const PTileDesign::Primer& left = design.GetPrimers()[amplicon.left];
        const PTileDesign::Primer& right = design.GetPrimers()[amplicon.right];
        table.Write({{design.GetRequest().scheme + "_" + std::to_string(amplicon.number)},
                     {std::to_string(amplicon.pool), true},
                     {std::to_string(amplicon.start + 1), true},
                     {std::to_string(amplicon.end), true},
                     {std::to_string(amplicon.end - amplicon.start), true},
                     {left.sequence},
                     {right.sequence},
                     {left.ShownTm(), left.tm.has_value()},
                     {right.ShownTm(), right.tm.has_value()}});
    }
}

// "LOW-HIGH" of real numbers, the low one possibly negative.
std::pair<double, double> ParseRealSpan(const std::string& text, const std::string& option)
{
    // The search skips the first character so that a leading minus is not taken for the separator:
    // "-5-10" splits into -5 and 10, and "5--3" into 5 and -3. A text shorter than two characters
    // finds no dash and is refused.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos)
        throw PUsageError(option + " takes LOW-HIGH, not \"" + text + "\"");
    return {PCliArguments::ParseReal(text.substr(0, dash), option, -1000, 1000),
            PCliArguments::ParseReal(text.substr(dash + 1), option, -1000, 1000)};
}

}  // namespace

// The first list holds the options that carry a value, the second the bare flags. An option read
// further down has to be named here or come from PConditionOptions.
PCliArguments::Spec PTileCommand::Options()
{
    PCliArguments::Spec spec{{"--amplicon", "--overlap", "--pools", "--region", "--reference", "--variation-threshold",
                              "--three-prime-bases", "--max-degeneracy", "--dimer-threshold", "--scheme",
                              "--primer-tm", "--primer-length", "--primer-gc", "--max-run", "--structure-margin",
                              "--end-stability", "--dg-temperature",
                              "--background", "--off-targets", "--max-mismatches", "--three-prime-exact",
                              "--max-product", "--out", PCliSettings::kCriteriaOption,
                              PCliSettings::kPreferencesOption, PCliSettings::kHomeOption},
                             {"--bed6", "--json", "--help"}};
    PConditionOptions::AddTo(spec);
    return spec;
}

// A colon decides for the LEN:TOL form, so "400:40" gives 400 and 40 as they stand; without one
// the text is read as a span and turned into its midpoint and half width.
std::pair<int, int> PTileCommand::ParseAmplicon(const std::string& text)
{
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos) {
        const int length = PCliArguments::ParseWhole(text.substr(0, colon), "--amplicon length", 1, kLongestAmplicon);
        const int tolerance =
            PCliArguments::ParseWhole(text.substr(colon + 1), "--amplicon tolerance", 0, kLongestAmplicon);
        return {length, tolerance};
    }
    // Tested before ParseSpan so that the message can name both accepted forms.
    if (text.find('-') == std::string::npos)
        throw PUsageError("--amplicon takes LEN:TOL or MIN-MAX, not \"" + text + "\"");
    // 1200-2000 gives length 1600 and tolerance 400. The odd span 100-205 gives 152 and 52, which
    // reach from 100 to 204.
    const auto [shortest, longest] = PSearchCommand::ParseSpan(text, "--amplicon");
    // ParseSpan is not told of the upper bound, so it is applied here.
    if (longest > kLongestAmplicon)
        throw PUsageError("--amplicon " + text + " is longer than " + std::to_string(kLongestAmplicon) + " bases");
    // The midpoint of an odd span is rounded down, so the longest stays within reach.
    return {(shortest + longest) / 2, (longest - shortest) / 2};
}

// An option that is absent leaves the request's own value in place, so the request must already
// hold its defaults.
void PTileCommand::TakeLayoutOptions(const PCliArguments& arguments, PTileRequest& request)
{
    if (const std::optional<std::string> amplicon = arguments.Value("--amplicon"))
        std::tie(request.ampliconLength, request.ampliconTolerance) = ParseAmplicon(*amplicon);
    request.overlap = arguments.Whole("--overlap", 0, kLongestAmplicon).value_or(request.overlap);
    request.pools = arguments.Whole("--pools", 1, 8).value_or(request.pools);
    for (const std::string& region : arguments.Values("--region")) {
        // Regions are typed from 1 with both ends included and stored from 0 with the end
        // excluded: 101-200 becomes 100 and 200. Repeated options add up.
        const auto [first, last] = PSearchCommand::ParseSpan(region, "--region");
        request.regions.push_back({first - 1, last});
    }
    // The range given to Real ends at 1, but a share of genomes cannot exceed 1, so that value
    // would leave no position variable; the test below turns it away.
    if (const std::optional<double> threshold = arguments.Real("--variation-threshold", 0, 1)) {
        if (*threshold >= 1)
            throw PUsageError("--variation-threshold must be below 1");
        request.variationThreshold = *threshold;
    }
    request.threePrimeBases = arguments.Whole("--three-prime-bases", 0, 70).value_or(request.threePrimeBases);
    request.maxDegeneracy = arguments.Whole("--max-degeneracy", 1, INT_MAX).value_or(request.maxDegeneracy);
    request.dimerThreshold = float(arguments.Real("--dimer-threshold", -100, 0).value_or(request.dimerThreshold));
    request.scheme = arguments.Value("--scheme").value_or(request.scheme);
}

// Both ends of a window are replaced together, while the single values fall back on what the
// criteria already hold.
void PTileCommand::TakePrimerOptions(const PCliArguments& arguments, PTilePrimerCriteria& primers)
{
    if (const std::optional<std::string> tm = arguments.Value("--primer-tm")) {
        const auto [lowest, highest] = ParseRealSpan(*tm, "--primer-tm");
        primers.tmLowest = float(lowest);
        primers.tmHighest = float(highest);
    }
    if (const std::optional<std::string> length = arguments.Value("--primer-length")) {
        // Lengths have no sign, so the first dash is the separator, unlike in ParseRealSpan. The
        // bounds passed below are just those of a non-negative int; the 10 to 60 of the help text
        // is not applied at this point.
        const std::size_t dash = length->find('-');
        if (dash == std::string::npos)
            throw PUsageError("--primer-length takes SHORTEST-LONGEST, not \"" + *length + "\"");
        primers.shortest = PCliArguments::ParseWhole(length->substr(0, dash), "--primer-length", 0, INT_MAX);
        primers.longest = PCliArguments::ParseWhole(length->substr(dash + 1), "--primer-length", 0, INT_MAX);
    }
    if (const std::optional<std::string> gc = arguments.Value("--primer-gc")) {
        const auto [lowest, highest] = ParseRealSpan(*gc, "--primer-gc");
        primers.gcLowest = float(lowest);
        primers.gcHighest = float(highest);
    }
    primers.longestRun = arguments.Whole("--max-run", 1, INT_MAX).value_or(primers.longestRun);
    primers.structureMargin = float(arguments.Real("--structure-margin", 0, 100).value_or(primers.structureMargin));
    if (const std::optional<std::string> end = arguments.Value("--end-stability")) {
        // A comma separates the two because both are usually negative: "-9,-3" gives -9 as the
        // lowest energy, the most stable end allowed, and -3 as the highest.
        const std::size_t comma = end->find(',');
        if (comma == std::string::npos)
            throw PUsageError("--end-stability takes MOST,LEAST in kcal/mol, e.g. -9,-3, not \"" + *end + "\"");
        primers.endStabilityLowest = float(PCliArguments::ParseReal(end->substr(0, comma), "--end-stability", -100, 100));
        primers.endStabilityHighest = float(PCliArguments::ParseReal(end->substr(comma + 1), "--end-stability", -100, 100));
    }
    primers.dimerCelsius = float(arguments.Real("--dg-temperature", 0, 100).value_or(primers.dimerCelsius));
}

// The order matters: the loaded criteria replace the whole criteria member, so the background
// options must be laid over them afterwards or they would be lost.
PTileRequest PTileCommand::MakeRequest(const PCliArguments& arguments, PCliSettings& settings)
{
    PTileRequest request = PTileRequest::MakeDefault();
    request.criteria = settings.LoadCriteria();
    PSearchCommand::TakeBackgroundOptions(arguments, request.criteria.offTarget);
    TakeLayoutOptions(arguments, request);
    TakePrimerOptions(arguments, request.primers);
    return request;
}

// Asks for each target before the design is computed and throws on the first that is refused. The
// list has to match what Run writes later, so a new kind of output needs its path here too.
void PTileCommand::CheckOutputs(const std::string& prefix, int pools)
{
    using File = PTileExport::File;
    std::vector<std::string> paths{PTileExport::FileName(prefix, File::kPrimerBed),
                                   PTileExport::FileName(prefix, File::kAmpliconBed),
                                   PTileExport::FileName(prefix, File::kPrimerTable),
                                   PTileExport::FileName(prefix, File::kAmpliconFasta),
                                   prefix + "." + PTileDesignFile::kType};
    // Pools are numbered from 1, so two pools check the order forms 1 and 2.
    for (int pool = 1; pool <= pools; ++pool)
        paths.push_back(PTileExport::OrderFormName(prefix, pool));
    for (const std::string& path : paths) {
        SafeFileWriter writer(path);
        if (!writer.checkTarget())
            throw PUsageError(writer.error());
    }
}

// Exactly one operand is accepted. The checks run from here to CheckOutputs, and nothing is
// designed or written until they have passed.
int PTileCommand::Run(const PCliArguments& arguments, PCliStreams& streams)
{
    if (arguments.Operands().size() != 1)
        throw PUsageError(arguments.Operands().empty() ? "no reference or alignment given"
                                                       : "one reference or alignment at a time");
    const std::string& path = arguments.Operands().front();
    PCliSettings settings(arguments);
    const PTileRequest request = MakeRequest(arguments, settings);
    const PTileInputReader::Outcome input = PTileInputReader::Read(path, arguments.Value("--reference").value_or(""));
    if (!input.reference)
        throw PUsageError(input.error);
    // Refers into input, which lives until Run returns and so outlasts the designer and the
    // writers that use it.
    const PTileReference& reference = *input.reference;
    // Needs the reference's length, so it has to wait for the input to be read. An empty text
    // means that the request is accepted.
    if (std::string refusal = request.Refusal(reference.GetLength()); !refusal.empty())
        throw PUsageError(refusal);
    PSearchCommand::CheckBackground(request.criteria.offTarget);
    // Asked now so that no time goes into a design that could not be saved afterwards.
    if (std::string refusal = PTileDesignFile::Unsavable(request, reference.GetName(), path); !refusal.empty())
        throw PUsageError(refusal);
    const std::string prefix = arguments.Value("--out").value_or(request.scheme);
    CheckOutputs(prefix, request.pools);

    PStreamMessages messages(streams.err, "vantiro tile");
    // The conditions come from the shared analysis settings, not from the request, so they must be
    // in place by now.
    PTileDesigner designer(request, reference, PAnalysisSettings::Current().GetConditions());
    // The lambda limits the progress object's life: its destructor ends the progress line before
    // the report is written to the same terminal.
    PTileDesign design = [&] {
        TerminalProgress progress(streams.Progress());
        return designer.Run(progress);
    }();
    ReportGapsAndPools(design, messages);
    // Without amplicons the report above is all the user gets: no file and no table row.
    if (design.GetAmplicons().empty())
        return kExitNoResult;
    std::string error;
    const PTileExport::BedForm form =
        arguments.Has("--bed6") ? PTileExport::BedForm::kSixColumns : PTileExport::BedForm::kSevenColumns;
    // The saved design is tried only after the exports succeeded, and error carries the message of
    // whichever failed. The table comes last, so a failed write leaves standard output without
    // rows.
    if (!PTileExport::WriteAll(design, reference, prefix, form, error) ||
        !PTileDesignFile::Write(prefix + "." + PTileDesignFile::kType, design, path, error)) {
        messages.Error(error);
        return kExitBadUse;
    }
    PTableWriter table(streams.out,
                       arguments.Has("--json") ? PTableWriter::Form::kJsonLines : PTableWriter::Form::kTabSeparated,
                       {"amplicon", "pool", "start", "end", "length", "left", "right", "left_tm", "right_tm"});
    WriteAmplicons(design, table);
    return kExitDone;
}
