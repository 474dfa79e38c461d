#include "cli/PSearchCommand.h"

#include "cli/PCliSettings.h"
#include "cli/PCliStreams.h"
#include "cli/PExitStatus.h"
#include "cli/PHeadlessDesignHost.h"
#include "cli/PPrimerFigures.h"
#include "cli/PStatusProgress.h"
#include "cli/PStreamMessages.h"
#include "cli/PTemplateReader.h"
#include "cli/PUsageError.h"
#include "common/PNumberText.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PResultRowFigures.h"
#include "search/PSearchEngine.h"
#include "search/PSearchRangeCheck.h"
#include "store/PPreferences.h"
#include "store/PSequenceAlphabet.h"

#include <climits>
#include <memory>

namespace {

using Cell = PTableWriter::Cell;

constexpr int kFewestPairs = 10;
constexpr int kMostPairs = 1000;

void Append(std::vector<Cell>& row, const std::vector<Cell>& more)
{
    row.insert(row.end(), more.begin(), more.end());
}

void Append(std::vector<std::string>& columns, const std::vector<std::string>& more)
{
    columns.insert(columns.end(), more.begin(), more.end());
}

}  // namespace

PCliArguments::Spec PSearchCommand::Options()
{
    return {{"--type", "--range", "--product", "--pairs", PCliSettings::kCriteriaOption,
             PCliSettings::kPreferencesOption, PCliSettings::kHomeOption},
            {"--json", "--help"}};
}

std::vector<std::string> PSearchCommand::PairColumns()
{
    std::vector<std::string> columns = {"template", "stringency", "rank", "pair_rating", "product_size", "ta_opt"};
    Append(columns, PPrimerFigures::Columns("sense_"));
    Append(columns, PPrimerFigures::Columns("antisense_"));
    return columns;
}

std::vector<std::string> PSearchCommand::PrimerColumns()
{
    std::vector<std::string> columns = {"template", "stringency", "rank", "strand"};
    Append(columns, PPrimerFigures::Columns(""));
    return columns;
}

std::string PSearchCommand::StringencyName(int32_t level)
{
    static constexpr const char* kNames[] = {"Very High", "High", "Moderate", "Low", "Very Low", "Manual"};
    return level >= 0 && level < 6 ? kNames[level] : std::to_string(level);
}

std::pair<int, int> PSearchCommand::ParseSpan(const std::string& text, const std::string& option)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos)
        throw PUsageError(option + " takes FIRST-LAST, not \"" + text + "\"");
    const int first = PCliArguments::ParseWhole(text.substr(0, dash), option + " start", 1, INT_MAX);
    const int last = PCliArguments::ParseWhole(text.substr(dash + 1), option + " end", 1, INT_MAX);
    if (first > last)
        throw PUsageError(option + " " + text + " ends before it starts");
    return {first, last};
}

PSearchCommand::Request PSearchCommand::MakeRequest(const PCliArguments& arguments, const PCliSettings& settings)
{
    Request request{settings.LoadCriteria(), std::nullopt, std::nullopt};
    PSearchCriteria& criteria = request.criteria;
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
    if (const std::optional<int> pairs = arguments.Whole("--pairs", kFewestPairs, kMostPairs))
        settings.Preferences().maxPairsSearched = *pairs;
    const Request request = MakeRequest(arguments, settings);
    // Every file is read first: a bad one stops the run before any row is written.
    std::vector<PTemplateReader::Record> records;
    for (const std::string& path : arguments.Operands()) {
        std::vector<PTemplateReader::Record> read = PTemplateReader::Read(path, streams.in);
        records.insert(records.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    }
    const bool pairs = request.criteria.searchType == PSearchCriteria::kPairs;
    PTableWriter table(streams.out,
                       arguments.Has("--json") ? PTableWriter::Form::kJsonLines : PTableWriter::Form::kTabSeparated,
                       pairs ? PairColumns() : PrimerColumns());
    for (const PTemplateReader::Record& record : records)
        SearchRecord(record.name, record.letters, request, settings, streams, table);
    return table.RowsWritten() > 0 ? kExitDone : kExitNoResult;
}

bool PSearchCommand::SearchRecord(const std::string& name, const std::string& letters, const Request& request,
                                  PCliSettings& settings, PCliStreams& streams, PTableWriter& table)
{
    PStreamMessages messages(streams.err, "vantiro search: " + name);
    PHeadlessDesignHost host(streams.Progress());
    PDesignSource source;
    source.sequence = letters;
    source.antisense = PSequenceAlphabet::Complement(letters, false);
    source.name = name;
    PPrimerDesignDoc document(std::move(source), settings.Preferences(), host, messages);
    document.MakeCurrentPair(0, 0);
    if (!SetRanges(document, request, messages))
        return false;
    if (streams.errIsTerminal)
        streams.err << "Searching " << name << " (" << letters.size() << " bases)\n";
    PStatusProgress progress(nullptr);
    PSearchEngine engine(document, std::make_unique<PSearchCriteria>(request.criteria), progress);
    engine.Run();
    const int32_t stringency = engine.GetCriteria()->stringency;
    if (!engine.AcceptResults()) {
        messages.Note(progress.GetStatus());
        return false;
    }
    return WriteRows(document, name, stringency, request.criteria.searchType == PSearchCriteria::kPairs, table) > 0;
}

bool PSearchCommand::SetRanges(PPrimerDesignDoc& document, const Request& request, PStreamMessages& messages)
{
    const PSearchCriteria& criteria = request.criteria;
    PSearchRangeCheck::Input input;
    const int32_t length = document.GetWorkingLength();
    const auto [first, last] = request.range.value_or(std::pair<int, int>{1, length});
    const auto [smallest, largest] =
        request.product.value_or(std::pair<int, int>{document.GetProductMin(), document.GetProductMax()});
    input.senseStart = input.antisenseStart = first;
    input.senseEnd = input.antisenseEnd = last;
    input.productMin = smallest;
    input.productMax = largest;
    input.minLength = criteria.ShortestLength();
    input.maxLength = criteria.LongestLength();
    input.searchType = criteria.searchType;
    input.firstBaseNumber = document.GetCurrentFirstBaseNumber();
    std::string refusal = PSearchRangeCheck::CheckPrimerLength(criteria.primerLength, criteria.lengthTolerance);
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
    document.SetSenseRange(first - 1, last - 1);
    document.SetAntisenseRange(first - 1, last - 1);
    document.SetProductRange(smallest, largest);
    return true;
}

int PSearchCommand::WriteRows(const PPrimerDesignDoc& document, const std::string& name, int32_t stringency,
                              bool pairs, PTableWriter& table)
{
    const PSearchResults& results = document.GetResults();
    const std::string level = StringencyName(stringency);
    int rows = 0;
    if (pairs) {
        if (!results.pairs)
            return 0;
        const double ions = PAnalysisSettings::Current().GetConditions().monovalentIonMolar;
        for (const RWCollectable* item : *results.pairs) {
            const auto& pair = *static_cast<const PPair*>(item);
            std::vector<Cell> row = {
                {name, false},
                {level, false},
                {std::to_string(++rows), true},
                {std::to_string(pair.GetRating()), true},
                {std::to_string(PResultRowFigures::ProductSize(pair)), true},
                {PNumberText::Of("%3.1f", PResultRowFigures::AnnealingTemp(pair, document.GetWorkingSequence(), ions)),
                 true}};
            Append(row, PPrimerFigures::Cells(*pair.GetSense(), document));
            Append(row, PPrimerFigures::Cells(*pair.GetAntisense(), document));
            table.Write(row);
        }
        return rows;
    }
    for (const auto& [list, strand] : {std::pair{results.sense.get(), "sense"}, std::pair{results.antisense.get(), "antisense"}}) {
        if (list == nullptr)
            continue;
        int rank = 0;
        for (const RWCollectable* item : *list) {
            std::vector<Cell> row = {{name, false}, {level, false}, {std::to_string(++rank), true}, {strand, false}};
            Append(row, PPrimerFigures::Cells(*static_cast<const PCPrimer*>(item), document));
            table.Write(row);
            ++rows;
        }
    }
    return rows;
}
