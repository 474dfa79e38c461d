/*
 * Searches one sequence file for two primer pairs and a hybridization probe for each, and turns
 * the finds into a text summary. Search loads the file into the shared design document, sets the
 * ranges and runs the pair search first, because each probe search takes its range from the
 * primers found. RunOneSearch drives the engine for both kinds, and its callers then read the
 * results from the document. Chosen primers are copied into the document's batch primers, from
 * which Summary writes. The Outcome starts as summarised, so each step that ends the file early
 * has to set another kind.
 */
#include "search/PBatchFileSearch.h"

#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/ThermodynamicModelNote.h"
#include "search/PDesignDocHost.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "search/PSearchProgress.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>

namespace {

constexpr int32_t kBatchSearchProductMin = 200;
constexpr int32_t kBatchSearchProductMaxLimit = 400;
// Places in the document's batch primers. kLabels and the loops of Summary go by the same order,
// so they must change together.
constexpr int kBestSense = 0;
constexpr int kBestAntisense = 1;
constexpr int kBestProbe = 2;
constexpr int kAltSense = 3;
constexpr int kAltAntisense = 4;
constexpr int kAltProbe = 5;
constexpr const char* kLabels[PPrimerDesignDoc::kBatchPrimers] = {"Best Sense:", "Best AntiS:", "Best Hybrd:",
                                                                  "Alt. Sense:", "Alt. AntiS:", "Alt. Hybrd:"};

// What a summary says in place of a probe's sequence line when none was found; the pairs'
// primers are always there.
const char* ProbeNotFound(int place)
{
    return place == kAltProbe ? " not found: no hybridization probe between the alternate pair's primers"
                              : " not found: no hybridization probe between the best pair's primers";
}

std::string WithFileName(const char* pattern, const std::string& name)
{
    // Only the first %s is replaced and the text is never used as a format, so a percent sign in a
    // file name stays as it is.
    std::string text = pattern;
    const std::size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, name);
}

}  // namespace

PBatchFileSearch::PBatchFileSearch(PPrimerDesignDoc& document, const POffTargetSettings& offTargets,
                                   PLoadedBackground* backgrounds)
    : itsDocument(document), itsOffTargets(offTargets), itsBackgrounds(backgrounds)
{
}

PBatchFileSearch::~PBatchFileSearch() = default;

PSearchCriteria PBatchFileSearch::MakePairCriteria()
{
    return MakeAutomaticCriteria(PSearchCriteria::kPcrPrimers, PSearchCriteria::kPairs, 20, 2);
}

PSearchCriteria PBatchFileSearch::MakeProbeCriteria()
{
    PSearchCriteria criteria = MakeAutomaticCriteria(PSearchCriteria::kHybridizationProbes, PSearchCriteria::kSense, 50, 5);
    // Must follow the call above, which switches every criterion on.
    criteria.useCriterion[PSearchCriteria::kTm] = 0;
    return criteria;
}

PSearchCriteria PBatchFileSearch::MakeAutomaticCriteria(int32_t searchFor, int32_t searchType, int32_t length,
                                                        int32_t tolerance)
{
    PSearchCriteria criteria;
    criteria.searchFor = searchFor;
    criteria.searchType = searchType;
    criteria.searchMode = PSearchCriteria::kAutomatic;
    criteria.primerLength = length;
    criteria.lengthTolerance = tolerance;
    std::fill(std::begin(criteria.useCriterion), std::end(criteria.useCriterion), int16_t{1});
    return criteria;
}

// Null for an empty list, so SearchProbe checks the count before it dereferences the result.
const PCPrimer* PBatchFileSearch::NearestToHalfGc(const RWSortedVector& primers)
{
    const PCPrimer* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (const RWCollectable* item : primers) {
        const auto* primer = static_cast<const PCPrimer*>(item);
        // The cast drops the fraction, so 49.2 and 50.9 both have distance 0. With the strict
        // comparison below the earlier primer then wins, which makes the list's order the
        // tie-breaker.
        const int distance = static_cast<int>(std::fabs(primer->GetGcPercent() - 50.0f));
        if (distance < nearestDistance) {
            nearest = primer;
            nearestDistance = distance;
        }
    }
    return nearest;
}

PBatchFileSearch::Outcome PBatchFileSearch::Search(const std::filesystem::path& file)
{
    Outcome outcome;
    outcome.fileName = file.filename().string();
    if (!LoadFile(file, outcome)) {
        return outcome;
    }
    const int32_t length = itsDocument.GetWorkingLength();
    // Positions count from 0 and the end is included: 1000 letters give 0 to 999.
    itsDocument.SetSenseRange(0, length - 1);
    itsDocument.SetAntisenseRange(0, length - 1);
    // A sequence of 300 letters gets products of 200 to 300, one of 1000 gets 200 to 400. The
    // upper end cannot fall below the lower one, as LoadFile lets nothing shorter than
    // kShortestSequence through.
    itsDocument.SetProductRange(kBatchSearchProductMin, std::min(length, kBatchSearchProductMaxLimit));
    // The order matters: SearchPairs fills the places that the probe searches read. A probe that
    // is merely not found still counts as true, so the summary is left out only after a refusal or
    // a cancel.
    if (SearchPairs(outcome) &&
        SearchProbe(0, "File %s:  Searching best hybridization probe...", "Best hybrization probe not found",
                    outcome) &&
        SearchProbe(1, "File %s:  Searching alternate hybridization probe...",
                    "Alternate hybrization probe not found", outcome)) {
        outcome.summary = Summary(itsDocument, outcome.fileName);
    }
    // Reached by every file that was loaded, with or without a summary.
    itsDocument.GetHost().CloseAllWindows(itsDocument);
    return outcome;
}

bool PBatchFileSearch::LoadFile(const std::filesystem::path& file, Outcome& outcome)
{
    const PSequenceFileLetters::Outcome read = itsDocument.GetHost().ReadSequenceFile(file.string());
    if (read.cancelled) {
        outcome.kind = Outcome::Kind::kCancelled;
        return false;
    }
    if (!read.refusal.empty()) {
        Refuse("Unable to read file " + outcome.fileName + ". " + read.refusal, outcome);
        return false;
    }
    itsDocument.LoadWorkingSequence(read.letters);
    // Measured on the working sequence, not on the letters read: 249 is skipped, 250 is searched.
    // By now the document already holds this file's sequence, even if it is skipped.
    if (itsDocument.GetWorkingLength() < kShortestSequence) {
        outcome.kind = Outcome::Kind::kSkipped;
        return false;
    }
    return true;
}

void PBatchFileSearch::Refuse(const std::string& line, Outcome& outcome)
{
    outcome.kind = Outcome::Kind::kRefused;
    outcome.refusal = line;
}

bool PBatchFileSearch::RunOneSearch(std::unique_ptr<PSearchCriteria> criteria, const std::string& status,
                                    const char* notFoundStatus, bool pairs, Outcome& outcome)
{
    // Declared before the engine, which works on it by reference, so that it is destroyed after
    // the engine.
    std::unique_ptr<PSearchProgress> progress = itsDocument.GetHost().OpenSearchProgress(itsDocument);
    progress->SetStatus(status);
    PSearchEngine engine(itsDocument, std::move(criteria), *progress);
    if (itsBackgrounds != nullptr) {
        engine.UseBackgrounds(*itsBackgrounds);
    }
    if (pairs) {
        engine.ReadTwoBestPairsOnly();
    }
    engine.Run();
    // Checked before the results, so that a cancel is not taken for a search that found nothing.
    if (engine.WasAborted()) {
        outcome.kind = Outcome::Kind::kCancelled;
        return false;
    }
    const PSearchResults& results = engine.GetResults();
    // A single pair counts as not found, since the batch needs a best and an alternate one. This
    // changes only the status shown; the return value comes from AcceptResults.
    if (pairs ? PSearchResults::Count(results.pairs) < 2 : PSearchResults::Count(results.sense) == 0) {
        progress->SetStatus(notFoundStatus);
    }
    return engine.AcceptResults();
}

// A search the user cancelled lists nothing: the run ends there.
bool PBatchFileSearch::SearchPairs(Outcome& outcome)
{
    auto criteria = std::make_unique<PSearchCriteria>(MakePairCriteria());
    // Only the pair search gets the off-target settings; the probe criteria keep their defaults.
    criteria->offTarget = itsOffTargets;
    const bool completed =
        RunOneSearch(std::move(criteria), WithFileName("File %s:  Searching primers...", outcome.fileName),
                     "Primer pairs not found", true, outcome);
    const PSearchResults& results = itsDocument.GetResults();
    // Has to come before the test of completed, which is false after a cancel too and would turn
    // it into a refusal.
    if (outcome.kind == Outcome::Kind::kCancelled) {
        return false;
    }
    if (!completed || PSearchResults::Count(results.pairs) < 2) {
        Refuse("Two primer pairs not found in file " + outcome.fileName, outcome);
        return false;
    }
    auto& primers = itsDocument.BatchPrimers();
    const auto* best = static_cast<const PPair*>(results.pairs->at(0));
    const auto* alternate = static_cast<const PPair*>(results.pairs->at(1));
    // Copies, because the probe searches that follow put their own results in the document while
    // these primers are still needed for the ranges and the summary.
    primers[kBestSense] = std::make_unique<PCPrimer>(*best->GetSense());
    primers[kBestAntisense] = std::make_unique<PCPrimer>(*best->GetAntisense());
    primers[kAltSense] = std::make_unique<PCPrimer>(*alternate->GetSense());
    primers[kAltAntisense] = std::make_unique<PCPrimer>(*alternate->GetAntisense());
    return true;
}

bool PBatchFileSearch::SearchProbe(int pairIndex, const char* searching, const char* notFound, Outcome& outcome)
{
    auto& primers = itsDocument.BatchPrimers();
    std::unique_ptr<PCPrimer>& probe = primers[pairIndex == 0 ? kBestProbe : kAltProbe];
    // An earlier file's probe must not stand in for one this file lacks.
    probe.reset();
    const PCPrimer& sense = *primers[pairIndex == 0 ? kBestSense : kAltSense];
    const PCPrimer& antisense = *primers[pairIndex == 0 ? kBestAntisense : kAltAntisense];
    // The range runs from the letter after the sense primer to the one before the antisense
    // primer, so the probe overlaps neither: a sense primer of 20 letters at 100 and an antisense
    // primer at 400 give 120 to 399.
    itsDocument.SetSenseRange(sense.GetPosition() + static_cast<int32_t>(sense.GetSequence().length()),
                              antisense.GetPosition() - 1);
    const bool completed = RunOneSearch(std::make_unique<PSearchCriteria>(MakeProbeCriteria()),
                                        WithFileName(searching, outcome.fileName), notFound, false, outcome);
    const PSearchResults& results = itsDocument.GetResults();
    if (outcome.kind == Outcome::Kind::kCancelled) {
        return false;
    }
    // The pairs found are worth reporting without the probe; error.txt names what is missing.
    if (!completed || PSearchResults::Count(results.sense) == 0) {
        // The kind stays summarised; the file is reported with an empty probe place, and this line
        // goes to the error list.
        outcome.missing.push_back(std::string(pairIndex == 0 ? "Best" : "Alternate") +
                                  " hybridization probe not found in file " + outcome.fileName);
        return true;
    }
    // The list is not empty here, so there is a nearest primer to copy.
    probe = std::make_unique<PCPrimer>(*NearestToHalfGc(*results.sense));
    return true;
}

std::string PBatchFileSearch::Summary(PPrimerDesignDoc& document, const std::string& fileName)
{
    const std::string doubleRule(kRuleLength, '=');
    const std::string rule(kRuleLength, '-');
    std::ostringstream out;
    out << rule << '\n'
        << "File Name: " << (fileName.empty() ? document.GetHost().GetCurrentSequenceName() : fileName) << '\n';
    // The note has a line of its own only when there is something to say.
    const std::string model = ThermodynamicModelNote(PAnalysisSettings::Current().GetConditions());
    if (!model.empty()) {
        out << model << '\n';
    }
    out << doubleRule << '\n';
    auto& primers = document.BatchPrimers();
    // The six places are walked three times in the same order: for sequences, for the table of
    // values and for structures. Each pass must cope with an empty probe place.
    for (int i = 0; i < PPrimerDesignDoc::kBatchPrimers; ++i) {
        out << kLabels[i];
        if (PCPrimer* primer = primers[static_cast<std::size_t>(i)].get())
            primer->WriteSequenceLine(out);
        else
            out << ProbeNotFound(i) << '\n';
    }
    out << rule << '\n' << "        Seq.No.\tLength\tTm(C)\tGC%\tdG[kcals/mol]\tActivity[nmol/OD]\n";
    for (int i = 0; i < PPrimerDesignDoc::kBatchPrimers; ++i) {
        out << kLabels[i];
        if (PCPrimer* primer = primers[static_cast<std::size_t>(i)].get())
            primer->WriteResultRow(out);
        else
            out << "\tnot found\n";
    }
    out << rule << '\n' << "Secondary Structure Analysis Report\n" << rule << '\n';
    for (int i = 0; i < PPrimerDesignDoc::kBatchPrimers; ++i) {
        out << kLabels[i] << '\n';
        if (PCPrimer* primer = primers[static_cast<std::size_t>(i)].get())
            primer->WriteStructures(out);
        else
            out << "not found\n";
    }
    return out.str();
}
