#pragma once

#include "search/PBatchFileSearch.h"
#include "search/PBatchSearch.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

class PHeldMessages;
class PPrimerDesignDoc;

// The report and the error list of a batch run, written in the order of the folder's files
// whatever order their outcomes come in: an outcome waits until those before it are in. Each
// summary is appended by writing the report whole and safely, so a run stopped at any moment
// leaves whole summaries only. Outcomes may come from several threads at once.
class PBatchReport {
public:
    // The report is the document's batch report file; its skipped files and messages are the
    // document's.
    PBatchReport(PPrimerDesignDoc& document, std::filesystem::path errorFile);

    // Writes error.txt with the refusals written so far; false when it cannot be written.
    bool CommitErrors();
    // The outcome of the file at that place of the list, with the messages its search held
    // back (none when they went straight to the document's).
    void Hand(std::size_t place, PBatchFileSearch::Outcome outcome, std::unique_ptr<PHeldMessages> messages);
    // False for the files after one that ended the run: their outcomes would not be written.
    bool Wants(std::size_t place) const { return place < itsEnd; }
    bool WasReportUnwritable() const { return itsReportUnwritable; }
    const std::filesystem::path& ErrorFile() const { return itsErrorFile; }
    const PBatchSearch::Tally& GetTally() const { return itsTally; }

    // Appends the skipped files not yet reported and the summary; false, with an error said,
    // when the report cannot be written.
    bool AppendSummary(const std::string& summary);

private:
    struct Handed {
        PBatchFileSearch::Outcome outcome;
        std::unique_ptr<PHeldMessages> messages;
    };

    void WriteInTurn(Handed& handed);
    void EndAt(std::size_t place);

    PPrimerDesignDoc& itsDocument;
    const std::filesystem::path itsErrorFile;
    std::mutex itsLock;
    std::map<std::size_t, Handed> itsWaiting;
    std::size_t itsNext = 0;
    std::atomic<std::size_t> itsEnd{std::numeric_limits<std::size_t>::max()};
    std::ostringstream itsErrors;
    // The report as written, once read.
    std::optional<std::string> itsContent;
    bool itsReportUnwritable = false;
    PBatchSearch::Tally itsTally;
};
