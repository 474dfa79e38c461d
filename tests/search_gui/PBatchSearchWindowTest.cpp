#include "PSearchWindowFixture.h"

#include "common/CommandIds.h"
#include "search_gui/PWindowedSearchProgress.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> LinesOf(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The desktop of the batch: each search shows in a Search Progress window of its own.
class WindowedHost : public PTestDesignHost {
public:
    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) override
    {
        auto progress = std::make_unique<PWindowedSearchProgress>(document);
        shownTitles.push_back(progress->GetWindow().GetTitle());
        shownWhileRunning += progress->GetWindow().IsShown() ? 1 : 0;
        return progress;
    }
    std::vector<std::string> shownTitles;
    int shownWhileRunning = 0;
};

class BatchSearchWindowTest : public PSearchWindowFixture {
protected:
    WindowedHost windowedHost;
};

TEST_F(BatchSearchWindowTest, AFolderOfThreeFilesWritesTheReportAndTheErrorList)
{
    const fs::path work = fs::path(PCGlobalUser::Current().GetHomeFolder()) / "batch-run";
    const fs::path folder = work / "sequences";
    fs::remove_all(work);
    fs::create_directories(folder);
    const fs::path fixtures = fs::path(VANTIRO_FIXTURES) / "search" / "batch";
    fs::copy_file(fixtures / "2_short.seq", folder / "a_short.seq");
    fs::copy_file(fixtures / "1_good.seq", folder / "b_good.seq");
    fs::copy_file(fixtures / "5_polyA.seq", folder / "c_polyA.seq");
    const fs::path previous = fs::current_path();
    fs::current_path(work);

    PDesignSource source;
    source.sequence = RandomBases(100, 1);
    source.antisense = ComplementOf(source.sequence);
    PPrimerDesignDoc doc(source, *preferences, windowedHost, messages);
    windowedHost.folderAnswer = folder.string();
    windowedHost.fileAnswer = (work / "report.txt").string();
    EXPECT_TRUE(doc.DoMenuCommand(CommandIds::kBatchRunCommand));
    fs::current_path(previous);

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

} // namespace
