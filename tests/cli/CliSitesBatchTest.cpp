#include "CliHome.h"
#include "CliProcess.h"

#include "cli/PHeadlessDesignHost.h"
#include "search/PBatchSearch.h"
#include "search/PPrimerDesignDoc.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "support/PRecordingMessages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = VANTIRO_FIXTURES;

}  // namespace

class CliSites : public testing::Test {
protected:
    CliHome home;
};

// mcs.gb: GAATTC at bases 3 and 55, GGATCC at base 10; EcoRI and BamHI cut after their first
// letter, so the first bases after their cuts are 4, 56 and 11.
TEST_F(CliSites, EverySiteOfTheNamedEnzymesIsARowNumberedAsTheSitesWindowNumbersIt)
{
    const CliProcess::Outcome run =
        CliProcess::Run({"sites", kFixtures + "/enzyme/mcs.gb", "--enzymes", "EcoRI,BamHI", "--home", home.Path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "template\tkind\tname\tsite\tposition\n"
                       "mcs\tenzyme\tBamHI\tG^GATCC\t11\n"
                       "mcs\tenzyme\tEcoRI\tG^AATTC\t4\n"
                       "mcs\tenzyme\tEcoRI\tG^AATTC\t56\n");
}

TEST_F(CliSites, NoSiteIsStatusOneAndAnUnknownEnzymeIsBadUse)
{
    const std::string file = home.Write("a.fa", ">a\n" + std::string(60, 'A') + "\n");
    const CliProcess::Outcome none = CliProcess::Run({"sites", file, "--enzymes", "EcoRI", "--home", home.Path()});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "template\tkind\tname\tsite\tposition\n");

    const CliProcess::Outcome unknown = CliProcess::Run({"sites", file, "--enzymes", "EcoRI,NoSuchI", "--home", home.Path()});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "vantiro sites: --enzymes: no enzyme \"NoSuchI\" in the enzyme table\n"
                           "Try 'vantiro sites --help'.\n");

    TemporaryFolder empty;
    const CliProcess::Outcome noTables = CliProcess::Run({"sites", file, "--home", empty.Folder().string()});
    EXPECT_EQ(noTables.status, 2);
    EXPECT_EQ(noTables.err.rfind("vantiro sites: " + empty.Folder().string() + "/data/: ", 0), 0u) << noTables.err;
}

class CliBatch : public testing::Test {
protected:
    CliHome home;
    TemporaryFolder work;
};

TEST_F(CliBatch, TheReportIsTheOneTheDesignDocumentsBatchWrites)
{
    const std::string folder = kFixtures + "/search/batch";
    fs::create_directories(work.Folder() / "cli");
    fs::create_directories(work.Folder() / "window");
    const std::string report = work.PathOf("cli/report.txt");
    const CliProcess::Outcome run = CliProcess::Run({"batch", folder, "--report", report, "--home", home.Path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("vantiro batch: Batch search done: 2 files searched, 2 refused, 2 skipped as shorter "
                            "than 250 bases.\n",
                            0),
              0u)
        << run.err;

    std::unique_ptr<PPreferences> preferences = PPreferencesFile::Restore(home.DataFile("PREF.TBL"));
    preferences->ApplyAnalysisConditions();
    PHeadlessDesignHost host(nullptr);
    PRecordingMessages messages;
    PPrimerDesignDoc document(PDesignSource(), *preferences, host, messages);
    document.BatchFolder() = folder;
    document.BatchReportFile() = work.PathOf("window/report.txt");
    PBatchSearch(document).Run();
    EXPECT_EQ(TemporaryFolder::ReadAll(report), TemporaryFolder::ReadAll(work.PathOf("window/report.txt")));
    EXPECT_EQ(TemporaryFolder::ReadAll(work.PathOf("cli/error.txt")),
              TemporaryFolder::ReadAll(work.PathOf("window/error.txt")));
    EXPECT_FALSE(TemporaryFolder::ReadAll(report).empty());
}

TEST_F(CliBatch, AMissingFolderOrReportIsBadUseAndWritesNothing)
{
    const std::string report = work.PathOf("report.txt");
    const CliProcess::Outcome noFolder =
        CliProcess::Run({"batch", work.PathOf("none"), "--report", report, "--home", home.Path()});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_EQ(noFolder.err, "vantiro batch: " + work.PathOf("none") + ": no such folder\nTry 'vantiro batch --help'.\n");
    const CliProcess::Outcome noReport = CliProcess::Run({"batch", kFixtures + "/search/batch", "--home", home.Path()});
    EXPECT_EQ(noReport.status, 2);
    EXPECT_EQ(noReport.err, "vantiro batch: --report FILE is required\nTry 'vantiro batch --help'.\n");
    EXPECT_TRUE(fs::is_empty(work.Folder()));
}
