#include "search/PBatchSearch.h"

#include "store/PMessageSink.h"
#include "common/CommandIds.h"
#include "platform/collect/SafeFileWriter.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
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

constexpr int32_t kProductMin = 200;
constexpr int32_t kProductMaxLimit = 400;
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

std::vector<fs::path> ListSequenceFiles(const fs::path& folder)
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

bool ReadWhole(const fs::path& path, std::string& content)
{
    std::error_code error;
    if (!fs::exists(path, error)) {
        content.clear();
        return !error;
    }
    std::ifstream in(path, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && in.is_open();
}

}  // namespace

PBatchSearch::PBatchSearch(PPrimerDesignDoc& document) : itsDocument(document) {}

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
    if (const auto chosen = itsDocument.GetHost().AskFile("Enter a file to append text to:")) {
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
    std::error_code error;
    itsErrorFile = fs::current_path(error) / "error.txt";
    itsErrors.str("");
    if (error || !CommitErrors()) {
        itsDocument.GetMessages().Error("Unable to create error.txt file");
        return;
    }
    itsPairCriteria = std::make_unique<PSearchCriteria>(MakePairCriteria());
    itsProbeCriteria = std::make_unique<PSearchCriteria>(MakeProbeCriteria());
    for (const fs::path& file : ListSequenceFiles(itsDocument.BatchFolder())) {
        if (ProcessFile(file) == Outcome::kStop) {
            break;
        }
    }
    itsPairCriteria.reset();
    itsProbeCriteria.reset();
    if (!CommitErrors()) {
        itsDocument.GetMessages().Error("Unable to create error.txt file");
    }
}

bool PBatchSearch::CommitErrors()
{
    SafeFileWriter writer(itsErrorFile);
    writer.write(itsErrors.str());
    return writer.commit();
}

PBatchSearch::Outcome PBatchSearch::ProcessFile(const fs::path& file)
{
    PDesignDocHost& host = itsDocument.GetHost();
    const std::string name = file.filename().string();
    const auto opened = host.OpenCurrentSequence(file.string());
    if (!opened) {
        itsErrors << "Unable to read file " << name << '\n';
        return Outcome::kDone;
    }
    itsDocument.LoadWorkingSequence(opened->text);
    const int32_t length = itsDocument.GetWorkingLength();
    if (length < kShortestSequence) {
        itsDocument.SkippedFiles().push_back(name);
        return Outcome::kDone;
    }
    itsDocument.SetSenseRange(0, length - 1);
    itsDocument.SetAntisenseRange(0, length - 1);
    itsDocument.SetProductRange(kProductMin, std::min(length, kProductMaxLimit));
    Outcome outcome = Outcome::kDone;
    if (SearchPairs(name) &&
        SearchProbe(name, 0, "File %s:  Searching best hybridization probe...", "Best hybrization probe not found") &&
        SearchProbe(name, 1, "File %s:  Searching alternate hybridization probe...",
                    "Alternate hybrization probe not found") &&
        !AppendSummary()) {
        outcome = Outcome::kStop;
    }
    host.CloseAllWindows(itsDocument);
    return outcome;
}

bool PBatchSearch::RunOneSearch(std::unique_ptr<PSearchCriteria>& criteria, const std::string& status,
                                const char* notFoundStatus, bool pairs)
{
    std::unique_ptr<PSearchProgress> progress = itsDocument.GetHost().OpenSearchProgress(itsDocument);
    progress->SetStatus(status);
    PSearchEngine engine(itsDocument, std::move(criteria), *progress);
    engine.Run();
    criteria = engine.DetachCriteria();
    const PSearchResults& results = engine.GetResults();
    if (pairs ? PSearchResults::Count(results.pairs) < 2 : PSearchResults::Count(results.sense) == 0) {
        progress->SetStatus(notFoundStatus);
    }
    return engine.AcceptResults();
}

bool PBatchSearch::SearchPairs(const std::string& name)
{
    const bool completed =
        RunOneSearch(itsPairCriteria, WithFileName("File %s:  Searching primers...", name), "Primer pairs not found",
                     true);
    const PSearchResults& results = itsDocument.GetResults();
    if (!completed || PSearchResults::Count(results.pairs) < 2) {
        itsErrors << "Two primer pairs not found in file " << name << '\n';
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

bool PBatchSearch::SearchProbe(const std::string& name, int pairIndex, const char* searching, const char* notFound)
{
    auto& primers = itsDocument.BatchPrimers();
    const PCPrimer& sense = *primers[pairIndex == 0 ? kBestSense : kAltSense];
    const PCPrimer& antisense = *primers[pairIndex == 0 ? kBestAntisense : kAltAntisense];
    itsDocument.SetSenseRange(sense.GetPosition() + static_cast<int32_t>(sense.GetSequence().length()),
                              antisense.GetPosition() - 1);
    const bool completed = RunOneSearch(itsProbeCriteria, WithFileName(searching, name), notFound, false);
    const PSearchResults& results = itsDocument.GetResults();
    if (!completed || PSearchResults::Count(results.sense) == 0) {
        itsErrors << (pairIndex == 0 ? "Best" : "Alternate") << " hybridization probe not found in file " << name
                  << '\n';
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
        << "File Name: " << itsDocument.GetHost().GetCurrentSequenceName() << '\n'
        << doubleRule << '\n';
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
