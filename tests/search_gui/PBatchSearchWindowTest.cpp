#include "PSearchWindowFixture.h"

#include "common/CommandIds.h"
#include "search_gui/PSearchProgressWindow.h"
#include "search_gui/PWindowedSearchProgress.h"
#include "support/FileLines.h"
#include "support/WindowProbe.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The desktop of the batch: each search shows in a Search Progress window of its own.
class WindowedHost : public PTestDesignHost {
public:
    // The user presses Abort in the window of the search numbered abortedSearch (from 0).
    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) override
    {
        auto progress = std::make_unique<PWindowedSearchProgress>(document);
        shownTitles.push_back(progress->GetWindow().GetTitle());
        shownWhileRunning += progress->GetWindow().IsShown() ? 1 : 0;
        if (searchesOpened++ == abortedSearch)
            WindowProbe::Click(*progress->GetWindow().GetAbortButton());
        return progress;
    }
    std::vector<std::string> shownTitles;
    int shownWhileRunning = 0;
};

class BatchSearchWindowTest : public PSearchWindowFixture {
protected:
    // Three files in a folder of the home folder, the short one first; the run starts there.
    void SetUp() override
    {
        PSearchWindowFixture::SetUp();
        work = fs::path(PCGlobalUser::Current().GetHomeFolder()) / "batch-run";
        folder = work / "sequences";
        fs::remove_all(work);
        fs::create_directories(folder);
        const fs::path fixtures = fs::path(VANTIRO_FIXTURES) / "search" / "batch";
        fs::copy_file(fixtures / "2_short.seq", folder / "a_short.seq");
        fs::copy_file(fixtures / "1_good.seq", folder / "b_good.seq");
        fs::copy_file(fixtures / "5_polyA.seq", folder / "c_polyA.seq");
        previous = fs::current_path();
        fs::current_path(work);
    }
    void TearDown() override
    {
        fs::current_path(previous);
        fs::remove_all(work);
        PSearchWindowFixture::TearDown();
    }

    WindowedHost windowedHost;
    fs::path work;
    fs::path folder;
    fs::path previous;
};

TEST_F(BatchSearchWindowTest, AFolderOfThreeFilesWritesTheReportAndTheErrorList)
{
    PDesignSource source;
    source.sequence = RandomBases(100, 1);
    source.antisense = ComplementOf(source.sequence);
    PPrimerDesignDoc doc(source, *preferences, windowedHost, messages);
    windowedHost.folderAnswer = folder.string();
    windowedHost.fileAnswer = (work / "report.txt").string();
    EXPECT_TRUE(doc.DoMenuCommand(CommandIds::kBatchRunCommand));

    EXPECT_EQ(windowedHost.prompts, (std::vector<std::string>{"Directory to load sequences from:",
                                                              "Enter a file to append text to:"}));
    EXPECT_EQ(LinesOf(work / "error.txt"), std::vector<std::string>{"Two primer pairs not found in file c_polyA.seq"});
    const std::vector<std::string> report = LinesOf(work / "report.txt");
    ASSERT_GE(report.size(), 6u);
    EXPECT_EQ(report[0], "Skipped file   ");
    EXPECT_EQ(report[2], "a_short.seq");
    EXPECT_EQ(report[4], "File Name: b_good.seq");
    EXPECT_EQ(std::count(report.begin(), report.end(), "Secondary Structure Analysis Report"), 1);
    // Three searches for the good file, one for the poly-A file.
    EXPECT_EQ(windowedHost.shownTitles, std::vector<std::string>(4, "Search Progress"));
    EXPECT_EQ(windowedHost.shownWhileRunning, 4);
    EXPECT_TRUE(messages.errors.empty());
}

// Abort in the second search's window (the good file's best probe) ends the run: the poly-A
// file is not read and nothing is listed.
TEST_F(BatchSearchWindowTest, AbortInASearchWindowEndsTheRun)
{
    PDesignSource source;
    source.sequence = RandomBases(100, 1);
    source.antisense = ComplementOf(source.sequence);
    PPrimerDesignDoc doc(source, *preferences, windowedHost, messages);
    doc.BatchFolder() = folder.string();
    doc.BatchReportFile() = (work / "report.txt").string();
    windowedHost.abortedSearch = 1;
    doc.DoMenuCommand(CommandIds::kBatchRunCommand);

    EXPECT_EQ(windowedHost.shownTitles.size(), 2u);
    EXPECT_TRUE(LinesOf(work / "error.txt").empty());
    EXPECT_FALSE(fs::exists(work / "report.txt"));
    EXPECT_EQ(messages.notes,
              std::vector<std::string>{"Batch search cancelled at b_good.seq: 0 files searched, 0 refused, 1 skipped as "
                                       "shorter than 250 bases.\nReport: " + (work / "report.txt").string() +
                                       "\nError list: " + (work / "error.txt").string()});
}

} // namespace
