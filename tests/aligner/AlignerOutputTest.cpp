#include "support/TemporaryFolder.h"

#include "aligner/AlignerOutput.h"
#include "platform/collect/ProcessStartTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

pid_t EndedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::string WorkingName(pid_t id, unsigned long long start)
{
    return ".clustalw-" + std::to_string(id) + "-" + std::to_string(start) + "-0.aln";
}

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A working file is stale when its adapter is gone: no process has its id, or the one that has
// it started at another time. Everything else in the folder stays.
TEST(AlignerOutputTest, WorkingFilesOfEndedAdaptersAreRemovedByTheNextRun)
{
    TemporaryFolder folder;
    const pid_t parent = ::getppid();
    const auto parentStart = ProcessStartTime::Of(parent);
    ASSERT_TRUE(parentStart.has_value());
    const std::string live = WorkingName(parent, *parentStart);
    const std::string reused = WorkingName(parent, *parentStart + 1);
    const std::string ended = WorkingName(EndedProcessId(), 5);
    const std::string idOnly = ".clustalw-" + std::to_string(EndedProcessId()) + "-0.aln";
    for (const std::string& name : {live, reused, ended, idOnly, std::string("notes.aln")})
        TemporaryFolder::WriteAll(folder.PathOf(name), "partial");

    AlignerOutput output(folder.PathOf("Testalb2.aln"));
    std::string error;
    ASSERT_TRUE(output.Create(error)) << error;
    const std::string own = fs::path(output.GetWorkingFile()).filename().string();
    EXPECT_EQ(own, WorkingName(::getpid(), ProcessStartTime::Of(::getpid()).value()));
    std::vector<std::string> kept{live, idOnly, "notes.aln", own};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(NamesIn(folder.Folder()), kept);
}
