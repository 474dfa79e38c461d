/*
 * Collects the outcomes of a batch run and writes them in list order. Hand parks an outcome under
 * its place and then writes all those whose turn has come through WriteInTurn, which fills the
 * error list, the tally or, by way of AppendSummary, the report. itsLock guards the waiting
 * outcomes and the error text, while itsEnd is atomic so that Wants can be asked without the lock.
 */
#include "search/PBatchReport.h"

#include "platform/collect/SafeFileWriter.h"
#include "search/PHeldMessages.h"
#include "search/PPrimerDesignDoc.h"
#include "store/PMessageSink.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// False for a path that names no file to append to (a folder, say).
bool ReadWhole(const fs::path& path, std::string& content)
{
    std::error_code error;
    content.clear();
    // A report that does not exist yet reads as empty and is fine; only a failed check makes this
    // false.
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

PBatchReport::PBatchReport(PPrimerDesignDoc& document, fs::path errorFile)
    : itsDocument(document), itsErrorFile(std::move(errorFile))
{
}

bool PBatchReport::CommitErrors()
{
    std::lock_guard hold(itsLock);
    SafeFileWriter writer(itsErrorFile);
    // The whole list is written each time, so a later call replaces the file with a longer one.
    writer.write(itsErrors.str());
    return writer.commit();
}

void PBatchReport::Hand(std::size_t place, PBatchFileSearch::Outcome outcome, std::unique_ptr<PHeldMessages> messages)
{
    // Done before the lock is taken, so other threads learn from Wants at once that later files
    // are no longer needed.
    if (outcome.kind == PBatchFileSearch::Outcome::Kind::kCancelled) {
        EndAt(place);
    }
    std::lock_guard hold(itsLock);
    itsWaiting.emplace(place, Handed{std::move(outcome), std::move(messages)});
    // If outcomes come in the order 2, 0, 1, then 2 waits, 0 is written on arrival, and 1 brings 2
    // along with it.
    for (auto next = itsWaiting.find(itsNext); next != itsWaiting.end() && Wants(itsNext);
         next = itsWaiting.find(itsNext)) {
        WriteInTurn(next->second);
        itsWaiting.erase(next);
        ++itsNext;
    }
}

// Only the first file that ends the run counts, however late its outcome comes.
void PBatchReport::EndAt(std::size_t place)
{
    std::size_t end = itsEnd;
    // The end only ever moves down: place 7 sets it to 8, place 3 then to 4, and place 5 changes
    // nothing. The extra one keeps the ending file itself wanted, so its outcome is still written.
    while (place + 1 < end && !itsEnd.compare_exchange_weak(end, place + 1)) {
    }
}

void PBatchReport::WriteInTurn(Handed& handed)
{
    using Kind = PBatchFileSearch::Outcome::Kind;
    const PBatchFileSearch::Outcome& outcome = handed.outcome;
    if (handed.messages) {
        handed.messages->PassOn(itsDocument.GetMessages());
    }
    switch (outcome.kind) {
    case Kind::kSkipped:
        // Only noted here; the names reach the report with the next summary.
        itsDocument.SkippedFiles().push_back(outcome.fileName);
        ++itsTally.skipped;
        break;
    case Kind::kRefused:
        itsErrors << outcome.refusal << '\n';
        ++itsTally.refused;
        break;
    case Kind::kCancelled: itsTally.cancelledAt = outcome.fileName; break;
    case Kind::kSummarised:
        for (const std::string& line : outcome.missing) {
            itsErrors << line << '\n';
        }
        // Counts files, not probes: a file lacking both adds one.
        itsTally.withoutProbe += outcome.missing.empty() ? 0 : 1;
        if (AppendSummary(outcome.summary)) {
            ++itsTally.searched;
        } else {
            itsReportUnwritable = true;
            // itsNext is still this file's place, as Hand advances it only afterwards.
            EndAt(itsNext);
        }
        break;
    }
}

// Takes no lock itself: Hand calls it with itsLock held, and locking that mutex again would
// deadlock.
bool PBatchReport::AppendSummary(const std::string& summary)
{
    const std::string path = itsDocument.BatchReportFile();
    if (!itsContent) {
        std::string content;
        if (!ReadWhole(path, content)) {
            itsDocument.GetMessages().Error("Could not open file " + path);
            return false;
        }
        itsContent = std::move(content);
    }
    std::ostringstream added;
    std::vector<std::string>& skipped = itsDocument.SkippedFiles();
    if (!skipped.empty()) {
        added << (skipped.size() == 1 ? "Skipped file   " : "Skipped files   ") << '\n'
              << std::string(PBatchFileSearch::kRuleLength, '=') << '\n';
        for (const std::string& name : skipped) {
            added << name << '\n';
        }
    }
    added << summary;
    SafeFileWriter writer(path);
    writer.write(*itsContent);
    writer.write(added.str());
    if (!writer.commit()) {
        itsDocument.GetMessages().Error("Could not open file " + path);
        return false;
    }
    // Cleared only after the commit, so names that failed to reach the report stay listed.
    skipped.clear();
    *itsContent += added.str();
    return true;
}
