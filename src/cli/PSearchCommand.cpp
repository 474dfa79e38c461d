/*
 * Runs the automatic primer search over every record of the template files and writes the finds to
 * one table. Run builds a single Request from the tables and options, loads the background and all
 * records, then hands each record to SearchRecord. That method builds a fresh document, lets
 * SetRanges check and set its limits, and runs an engine on it. Bad options throw PUsageError and
 * end the run, whereas a refused or fruitless record only returns false and the next one follows.
 */
#include "cli/PSearchCommand.h"

#include "background/PLoadedBackground.h"
#include "cli/PCliSettings.h"
#include "cli/PCliStreams.h"
#include "cli/PConditionOptions.h"
#include "cli/PExitStatus.h"
#include "cli/PHeadlessDesignHost.h"
#include "cli/PStatusProgress.h"
#include "cli/PStreamMessages.h"
#include "cli/PTemplateReader.h"
#include "cli/PUsageError.h"
#include "primer/PAnalysisSettings.h"
#include "primer/ThermodynamicModelNote.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PResultTable.h"
#include "search/PSearchEngine.h"
#include "search/PSearchRangeCheck.h"
#include "store/PPreferences.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSilentProgress.h"

#include <climits>
#include <memory>

namespace {

// The bounds that --pairs is held to; the help text states the same 10 to 1000 and must change
// with them.
constexpr int kFewestPairs = 10;
constexpr int kMostPairs = 1000;

}  // namespace

// The first list holds the options that take a value, the second those that stand alone. An option
// read elsewhere in this class has to be listed here in the matching group.
PCliArguments::Spec PSearchCommand::Options()
{
    PCliArguments::Spec spec{{"--type", "--range", "--product", "--pairs", "--background", "--off-targets",
                              "--max-mismatches", "--three-prime-exact", "--max-product", PCliSettings::kCriteriaOption,
                              PCliSettings::kPreferencesOption, PCliSettings::kHomeOption},
                             {"--json", "--help"}};
    PConditionOptions::AddTo(spec);
    return spec;
}

std::pair<int, int> PSearchCommand::ParseSpan(const std::string& text, const std::string& option)
{
    // Splits at the first dash: "100-500" gives {100, 500}. "100-100" is accepted as a span of
    // one, "500-100" is refused, and a start of 0 falls below the minimum of 1 given to
    // ParseWhole.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos)
        throw PUsageError(option + " takes FIRST-LAST, not \"" + text + "\"");
    const int first = PCliArguments::ParseWhole(text.substr(0, dash), option + " start", 1, INT_MAX);
    const int last = PCliArguments::ParseWhole(text.substr(dash + 1), option + " end", 1, INT_MAX);
    if (first > last)
        throw PUsageError(option + " " + text + " ends before it starts");
    return {first, last};
}

void PSearchCommand::TakeBackgroundOptions(const PCliArguments& arguments, POffTargetSettings& settings)
{
    const std::vector<std::string> files = arguments.Values("--background");
    if (!files.empty()) {
        // Files named as options replace those of the criteria rather than adding to them. Naming
        // any also turns an off check on as rate-down, but a drop already chosen in the criteria
        // is kept.
        settings.files = files;
        if (settings.action == POffTargetSettings::kOff)
            settings.action = POffTargetSettings::kRateDown;
    }
    // Read after the files, so an explicit choice overrides the rate-down set above: --background
    // with --off-targets drop ends as kDrop.
    if (const std::optional<std::string> action = arguments.Value("--off-targets")) {
        if (*action != "drop" && *action != "rate")
            throw PUsageError("--off-targets takes drop or rate, not \"" + *action + "\"");
        settings.action = *action == "drop" ? POffTargetSettings::kDrop : POffTargetSettings::kRateDown;
    }
    constexpr int kMost = POffTargetSettings::kMostMismatches;
    // An option that was not given keeps the value of the criteria.
    settings.maxMismatches = arguments.Whole("--max-mismatches", 0, kMost).value_or(settings.maxMismatches);
    settings.threePrimeExact = arguments.Whole("--three-prime-exact", 0, kMost).value_or(settings.threePrimeExact);
    settings.maxProductLength =
        arguments.Whole("--max-product", 1, POffTargetSettings::kLongestProduct).value_or(settings.maxProductLength);
}

// Loads the background before any template is searched, so a file that cannot be used ends the run
// with the loader's message and no rows written. With the check off, nothing is loaded.
void PSearchCommand::CheckBackground(const POffTargetSettings& settings)
{
    if (!settings.IsOn())
        return;
    PSilentProgress progress;
    const std::vector<std::filesystem::path> files(settings.files.begin(), settings.files.end());
    const PLoadedBackground::Loaded loaded = PLoadedBackground::Shared().Obtain(files, progress);
    if (!loaded.index)
        throw PUsageError(loaded.message);
}

PSearchCommand::Request PSearchCommand::MakeRequest(const PCliArguments& arguments, PCliSettings& settings)
{
    // Starts from the saved criteria with no range or product, so each option below overrides just
    // its own part. An empty range or product is filled in later by SetRanges, for each record's
    // own document.
    Request request{settings.LoadCriteria(), std::nullopt, std::nullopt};
    TakeBackgroundOptions(arguments, request.criteria.offTarget);
    PSearchCriteria& criteria = request.criteria;
    // Only pcr searches for pairs; sequencing and probe look for single primers with kBoth.
    // Without --type the loaded criteria keep both settings.
    if (const std::optional<std::string> type = arguments.Value("--type")) {
        if (*type == "pcr") {
            criteria.searchFor = PSearchCriteria::kPcrPrimers;
            criteria.searchType = PSearchCriteria::kPairs;
        } else if (*type == "sequencing" || *type == "probe") {
            criteria.searchFor = *type == "probe" ? PSearchCriteria::kHybridizationProbes
                                                  : PSearchCriteria::kSequencingPrimers;
            criteria.searchType = PSearchCriteria::kBoth;
        } else {
            throw PUsageError("--type takes pcr, sequencing or probe, not \"" + *type + "\"");
        }
    }
    // The command line runs the automatic search, as its stringency relaxation is what it offers.
    criteria.searchMode = PSearchCriteria::kAutomatic;
    // Set whatever the criteria table holds, so a saved stringency does not carry over into this
    // run.
    criteria.stringency = 0;
    if (const std::optional<std::string> range = arguments.Value("--range"))
        request.range = ParseSpan(*range, "--range");
    if (const std::optional<std::string> product = arguments.Value("--product"))
        request.product = ParseSpan(*product, "--product");
    return request;
}

int PSearchCommand::Run(const PCliArguments& arguments, PCliStreams& streams)
{
    if (arguments.Operands().empty())
        throw PUsageError("no template file given");
    PCliSettings settings(arguments);
    // Must come before the records are searched: SearchRecord gives these same preferences to each
    // document.
    if (const std::optional<int> pairs = arguments.Whole("--pairs", kFewestPairs, kMostPairs))
        settings.Preferences().maxPairsSearched = *pairs;
    const Request request = MakeRequest(arguments, settings);
    CheckBackground(request.criteria.offTarget);
    // Every file is read first: a bad one stops the run before any row is written.
    std::vector<PTemplateReader::Record> records;
    for (const std::string& path : arguments.Operands()) {
        std::vector<PTemplateReader::Record> read = PTemplateReader::Read(path, streams.in);
        records.insert(records.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    }
    // These two flags choose the columns, and SearchRecord works them out the same way for its
    // rows. Change both places together, or rows and header will no longer agree.
    const bool pairs = request.criteria.searchType == PSearchCriteria::kPairs;
    const bool offTargets = pairs && request.criteria.offTarget.IsOn();
    PTableWriter table(streams.out,
                       arguments.Has("--json") ? PTableWriter::Form::kJsonLines : PTableWriter::Form::kTabSeparated,
                       pairs ? PResultTable::PairColumns(offTargets) : PResultTable::PrimerColumns());
    NameConditionsIn(table, PAnalysisSettings::Current().GetConditions());
    // The returned bool is dropped on purpose of the loop: a record that fails does not stop the
    // ones after it. The exit status comes from the total of rows instead, so one row from any
    // record is enough for kExitDone.
    for (const PTemplateReader::Record& record : records)
        SearchRecord(record.name, record.letters, request, settings, streams, table);
    // A run that found nothing still gets its header here, and then exits with kExitNoResult.
    table.WriteHeaderIfNone();
    return table.RowsWritten() > 0 ? kExitDone : kExitNoResult;
}

// Builds everything anew for the record, so no ranges or results pass from one to the next. False
// comes from refused ranges, from results the engine does not accept, or from an accepted search
// that wrote no rows.
bool PSearchCommand::SearchRecord(const std::string& name, const std::string& letters, const Request& request,
                                  PCliSettings& settings, PCliStreams& streams, PTableWriter& table)
{
    PStreamMessages messages(streams.err, "vantiro search: " + name);
    PHeadlessDesignHost host(streams.Progress());
    PDesignSource source;
    source.sequence = letters;
    source.antisense = PSequenceAlphabet::Complement(letters, false);
    source.name = name;
    // The source is moved into the document and must not be read afterwards; the code below uses
    // the name and letters parameters.
    PPrimerDesignDoc document(std::move(source), settings.Preferences(), host, messages);
    document.MakeCurrentPair(0, 0);
    // The ranges go into the document before the engine is made and run, and a refusal has already
    // been reported by SetRanges.
    if (!SetRanges(document, request, messages))
        return false;
    if (streams.errIsTerminal)
        streams.err << "Searching " << name << " (" << letters.size() << " bases)\n";
    PStatusProgress progress(nullptr);
    // The engine gets its own copy of the criteria, so whatever it changes during a search leaves
    // the shared request as it was for the next record.
    PSearchEngine engine(document, std::make_unique<PSearchCriteria>(request.criteria), progress);
    engine.Run();
    // AcceptResults follows Run and decides whether the document's results can be read below. When
    // it declines, the last progress status serves as the explanation.
    if (!engine.AcceptResults()) {
        messages.Note(progress.GetStatus());
        return false;
    }
    if (!document.GetResults().offTargetNote.empty())
        messages.Note(document.GetResults().offTargetNote);
    const bool pairs = request.criteria.searchType == PSearchCriteria::kPairs;
    return PResultTable::WriteRows(document, name, pairs, pairs && request.criteria.offTarget.IsOn(), table) > 0;
}

// Gathers the limits, checks them, and only then writes to the document, so a refused record
// leaves its ranges untouched. The checks run in order and the first refusal is the one reported.
bool PSearchCommand::SetRanges(PPrimerDesignDoc& document, const Request& request, PStreamMessages& messages)
{
    const PSearchCriteria& criteria = request.criteria;
    PSearchRangeCheck::Input input;
    const int32_t length = document.GetWorkingLength();
    // Without --range the whole sequence is searched, 1 to its length; without --product the
    // document's own product limits apply.
    const auto [first, last] = request.range.value_or(std::pair<int, int>{1, length});
    const auto [smallest, largest] =
        request.product.value_or(std::pair<int, int>{document.GetProductMin(), document.GetProductMax()});
    // One range serves both strands, so the sense and antisense limits are equal.
    input.senseStart = input.antisenseStart = first;
    input.senseEnd = input.antisenseEnd = last;
    input.productMin = smallest;
    input.productMax = largest;
    input.minLength = criteria.ShortestLength();
    input.maxLength = criteria.LongestLength();
    input.searchType = criteria.searchType;
    input.firstBaseNumber = document.GetCurrentFirstBaseNumber();
    std::string refusal = PSearchRangeCheck::CheckPrimerLength(criteria.primerLength, criteria.lengthTolerance);
    // Tested against each record, as the same --range may fit one template and not another: 1-500
    // is refused for a sequence of 400 bases.
    if (refusal.empty() && last > length)
        refusal = "The range ends at base " + std::to_string(last) + " of a sequence of " + std::to_string(length) +
                  " bases.";
    if (refusal.empty()) {
        const PSearchRangeCheck::Result result = PSearchRangeCheck::Check(input);
        if (result.verdict == PSearchRangeCheck::Verdict::kRefused)
            refusal = result.message;
    }
    if (!refusal.empty()) {
        messages.Error(refusal);
        return false;
    }
    // The option counts bases from 1 and the document from 0, so 1-100 becomes 0-99. Product
    // limits are sizes, not positions, and go in unchanged.
    document.SetSenseRange(first - 1, last - 1);
    document.SetAntisenseRange(first - 1, last - 1);
    document.SetProductRange(smallest, largest);
    return true;
}
