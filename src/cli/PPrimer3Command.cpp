/*
 * Answers a stream of tagged records: each is echoed, mapped to a request, searched or checked
 * with a design document of its own, and closed with its results or an error. Run opens the
 * streams and files, Answer loops over the records, AnswerRecord sets up the document, and Search
 * leads to WritePairs or WriteOligos. Tags carried in the standing set pass from one record to the
 * next. The analysis conditions are shared by the whole program, so they are set for each record
 * answered and put back afterwards. A record's own error does not stop the records after it.
 */
#include "cli/PPrimer3Command.h"

#include "cli/PBoulderAnswer.h"
#include "cli/PBoulderPairChoice.h"
#include "cli/PBoulderReader.h"
#include "cli/PBoulderRequest.h"
#include "cli/PBoulderWriter.h"
#include "cli/PCliSettings.h"
#include "cli/PCliStreams.h"
#include "cli/PExitStatus.h"
#include "cli/PHeadlessDesignHost.h"
#include "cli/PP3SettingsFile.h"
#include "cli/PSearchCommand.h"
#include "cli/PStatusProgress.h"
#include "cli/PStreamMessages.h"
#include "cli/PUsageError.h"
#include "platform/collect/SafeFileWriter.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PPrimerFigures.h"
#include "search/PResultRowFigures.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "store/PSequenceAlphabet.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The DNA flag is set last, on top of whatever the preferences have just applied. The settings are
// those of PAnalysisSettings::Current, so the effect outlasts this call.
void ApplyConditions(const PPreferences& preferences)
{
    preferences.ApplyAnalysisConditions();
    AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    conditions.dna = true;
    PAnalysisSettings::Current().SetConditions(conditions);
}

// Puts several messages on one line, as the value of a tag must be: "a" and "b" give "a; b", and
// no messages give an empty text.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "; ") + line;
    return text;
}

// A null list gives no items. The cast is unchecked, so the caller must name the type the list
// really holds; the pointers stay valid only as long as the list's items do.
template <typename Item>
std::vector<const Item*> ItemsOf(const RWSortedVector* list)
{
    std::vector<const Item*> items;
    if (list != nullptr)
        for (const RWCollectable* item : *list)
            items.push_back(static_cast<const Item*>(item));
    return items;
}

}  // namespace

PCliArguments::Spec PPrimer3Command::Options()
{
    return {{"--p3-settings-file", "--output", "--error", PCliSettings::kCriteriaOption,
             PCliSettings::kPreferencesOption, PCliSettings::kHomeOption},
            {"--strict-tags", "--format-output", "--help"}};
}

int PPrimer3Command::Run(const PCliArguments& arguments, PCliStreams& streams)
{
    if (arguments.Operands().size() > 1)
        throw PUsageError("one input file at most");
    PCliSettings settings(arguments);
    std::ifstream file;
    // Without an operand the input is standard input, the same as for "-".
    const std::string input = arguments.Operands().empty() ? "-" : arguments.Operands().front();
    if (input != "-") {
        file.open(input, std::ios::binary);
        if (!file)
            throw PUsageError(input + ": cannot be read");
    }
    std::istream& in = input == "-" ? streams.in : file;
    // Collected in memory and written once the answer is done, so the error file is made only if
    // the run reaches its end.
    std::ostringstream errors;
    std::ostream* errorStream = arguments.Has("--error") ? &errors : nullptr;
    int status = kExitDone;
    if (const std::optional<std::string> output = arguments.Value("--output")) {
        // The answer goes to the writer's stream, and commit is reached only if Answer returns; a
        // failed commit is reported as bad use.
        SafeFileWriter writer(*output);
        status = Answer(in, writer.stream(), errorStream, arguments, settings);
        if (!writer.commit())
            throw PUsageError(writer.error());
    } else {
        status = Answer(in, streams.out, errorStream, arguments, settings);
    }
    // Comes after the output is committed: if that fails, the error file is not written.
    if (const std::optional<std::string> errorFile = arguments.Value("--error")) {
        SafeFileWriter writer(*errorFile);
        writer.write(errors.str());
        if (!writer.commit())
            throw PUsageError(writer.error());
    }
    return status;
}

int PPrimer3Command::Answer(std::istream& in, std::ostream& out, std::ostream* errors,
                            const PCliArguments& arguments, PCliSettings& settings)
{
    // The tags of the settings file are the starting point for the first record; without the
    // option the set starts empty.
    PBoulderTagMapper::Tags standing = arguments.Has("--p3-settings-file")
                                                     ? PP3SettingsFile::Read(*arguments.Value("--p3-settings-file"))
                                                     : PBoulderTagMapper::Tags{};
    const PBoulderTagMapper mapper(settings.LoadCriteria(), settings.Preferences(), arguments.Has("--strict-tags"));
    PBoulderReader reader(in);
    PBoulderReader::Record record;
    bool anyError = false;
    int oligos = 0;
    while (reader.Next(record)) {
        PBoulderWriter writer(out, arguments.Has("--format-output"));
        // The record's own tags are echoed before anything else, so that the answer to a record
        // follows its input even when it fails.
        for (const auto& [tag, value] : record.tags)
            writer.Tag(tag, value);
        PBoulderRequest request = mapper.Map(standing, record.tags);
        // Carried only after the mapping, so that what is carried reaches the next records and not
        // this one a second time. This is done for a record in error too.
        PBoulderTagMapper::Carry(record.tags, standing);
        if (!request.warnings.empty())
            writer.Tag("PRIMER_WARNING", Joined(request.warnings));
        Outcome outcome;
        // An error of reading comes before one of mapping, and either one keeps the record from
        // being searched.
        outcome.error = !record.error.empty() ? record.error : request.error;
        if (outcome.error.empty())
            outcome = AnswerRecord(request, settings, writer);
        if (!outcome.error.empty())
            writer.Tag("PRIMER_ERROR", outcome.error);
        // Every record is closed, also after an error, so that a reader can keep answers and
        // inputs in step.
        writer.EndRecord();
        if (errors != nullptr) {
            for (const std::string& warning : request.warnings)
                *errors << request.id << ": warning: " << warning << '\n';
            if (!outcome.error.empty())
                *errors << request.id << ": error: " << outcome.error << '\n';
        }
        anyError = anyError || !outcome.error.empty();
        oligos += outcome.oligos;
    }
    // One record in error decides the status, even if others gave oligos: of three records with 5,
    // 0 and an error the status is 2. Without errors one oligo in any record is enough for 0.
    return anyError ? kExitBadUse : oligos > 0 ? kExitDone : kExitNoResult;
}

// Leaves the shared conditions as the settings have them, whichever way it returns normally. The
// early return below comes before they are touched, so it has nothing to put back.
PPrimer3Command::Outcome PPrimer3Command::AnswerRecord(const PBoulderRequest& request, PCliSettings& settings,
                                                       PBoulderWriter& writer)
{
    Outcome outcome;
    try {
        // Caught here so that an unusable background becomes the error of this record alone; left
        // uncaught it would end the whole run.
        PSearchCommand::CheckBackground(request.criteria.offTarget);
    } catch (const PUsageError& error) {
        outcome.error = error.what();
        return outcome;
    }
    ApplyConditions(request.preferences);
    // The document's messages are written into this text rather than to a stream, so that they can
    // become the record's error tag.
    std::ostringstream said;
    PStreamMessages messages(said, request.id);
    PHeadlessDesignHost host(nullptr);
    PDesignSource source;
    source.sequence = request.letters;
    source.antisense = PSequenceAlphabet::Complement(request.letters, false);
    source.name = request.id;
    {
        // The document works with the host and the messages, so both are declared before it. The
        // inner block ends its life before the messages are read and the conditions put back.
        PPrimerDesignDoc document(std::move(source), request.preferences, host, messages);
        if (request.task == PBoulderRequest::Task::kCheck) {
            PBoulderAnswer answer(request, document, writer);
            outcome.oligos = answer.WriteGiven(request.leftPrimer.value_or(""), request.rightPrimer.value_or(""));
        } else {
            outcome = Search(request, document, writer);
        }
    }
    // Errors the document reported count only where no other error stands; the oligos already
    // written stay in the answer, but the record is still counted as failed.
    if (outcome.error.empty() && messages.ErrorCount() > 0)
        outcome.error = said.str();
    // Without this the conditions of this record would remain in force after it.
    ApplyConditions(settings.Preferences());
    return outcome;
}

// Must be called before the search engine runs, which works on the document's ranges. The product
// range is set for pair searches only.
void PPrimer3Command::SetRanges(const PBoulderRequest& request, PPrimerDesignDoc& document)
{
    const auto [leftFirst, leftLast] = request.LeftRange();
    const auto [rightFirst, rightLast] = request.RightRange();
    document.SetSenseRange(leftFirst, leftLast);
    document.SetAntisenseRange(rightFirst, rightLast);
    if (request.IsPairSearch()) {
        const auto [smallest, largest] = request.ProductSpan();
        document.SetProductRange(smallest, largest);
    }
}

PPrimer3Command::Outcome PPrimer3Command::Search(const PBoulderRequest& request, PPrimerDesignDoc& document,
                                                 PBoulderWriter& writer)
{
    // Only a search for the partner of a given primer reads the current pair: the others spare
    // its analysis.
    const int32_t type = request.criteria.searchType;
    // A place below zero is taken as 0, so that the current pair is always made from a valid lower
    // bound.
    if (type == PSearchCriteria::kCompatibleWithSense || type == PSearchCriteria::kCompatibleWithAntisense)
        document.MakeCurrentPair(std::max(request.leftPlace, 0), std::max(request.rightPlace, 0));
    SetRanges(request, document);
    PStatusProgress progress(nullptr);
    const auto [leftFirst, leftLast] = request.LeftRange();
    const auto [rightFirst, rightLast] = request.RightRange();
    const int shortest = request.SearchedLimits().minSize;
    // Both ends belong to the range: 10 to 27 holds 18 bases, just enough for a shortest primer of
    // 18.
    const bool roomLeft = leftLast - leftFirst + 1 >= shortest;
    const bool roomRight = rightLast - rightFirst + 1 >= shortest;
    // Where the search is skipped the answer is still written, from a document that has had no
    // search accepted, so the record gets its tags all the same.
    if (request.searchable && roomLeft && roomRight) {
        PSearchEngine engine(document, std::make_unique<PSearchCriteria>(request.criteria), progress);
        // Without explanations and probes the answer reads nothing of the search but its pairs.
        if (!request.explain && !request.probeCriteria)
            ReadReturnedPairsOnly(request, document, engine);
        // The limits on what is read must be given to the engine before it runs. AcceptResults
        // then hands the results to the document, from which the answer is written.
        engine.Run();
        engine.AcceptResults();
    }
    // The probes have a progress of their own, so that WriteExplain can tell their counts from
    // those of the primers.
    PStatusProgress probeProgress(nullptr);
    std::unique_ptr<PSearchEngine> probeSearch;
    if (request.probeCriteria && request.searchable)
        probeSearch = SearchProbes(request, document, probeProgress);
    PBoulderAnswer answer(request, document, writer);
    if (request.explain)
        answer.WriteExplain(progress, probeSearch ? &probeProgress : nullptr);
    // The probe list belongs to probeSearch, which lives until the end of this function and so
    // outlasts the writing. Without a probe search the list is null.
    if (request.IsPairSearch())
        return WritePairs(request, document, probeSearch ? probeSearch->GetResults().sense.get() : nullptr, answer,
                          writer);
    return WriteOligos(request, document, answer);
}

// The probes of a pair lie inside its product: they are searched for on the whole included
// region, the primers' results left in the document.
std::unique_ptr<PSearchEngine> PPrimer3Command::SearchProbes(const PBoulderRequest& request,
                                                             PPrimerDesignDoc& document, PStatusProgress& progress)
{
    // This replaces the sense range of the primers, so the probe search must come after theirs.
    // The end is lowered by one because the range includes its last position.
    document.SetSenseRange(request.included.start, request.included.End() - 1);
    auto search =
        std::make_unique<PSearchEngine>(document, std::make_unique<PSearchCriteria>(*request.probeCriteria), progress);
    // A region shorter than the shortest probe is not searched, but the engine is returned all the
    // same. Its results are never accepted, since that would put them in the place of the
    // primers'.
    if (request.included.length >= request.probeLimits.minSize)
        search->Run();
    return search;
}

// The figure comes as text for display; "--" stands for no value and counts as 0, since std::stod
// would throw on it.
double PPrimer3Command::EndStability(const PCPrimer& primer, const PPrimerDesignDoc& document)
{
    const std::string figure = PPrimerFigures::ThreePrimeStability(primer, document);
    return figure == "--" ? 0 : std::stod(figure);
}

// Joins the primer with its end stability, which the request cannot work out without the document.
bool PPrimer3Command::AcceptsPrimer(const PBoulderRequest& request, const PPrimerDesignDoc& document,
                                    const PCPrimer& primer)
{
    return request.AcceptsPrimer(primer, EndStability(primer, document));
}

// A pass that fails frees its primers, and the next may make others at their places: what the
// record's limits keep is judged afresh for each pair, never remembered by the primer's address.
void PPrimer3Command::ReadReturnedPairsOnly(const PBoulderRequest& request, const PPrimerDesignDoc& document,
                                            PSearchEngine& engine)
{
    engine.ReadPairsOnly();
    // Copied into the function below, as this local is gone when the engine runs. The request and
    // the document are held by reference and must outlive that run.
    const auto accepts = [&request, &document](const PCPrimer& primer) {
        return AcceptsPrimer(request, document, primer);
    };
    // Passes the engine the same rule that WritePairs later chooses by, so that pairs the record
    // would reject do not use up the number to return. A negative number counts as 0.
    engine.ReadPairsUpTo(std::size_t(std::max(request.numReturn, 0)), [&request, accepts](const PPair& pair) {
        return PBoulderPairChoice::Keeps(request, pair, accepts);
    });
}

PPrimer3Command::Outcome PPrimer3Command::WritePairs(const PBoulderRequest& request, const PPrimerDesignDoc& document,
                                                     const RWSortedVector* probes, PBoulderAnswer& answer,
                                                     PBoulderWriter& writer)
{
    // The choice calls back for each primer, so the request and document must live as long as it
    // does.
    PBoulderPairChoice choice(request, [&request, &document](const PCPrimer& primer) {
        return AcceptsPrimer(request, document, primer);
    });
    const PSearchResults& results = document.GetResults();
    // Must come before Explain, Pairs and Probes are asked for, which report on what was chosen.
    choice.Choose(results, probes);
    if (request.explain)
        writer.Tag("PRIMER_PAIR_EXPLAIN", choice.Explain(results));
    Outcome outcome;
    outcome.oligos = answer.WritePairs(choice.Pairs(), choice.Probes());
    return outcome;
}

PPrimer3Command::Outcome PPrimer3Command::WriteOligos(const PBoulderRequest& request,
                                                      const PPrimerDesignDoc& document, PBoulderAnswer& answer)
{
    const PSearchResults& results = document.GetResults();
    // Probes and primers have separate limits; only primers are also judged by their end
    // stability.
    const auto accepted = [&](const PCPrimer& oligo) {
        return request.IsProbeSearch() ? request.AcceptsProbe(oligo)
                                       : request.AcceptsPrimer(oligo, EndStability(oligo, document));
    };
    const auto wanted = static_cast<std::size_t>(request.numReturn);
    // Takes the first accepted oligos in the order of the list. The number wanted holds for each
    // list by itself: with 5 wanted there can be 5 sense and 5 antisense primers.
    const auto keep = [&](const RWSortedVector* list) {
        std::vector<const PCPrimer*> kept;
        for (const PCPrimer* primer : ItemsOf<PCPrimer>(list))
            if (kept.size() < wanted && accepted(*primer))
                kept.push_back(primer);
        return kept;
    };
    const std::vector<const PCPrimer*> sense = keep(results.sense.get());
    const std::vector<const PCPrimer*> antisense = keep(results.antisense.get());
    Outcome outcome;
    // A probe search leaves its probes in the sense list, so that list is passed in the third
    // place and the two primer lists stay empty.
    outcome.oligos = request.IsProbeSearch() ? answer.WritePrimers({}, {}, sense)
                                             : answer.WritePrimers(sense, antisense, {});
    return outcome;
}
