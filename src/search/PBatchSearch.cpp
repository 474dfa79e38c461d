/*
 * Runs one primer search over each sequence file of a folder and gathers the outcomes in a report.
 * Run settles the folder and the report file, asking only for what the document does not hold yet,
 * proves that the error file can be written, lists the files and passes them to RunOver. From
 * there the files go through a single PBatchFileSearch in turn, or through one for each file on
 * worker threads; both ways hand every outcome to the PBatchReport under the file's place in the
 * sorted list.
 */
#include "search/PBatchSearch.h"

#include "background/PAllCores.h"
#include "common/CommandIds.h"
#include "primer/PAnalysisSettings.h"
#include "search/PBatchFileSearch.h"
#include "search/PBatchReport.h"
#include "search/PDesignDocHost.h"
#include "search/PDesignSource.h"
#include "search/PHeldMessages.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSerializedHost.h"
#include "store/PMessageSink.h"
#include "store/PPreferences.h"
#include "store/PSaveFormat.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace fs = std::filesystem;

PBatchSearch::PBatchSearch(PPrimerDesignDoc& document)
    : itsDocument(document), itsOffTargets(document.GetPreferences().offTargetDefault)
{
}

PBatchSearch::~PBatchSearch() = default;

// True means that the command was recognised, not that it succeeded: the result of AppendSummary
// is not passed on.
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

bool PBatchSearch::IsSequenceFileName(const fs::path& file)
{
    // Only the last suffix counts: "a.seq.txt" gives ".txt". Lowering the case lets "A.SEQ" match.
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    // A FASTA file of protein letters would be read as DNA.
    return extension == ".seq" || (extension != ".faa" && PSaveFormat::ForFileName(file.filename().string()).has_value());
}

std::vector<fs::path> PBatchSearch::ListSequenceFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    // With an error code the calls do not throw: a folder that cannot be opened gives an empty
    // list, and one that fails midway gives the files found so far.
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error) && IsSequenceFileName(entry->path())) {
            files.push_back(entry->path());
        }
    }
    // A directory is listed in no particular order; sorting gives each file a fixed place, which
    // the report goes by.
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
    // Beside the report file: "out/report.txt" gives "out/error.txt".
    PBatchReport report(itsDocument, fs::path(itsDocument.BatchReportFile()).parent_path() / kErrorFileName);
    // Tried before any search, so that an unwritable place stops the run while the windows are
    // still open and no time is spent.
    if (!report.CommitErrors()) {
        itsDocument.GetMessages().Error("Unable to create error.txt file");
        return;
    }
    const std::vector<fs::path> files = ListSequenceFiles(itsDocument.BatchFolder());
    if (files.empty()) {
        itsDocument.GetMessages().Note("No sequence file in " + itsDocument.BatchFolder() + ": " + kFilesRead);
        return;
    }
    RunOver(files, report);
}

// The windows show the working sequence that each file replaces, so they close first.
void PBatchSearch::RunOver(const std::vector<fs::path>& files, PBatchReport& report)
{
    itsDocument.GetHost().CloseAllWindows(itsDocument);
    if (itsWorkers > 1) {
        RunOnWorkers(files, report);
    } else {
        RunInTurn(files, report);
    }
    // Commits again, now with what the run added; the closing note comes only if the report could
    // be written too.
    if (!report.CommitErrors()) {
        itsDocument.GetMessages().Error("Unable to create error.txt file");
    } else if (!report.WasReportUnwritable()) {
        itsDocument.GetMessages().Note(
            EndNote(report.GetTally(), itsDocument.BatchReportFile(), report.ErrorFile().string()));
    }
}

void PBatchSearch::RunInTurn(const std::vector<fs::path>& files, PBatchReport& report)
{
    PBatchFileSearch search(itsDocument, itsOffTargets, itsBackgrounds);
    // Wants is asked before each file, and the first refusal ends the run.
    for (std::size_t place = 0; place < files.size() && report.Wants(place); ++place) {
        report.Hand(place, search.Search(files[place]), nullptr);
    }
}

// Each file gets a document of its own, read by its thread's analysis alone; the program's
// document and settings are only read while the workers run.
void PBatchSearch::RunOnWorkers(const std::vector<fs::path>& files, PBatchReport& report)
{
    PSerializedHost host(itsDocument.GetHost());
    PAllCores::Run(files.size(), itsWorkers, [&](std::uint64_t place) {
        if (!report.Wants(place)) {
            return;
        }
        // Declared before the document so that it is destroyed after it, and covers the whole
        // search.
        const PAnalysisSettings::ThreadCopy settings;
        auto messages = std::make_unique<PHeldMessages>();
        PPrimerDesignDoc document(PDesignSource(), itsDocument.GetPreferences(), host, *messages,
                                  PPrimerDesignDoc::Standing::kThreadOwn);
        PBatchFileSearch::Outcome outcome = PBatchFileSearch(document, itsOffTargets, itsBackgrounds).Search(files[place]);
        report.Hand(place, std::move(outcome), std::move(messages));
    });
}

std::string PBatchSearch::EndNote(const Tally& tally, const std::string& reportFile, const std::string& errorFile)
{
    std::ostringstream note;
    // Three files, one without a probe, none refused or skipped, read "3 files searched (1 without
    // a hybridization probe), 0 refused": the refused are named even at zero, the other two counts
    // are not.
    note << (tally.cancelledAt.empty() ? "Batch search done: " : "Batch search cancelled at " + tally.cancelledAt + ": ")
         << tally.searched << (tally.searched == 1 ? " file" : " files") << " searched";
    if (tally.withoutProbe > 0) {
        note << " (" << tally.withoutProbe << " without a hybridization probe)";
    }
    note << ", " << tally.refused << " refused";
    if (tally.skipped > 0) {
        note << ", " << tally.skipped << " skipped as shorter than " << PBatchFileSearch::kShortestSequence
             << " bases";
    }
    note << ".\nReport: " << reportFile << "\nError list: " << errorFile;
    return note.str();
}

// True also where nothing was written, for want of results or of a report file; only the append
// itself can answer false.
bool PBatchSearch::AppendSummary()
{
    if (itsDocument.GetResults().IsEmpty()) {
        itsDocument.GetMessages().Note("Please run a search before displaying results.");
        return true;
    }
    if (itsDocument.BatchReportFile().empty()) {
        AskReportFile();
    }
    if (itsDocument.BatchReportFile().empty()) {
        return true;
    }
    PBatchReport report(itsDocument, {});
    return report.AppendSummary(PBatchFileSearch::Summary(itsDocument, {}));
}
