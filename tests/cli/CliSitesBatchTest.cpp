/*
 * Runs the sites and batch commands as child processes and compares exit status, standard output
 * and standard error with exact expectations. Across both, status 0 is a finished run, 1 is a
 * search that found nothing and 2 is bad use. The inputs are fixtures or small files written into
 * a temporary home, which also gives the command its tables. The batch tests send what the command
 * writes to a second folder, so an empty folder shows that a refused run left nothing. One of them
 * also runs the same search in this process and compares the two sets of files.
 */
#include "CliHome.h"
#include "CliProcess.h"

#include "cli/PHeadlessDesignHost.h"
#include "search/PBatchSearch.h"
#include "search/PPrimerDesignDoc.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "store/PSequenceFileLetters.h"
#include "support/PRecordingMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The path is a macro that the build must define; the tests append "/enzyme/..." or "/search/...",
// so it needs no slash at its end.
const std::string kFixtures = VANTIRO_FIXTURES;

}  // namespace

// GoogleTest builds a new fixture for each test, so a file written into one test's home is not
// there for the next.
class CliSites : public testing::Test {
protected:
    CliHome home;
};

// mcs.gb: GAATTC at bases 3 and 55, GGATCC at base 10; EcoRI and BamHI cut after their first
// letter, so the first bases after their cuts are 4, 56 and 11.
TEST_F(CliSites, EverySiteOfTheNamedEnzymesIsARowNumberedAsTheSitesWindowNumbersIt)
{
    // The enzymes are asked for as EcoRI,BamHI, yet the BamHI row is expected first, although its
    // 11 lies after EcoRI's 4. Rows are therefore ordered by enzyme name and then by position, not
    // by request.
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
    // Sixty A's cannot hold GAATTC. The header is still expected on standard output, so a reader
    // of the table gets a valid, empty one together with status 1.
    const std::string file = home.Write("a.fa", ">a\n" + std::string(60, 'A') + "\n");
    const CliProcess::Outcome none = CliProcess::Run({"sites", file, "--enzymes", "EcoRI", "--home", home.Path()});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "template\tkind\tname\tsite\tposition\n");

    // One unknown name refuses the whole command, even beside a known one; EcoRI is not searched
    // for alone.
    const CliProcess::Outcome unknown = CliProcess::Run({"sites", file, "--enzymes", "EcoRI,NoSuchI", "--home", home.Path()});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "vantiro sites: --enzymes: no enzyme \"NoSuchI\" in the enzyme table\n"
                           "Try 'vantiro sites --help'.\n");

    // The home is broken in two stages: first a folder without data/, then the same folder with an
    // empty data/. Finding the message at offset 0 with rfind checks only its beginning and leaves
    // the rest of the text open.
    TemporaryFolder empty;
    const CliProcess::Outcome noTables = CliProcess::Run({"sites", file, "--home", empty.Folder().string()});
    EXPECT_EQ(noTables.status, 2);
    EXPECT_EQ(noTables.err.rfind("vantiro sites: --home names " + empty.Folder().string()
                                     + ", which holds no data/ folder of tables\n", 0), 0u) << noTables.err;
    fs::create_directories(empty.Folder() / "data");
    const CliProcess::Outcome emptyData = CliProcess::Run({"sites", file, "--home", empty.Folder().string()});
    EXPECT_EQ(emptyData.status, 2);
    EXPECT_EQ(emptyData.err.rfind("vantiro sites: " + empty.Folder().string() + "/data/: ", 0), 0u) << emptyData.err;
}

// The home gives the tables and takes input files, while work takes only output. They must stay
// apart, as fs::is_empty(work.Folder()) is how these tests show that nothing was written.
class CliBatch : public testing::Test {
protected:
    CliHome home;
    TemporaryFolder work;
};

TEST_F(CliBatch, TheReportIsTheOneTheDesignDocumentsBatchWrites)
{
    const std::string folder = kFixtures + "/search/batch";
    // The error list has the fixed name error.txt and lands beside the report, so each of the two
    // searches needs its own folder or the second would overwrite the first one's list.
    fs::create_directories(work.Folder() / "cli");
    fs::create_directories(work.Folder() / "window");
    const std::string report = work.PathOf("cli/report.txt");
    const CliProcess::Outcome run = CliProcess::Run({"batch", folder, "--report", report, "--home", home.Path()});
    // Refused and skipped files do not fail the batch: two of each still give status 0, and the
    // counts go to standard error while standard output stays empty.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("vantiro batch: Batch search done: 2 files searched, 2 refused, 2 skipped as shorter "
                            "than 250 bases.\n",
                            0),
              0u)
        << run.err;

    // The second search takes its preferences from the home that the command was given. They, the
    // host and the messages are declared before the document, so they are destroyed after it.
    std::unique_ptr<PPreferences> preferences = PPreferencesFile::Restore(home.DataFile("PREF.TBL"));
    preferences->ApplyAnalysisConditions();
    PHeadlessDesignHost host(nullptr);
    PRecordingMessages messages;
    PPrimerDesignDoc document(PDesignSource(), *preferences, host, messages);
    // Both paths have to be set on the document before PBatchSearch runs on it.
    document.BatchFolder() = folder;
    document.BatchReportFile() = work.PathOf("window/report.txt");
    PBatchSearch(document).Run();
    EXPECT_EQ(TemporaryFolder::ReadAll(report), TemporaryFolder::ReadAll(work.PathOf("window/report.txt")));
    EXPECT_EQ(TemporaryFolder::ReadAll(work.PathOf("cli/error.txt")),
              TemporaryFolder::ReadAll(work.PathOf("window/error.txt")));
    // Two empty reports would also compare equal, so the match above counts only if there is text
    // in them.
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
    // This covers both refusals: the missing folder was named along with a usable report path, and
    // still no report was begun.
    EXPECT_TRUE(fs::is_empty(work.Folder()));
}

// The fixture's files with a background that holds 4_good.seq twice, so that each of its pairs
// makes a product besides its own and is dropped.
TEST_F(CliBatch, EveryNumberOfJobsWritesTheSameReportAndErrorList)
{
    const std::string folder = kFixtures + "/search/batch";
    std::string good = TemporaryFolder::ReadAll(folder + "/4_good.seq");
    // Drops the file's first line and then the line breaks, which leaves the bases as one unbroken
    // string that can be joined into a single background record.
    good = good.substr(good.find('\n') + 1);
    good.erase(std::remove(good.begin(), good.end(), '\n'), good.end());
    // With L bases in the file, the copies start at offsets 500 and 1200 + L, kept apart by 700
    // G's.
    const std::string background =
        home.Write("background.fa", ">chr\n" + std::string(500, 'T') + good + std::string(700, 'G') + good + "\n");
    const std::string report = work.PathOf("report.txt");
    CliProcess::Start start;
    // Points the cache at the test's own folder, so that nothing left by other runs can affect the
    // first batch.
    start.set = {"XDG_CACHE_HOME=" + work.PathOf("cache")};
    const auto batch = [&](const std::vector<std::string>& options) {
        // The old report is removed first; otherwise a run that wrote none would be credited with
        // the one before it.
        fs::remove(report);
        std::vector<std::string> words = {"batch", folder, "--report", report, "--home", home.Path()};
        words.insert(words.end(), options.begin(), options.end());
        const CliProcess::Outcome run = CliProcess::Run(words, {}, {}, start);
        // The order is status, output, error text, report and error list, and the checks below
        // index it as 0 to 4.
        return std::vector<std::string>{std::to_string(run.status), run.out, run.err,
                                        fs::exists(report) ? TemporaryFolder::ReadAll(report) : "",
                                        TemporaryFolder::ReadAll(work.PathOf("error.txt"))};
    };
    const std::vector<std::string> withBackground = {"--background", background, "--off-targets", "drop"};
    std::vector<std::string> jobs1 = withBackground;
    jobs1.insert(jobs1.end(), {"--jobs", "1"});
    const std::vector<std::string> one = batch(jobs1);
    EXPECT_EQ(one[0], "0") << one[2];
    // 4_good.seq is listed as having no pairs only because the background dropped them all.
    EXPECT_EQ(one[4], "Unable to read file 3_unreadable.seq. " + std::string(PSequenceFileLetters::kNoLayout) +
                          "\nTwo primer pairs not found in file 4_good.seq"
                          "\nTwo primer pairs not found in file 5_polyA.seq\n");
    // The summary counts six files in this folder, so 3 jobs have to share them and 256, the most
    // allowed, far outnumber them. The whole vector is compared, so even the messages must come in
    // the same order.
    for (const char* jobs : {"3", "256"}) {
        std::vector<std::string> options = withBackground;
        options.insert(options.end(), {"--jobs", jobs});
        EXPECT_EQ(batch(options), one) << jobs << " jobs";
    }
    EXPECT_EQ(batch(withBackground), one) << "one job a core";
    // The control run: without the background the same file yields pairs, so their absence above
    // is the background's doing.
    EXPECT_NE(batch({"--jobs", "3"})[3].find("File Name: 4_good.seq"), std::string::npos)
        << "its pairs are kept without the background";
}

TEST_F(CliBatch, JobsFromOneTo256)
{
    const std::string report = work.PathOf("report.txt");
    // The values just outside the range on either side; the message has to name the option at
    // fault.
    for (const char* jobs : {"0", "257"}) {
        const CliProcess::Outcome run = CliProcess::Run(
            {"batch", kFixtures + "/search/batch", "--report", report, "--home", home.Path(), "--jobs", jobs});
        EXPECT_EQ(run.status, 2) << jobs;
        EXPECT_NE(run.err.find("--jobs"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(fs::is_empty(work.Folder()));
}
