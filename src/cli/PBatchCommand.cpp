/*
 * Runs the batch search without a window over one folder and turns its outcome into an exit
 * status. Run checks the folder and the report's name first, then takes the off-target settings
 * from the criteria table and lets the command line override them. The search writes its own
 * report, so success is judged from outside, by whether that file has grown.
 */
#include "cli/PBatchCommand.h"
#include "cli/PSearchCommand.h"

#include "cli/PCliSettings.h"
#include "cli/PCliStreams.h"
#include "cli/PConditionOptions.h"
#include "cli/PExitStatus.h"
#include "cli/PHeadlessDesignHost.h"
#include "cli/PStreamMessages.h"
#include "cli/PUsageError.h"
#include "background/PAllCores.h"
#include "search/PBatchSearch.h"
#include "search/PPrimerDesignDoc.h"

#include <filesystem>

namespace {

// A file that is missing or cannot be read counts as empty, so a report the search creates shows
// as growth from 0.
std::uintmax_t SizeOf(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

}  // namespace

PCliArguments::Spec PBatchCommand::Options()
{
    PCliArguments::Spec spec{{"--report", "--background", "--off-targets", "--max-mismatches", "--three-prime-exact",
                              "--max-product", "--jobs", PCliSettings::kCriteriaOption, PCliSettings::kPreferencesOption,
                              PCliSettings::kHomeOption},
                             {"--help"}};
    PConditionOptions::AddTo(spec);
    return spec;
}

int PBatchCommand::Run(const PCliArguments& arguments, PCliStreams& streams)
{
    if (arguments.Operands().size() != 1)
        throw PUsageError("give one folder of sequence files");
    const std::string& folder = arguments.Operands().front();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw PUsageError(folder + ": no such folder");
    const std::optional<std::string> report = arguments.Value("--report");
    if (!report || report->empty())
        throw PUsageError("--report FILE is required");
    const int jobs = arguments.Whole("--jobs", 1, kMostJobs).value_or(static_cast<int>(PAllCores::Cores()));
    PCliSettings settings(arguments);
    // The criteria come first, so that options given on the command line replace them; the check
    // sees the merged result.
    POffTargetSettings offTargets = settings.LoadCriteria().offTarget;
    PSearchCommand::TakeBackgroundOptions(arguments, offTargets);
    PSearchCommand::CheckBackground(offTargets);
    PStreamMessages messages(streams.err, "vantiro batch");
    PHeadlessDesignHost host(streams.Progress());
    PPrimerDesignDoc document(PDesignSource(), settings.Preferences(), host, messages);
    document.BatchFolder() = folder;
    document.BatchReportFile() = *report;
    // Taken before the search because the report is appended to: one of 500 bytes from earlier
    // runs that still has 500 afterwards means that nothing was searched.
    const std::uintmax_t sizeBefore = SizeOf(*report);
    PBatchSearch batch(document);
    batch.UseOffTargets(offTargets);
    batch.UseWorkers(static_cast<unsigned>(jobs));
    batch.Run();
    // Errors outrank growth: a run that reported one ends as bad use even if part of the report
    // was written.
    if (messages.ErrorCount() > 0)
        return kExitBadUse;
    return SizeOf(*report) > sizeBefore ? kExitDone : kExitNoResult;
}
