#include "search/PBatchSearch.h"

#include "store/PPreferences.h"

#include "store/PMessageSink.h"
#include "common/CommandIds.h"
#include "platform/collect/SafeFileWriter.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/ThermodynamicModelNote.h"
#include "search/PDesignDocHost.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchEngine.h"
#include "search/PSearchProgress.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace fs = std::filesystem;

namespace {

constexpr int32_t kBatchSearchProductMin = 200;
constexpr int32_t kBatchSearchProductMaxLimit = 400;
constexpr std::size_t kRuleLength = 78;
constexpr int kBestSense = 0;
constexpr int kBestAntisense = 1;
constexpr int kBestProbe = 2;
constexpr int kAltSense = 3;
constexpr int kAltAntisense = 4;
constexpr int kAltProbe = 5;
constexpr const char* kLabels[PPrimerDesignDoc::kBatchPrimers] = {"Best Sense:", "Best AntiS:", "Best Hybrd:",
                                                                  "Alt. Sense:", "Alt. AntiS:", "Alt. Hybrd:"};

std::string WithFileName(const char* pattern, const std::string& name)
{
    std::string text = pattern;
    const std::size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, name);
}

// False for a path that names no file to append to (a folder, say).
bool ReadWhole(const fs::path& path, std::string& content)
{
    std::error_code error;
    content.clear();
    if (!fs::exists(path, error)) {
        return !error;
    }
    if (!fs::is_regular_file(path, error)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && in.is_open();
}

}  // namespace

PBatchSearch::PBatchSearch(PPrimerDesignDoc& document)
    : itsDocument(document), itsOffTargets(document.GetPreferences().offTargetDefault)
{
}

bool PBatchSearch::DoCommand(int command)
{
    switch (command) {
    case CommandIds::kBatchSummaryCommand: AppendSummary(); return true;
    case CommandIds::kBatchReportFileCommand: AskReportFile(); return true;
    case CommandIds::kBatchFolderCommand: AskFolder(); return true;
    case CommandIds::kBatchRunCommand: Run(); return true;
    default: return false;
    }
}

void PBatchSearch::AskFolder()
{
    if (const auto chosen = itsDocument.GetHost().AskFolder("Directory to load sequences from:")) {
        itsDocument.BatchFolder() = *chosen;
    }
}

void PBatchSearch::AskReportFile()
{
    if (const auto chosen = itsDocument.GetHost().AskAppendFile("Enter a file to append text to:")) {
        itsDocument.BatchReportFile() = *chosen;
    }
}

PSearchCriteria PBatchSearch::MakePairCriteria()
{
    PSearchCriteria criteria;
    criteria.searchFor = PSearchCriteria::kPcrPrimers;
    criteria.searchType = PSearchCriteria::kPairs;
    criteria.searchMode = PSearchCriteria::kAutomatic;
    criteria.primerLength = 20;
    criteria.lengthTolerance = 2;
    std::fill(std::begin(criteria.useCriterion), std::end(criteria.useCriterion), int16_t{1});
    return criteria;
}

PSearchCriteria PBatchSearch::MakeProbeCriteria()
{
    PSearchCriteria criteria;
    criteria.searchFor = PSearchCriteria::kHybridizationProbes;
    criteria.searchType = PSearchCriteria::kSense;
    criteria.searchMode = PSearchCriteria::kAutomatic;
    criteria.primerLength = 50;
    criteria.lengthTolerance = 5;
    std::fill(std::begin(criteria.useCriterion), std::end(criteria.useCriterion), int16_t{1});
    criteria.useCriterion[PSearchCriteria::kTm] = 0;
    return criteria;
}

const PCPrimer* PBatchSearch::NearestToHalfGc(const RWSortedVector& primers)
{
    const PCPrimer* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (const RWCollectable* item : primers) {
        const auto* primer = static_cast<const PCPrimer*>(item);
        const int distance = static_cast<int>(std::fabs(primer->GetGcPercent() - 50.0f));
        if (distance < nearestDistance) {
            nearest = primer;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::vector<fs::path> PBatchSearch::ListSequenceFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::string extension = entry->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
        // The pattern "*.seq" matches without regard to case, as the toolkit's listing did.
        if (entry->is_regular_file(error) && extension == ".seq") {
            files.push_back(entry->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void PBatchSearch::Run()
{
    if (itsDocument.BatchFolder().empty()) {
        AskFolder();
    }
    if (itsDocument.BatchFolder().empty()) {
        return;
    }
    if (itsDocument.BatchReportFile().empty()) {
        AskReportFile();
    }
    if (itsDocument.BatchReportFile().empty()) {
        return;
    }
    itsErrorFile = fs::path(itsDocument.BatchReportFile()).parent_path() / kErrorFileName;
    itsErrors.str("");
    if (!CommitErrors()) {
        itsDocument.GetMessages().Error("Unable to create error.txt file");
        return;
    }
    const std::vector<fs::path> files = ListSequenceFiles(itsDocument.BatchFolder());
    if (files.empty()) {
        itsDocument.GetMessages().Note("No file in " + itsDocument.BatchFolder() +
                                       " ends in \".seq\": the batch search reads only *.seq files.");
        return;
    }
    RunOver(files);
}

// The windows show the working sequence that each file replaces, so they close first.
void PBatchSearch::RunOver(const std::vector<fs::path>& files)
{
    itsDocument.GetHost().CloseAllWindows(itsDocument);
    itsPairCriteria = std::make_unique<PSearchCriteria>(MakePairCriteria());
    itsPairCriteria->offTarget = itsOffTargets;
    itsProbeCriteria = std::make_unique<PSearchCriteria>(MakeProbeCriteria());
    itsTally = Tally();
    Outcome outcome = Outcome::kDone;
    for (auto file = files.begin(); file != files.end() && outcome == Outcome::kDone; ++file) {
        outcome = ProcessFile(*file);
    }
    itsPairCriteria.reset();
    itsProbeCriteria.reset();
    if (!CommitErrors()) {
        itsDocument.GetMessages().Error("Unable to create error.txt file");
    } else if (outcome != Outcome::kReportUnwritable) {
        itsDocument.GetMessages().Note(EndNote(itsTally, itsDocument.BatchReportFile(), itsErrorFile.string()));
    }
}

std::string PBatchSearch::EndNote(const Tally& tally, const std::string& reportFile, const std::string& errorFile)
{
    std::ostringstream note;
    note << (tally.cancelledAt.empty() ? "Batch search done: " : "Batch search cancelled at " + tally.cancelledAt + ": ")
         << tally.searched << (tally.searched == 1 ? " file" : " files") << " searched, " << tally.refused
         << " refused";
    if (tally.skipped > 0) {
        note << ", " << tally.skipped << " skipped as shorter than " << kShortestSequence << " bases";
    }
    note << ".\nReport: " << reportFile << "\nError list: " << errorFile;
    return note.str();
}

bool PBatchSearch::CommitErrors()
{
    SafeFileWriter writer(itsErrorFile);
    writer.write(itsErrors.str());
    return writer.commit();
}

void PBatchSearch::ListRefusal(const std::string& line)
{
    itsErrors << line << '\n';
    ++itsTally.refused;
}

PBatchSearch::Outcome PBatchSearch::ProcessFile(const fs::path& file)
{
    if (!LoadFile(file)) {
        return itsTally.cancelledAt.empty() ? Outcome::kDone : Outcome::kCancelled;
    }
    const int32_t length = itsDocument.GetWorkingLength();
    itsDocument.SetSenseRange(0, length - 1);
    itsDocument.SetAntisenseRange(0, length - 1);
    itsDocument.SetProductRange(kBatchSearchProductMin, std::min(length, kBatchSearchProductMaxLimit));
    Outcome outcome = Outcome::kDone;
    if (SearchPairs() &&
        SearchProbe(0, "File %s:  Searching best hybridization probe...", "Best hybrization probe not found") &&
        SearchProbe(1, "File %s:  Searching alternate hybridization probe...", "Alternate hybrization probe not found")) {
        outcome = AppendSummary() ? Outcome::kDone : Outcome::kReportUnwritable;
        itsTally.searched += outcome == Outcome::kDone ? 1 : 0;
    }
    itsDocument.GetHost().CloseAllWindows(itsDocument);
    return itsTally.cancelledAt.empty() ? outcome : Outcome::kCancelled;
}

bool PBatchSearch::LoadFile(const fs::path& file)
{
    itsFileName = file.filename().string();
    const PSequenceFileLetters::Outcome read = itsDocument.GetHost().ReadSequenceFile(file.string());
    if (read.cancelled) {
        itsTally.cancelledAt = itsFileName;
        return false;
    }
    if (!read.refusal.empty()) {
        ListRefusal("Unable to read file " + itsFileName + ". " + read.refusal);
        return false;
    }
    itsDocument.LoadWorkingSequence(read.letters);
    if (itsDocument.GetWorkingLength() < kShortestSequence) {
        itsDocument.SkippedFiles().push_back(itsFileName);
        ++itsTally.skipped;
        return false;
    }
    return true;
}

bool PBatchSearch::RunOneSearch(std::unique_ptr<PSearchCriteria>& criteria, const std::string& status,
                                const char* notFoundStatus, bool pairs)
{
    std::unique_ptr<PSearchProgress> progress = itsDocument.GetHost().OpenSearchProgress(itsDocument);
    progress->SetStatus(status);
    PSearchEngine engine(itsDocument, std::move(criteria), *progress);
    engine.Run();
    criteria = engine.DetachCriteria();
    if (engine.WasAborted()) {
        itsTally.cancelledAt = itsFileName;
        return false;
    }
    const PSearchResults& results = engine.GetResults();
    if (pairs ? PSearchResults::Count(results.pairs) < 2 : PSearchResults::Count(results.sense) == 0) {
        progress->SetStatus(notFoundStatus);
    }
    return engine.AcceptResults();
}

// A search the user cancelled lists nothing: the run ends there.
bool PBatchSearch::SearchPairs()
{
    const bool completed = RunOneSearch(itsPairCriteria, WithFileName("File %s:  Searching primers...", itsFileName),
                                        "Primer pairs not found", true);
    const PSearchResults& results = itsDocument.GetResults();
    if (!itsTally.cancelledAt.empty()) {
        return false;
    }
    if (!completed || PSearchResults::Count(results.pairs) < 2) {
        ListRefusal("Two primer pairs not found in file " + itsFileName);
        return false;
    }
    auto& primers = itsDocument.BatchPrimers();
    const auto* best = static_cast<const PPair*>(results.pairs->at(0));
    const auto* alternate = static_cast<const PPair*>(results.pairs->at(1));
    primers[kBestSense] = std::make_unique<PCPrimer>(*best->GetSense());
    primers[kBestAntisense] = std::make_unique<PCPrimer>(*best->GetAntisense());
    primers[kAltSense] = std::make_unique<PCPrimer>(*alternate->GetSense());
    primers[kAltAntisense] = std::make_unique<PCPrimer>(*alternate->GetAntisense());
    return true;
}

bool PBatchSearch::SearchProbe(int pairIndex, const char* searching, const char* notFound)
{
    auto& primers = itsDocument.BatchPrimers();
    const PCPrimer& sense = *primers[pairIndex == 0 ? kBestSense : kAltSense];
    const PCPrimer& antisense = *primers[pairIndex == 0 ? kBestAntisense : kAltAntisense];
    itsDocument.SetSenseRange(sense.GetPosition() + static_cast<int32_t>(sense.GetSequence().length()),
                              antisense.GetPosition() - 1);
    const bool completed = RunOneSearch(itsProbeCriteria, WithFileName(searching, itsFileName), notFound, false);
    const PSearchResults& results = itsDocument.GetResults();
    if (!itsTally.cancelledAt.empty()) {
        return false;
    }
    if (!completed || PSearchResults::Count(results.sense) == 0) {
        ListRefusal(std::string(pairIndex == 0 ? "Best" : "Alternate") + " hybridization probe not found in file " +
                  itsFileName);
        return false;
    }
    primers[pairIndex == 0 ? kBestProbe : kAltProbe] = std::make_unique<PCPrimer>(*NearestToHalfGc(*results.sense));
    return true;
}

bool PBatchSearch::AppendSummary()
{
    if (itsDocument.GetResults().IsEmpty()) {
        itsDocument.GetMessages().Note("Please run a search before displaying results.");
        return true;
    }
    if (itsDocument.BatchReportFile().empty()) {
        AskReportFile();
    }
    const std::string path = itsDocument.BatchReportFile();
    if (path.empty()) {
        return true;
    }
    std::string content;
    if (!ReadWhole(path, content)) {
        itsDocument.GetMessages().Error("Could not open file " + path);
        return false;
    }
    std::ostringstream summary;
    WriteSummary(summary);
    SafeFileWriter writer(path);
    writer.write(content);
    writer.write(summary.str());
    if (!writer.commit()) {
        itsDocument.GetMessages().Error("Could not open file " + path);
        return false;
    }
    return true;
}

void PBatchSearch::WriteSummary(std::ostream& out)
{
    const std::string doubleRule(kRuleLength, '=');
    const std::string rule(kRuleLength, '-');
    std::vector<std::string>& skipped = itsDocument.SkippedFiles();
    if (!skipped.empty()) {
        out << (skipped.size() == 1 ? "Skipped file   " : "Skipped files   ") << '\n' << doubleRule << '\n';
        for (const std::string& name : skipped) {
            out << name << '\n';
        }
        skipped.clear();
    }
    out << rule << '\n'
        << "File Name: " << (itsFileName.empty() ? itsDocument.GetHost().GetCurrentSequenceName() : itsFileName)
        << '\n';
    const std::string model = ThermodynamicModelNote(PAnalysisSettings::Current().GetConditions());
    if (!model.empty()) {
        out << model << '\n';
    }
    out << doubleRule << '\n';
    auto& primers = itsDocument.BatchPrimers();
    for (int i = 0; i < PPrimerDesignDoc::kBatchPrimers; ++i) {
        out << kLabels[i];
        primers[static_cast<std::size_t>(i)]->WriteSequenceLine(out);
    }
    out << rule << '\n'
        << "        Seq.No.\tLength\tTm(C)\tGC%\tdG[kcals/mol]\tActivity[nmol/OD]\n";
    for (int i = 0; i < PPrimerDesignDoc::kBatchPrimers; ++i) {
        out << kLabels[i];
        primers[static_cast<std::size_t>(i)]->WriteResultRow(out);
    }
    out << rule << '\n' << "Secondary Structure Analysis Report\n" << rule << '\n';
    for (int i = 0; i < PPrimerDesignDoc::kBatchPrimers; ++i) {
        out << kLabels[i] << '\n';
        primers[static_cast<std::size_t>(i)]->WriteStructures(out);
    }
}
