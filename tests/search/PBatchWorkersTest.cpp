#include "PDesignFixture.h"

#include "background/PLoadedBackground.h"
#include "search/PBatchSearch.h"
#include "store/PSequenceFileLetters.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string FastaRecord(const std::string& name, const std::string& bases)
{
    return ">" + name + "\n" + bases + "\n";
}

// The files' order mixes every outcome: searched, skipped (before a summary, between two and
// after the last), unreadable and refused for want of pairs. The background holds a_3 twice, so
// that all its pairs make a product besides their own and are dropped, and a stretch of a_5
// twice, which drops the pairs inside it.
struct TargetFiles {
    std::string a1 = RandomBases(500, 11);
    std::string a3 = RandomBases(600, 13);
    std::string a5 = RandomBases(450, 15);
    std::string a9 = RandomBases(520, 17);

    void WriteTo(const fs::path& folder) const
    {
        fs::create_directories(folder);
        const auto write = [&](const std::string& name, const std::string& text) {
            TemporaryFolder::WriteAll((folder / name).string(), text);
        };
        write("a_0.seq", FastaRecord("a_0", RandomBases(200, 10)));
        write("a_1.seq", FastaRecord("a_1", a1));
        write("a_2.seq", FastaRecord("a_2", RandomBases(249, 12)));
        write("a_3.seq", FastaRecord("a_3", a3));
        write("a_4.seq", " not a sequence file\n");
        write("a_5.seq", FastaRecord("a_5", a5));
        write("a_6.seq", FastaRecord("a_6", std::string(400, 'A')));
        write("a_7.seq", FastaRecord("a_7", RandomBases(100, 16)));
        write("a_8.seq", FastaRecord("a_8", RandomBases(120, 18)));
        write("a_9.seq", FastaRecord("a_9", a9));
        write("b_1.seq", FastaRecord("b_1", RandomBases(150, 19)));
    }

    std::string Background() const
    {
        const std::string a5Part = a5.substr(30, 270);
        return FastaRecord("chr1", RandomBases(20000, 90) + a3 + RandomBases(3000, 91) + a3 + RandomBases(3000, 92)) +
               FastaRecord("chr2", RandomBases(8000, 93) + a5Part + RandomBases(4000, 94) + a5Part);
    }
};

// What a run leaves behind: the report, error.txt, the messages and the skipped files that
// the next summary will name.
struct Written {
    std::string report;
    std::string errors;
    std::vector<std::string> notes;
    std::vector<std::string> errorMessages;
    std::vector<std::string> skipped;

    bool operator==(const Written&) const = default;
};

// Aborts the searches of the file whose letters it is given, on whichever thread they run.
class AbortingHost : public PTestDesignHost {
public:
    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) override
    {
        auto progress = std::make_unique<PHeadlessSearchProgress>();
        if (!abortedLetters.empty() && document.GetWorkingSequence() == abortedLetters)
            progress->RequestAbort();
        ++searchesOpened;
        return progress;
    }

    std::string abortedLetters;
};

}  // namespace

class BatchWorkers : public PDesignFixture {
protected:
    void SetUp() override
    {
        PDesignFixture::SetUp();
        files.WriteTo(work.Folder() / "in");
        TemporaryFolder::WriteAll(work.PathOf("background.fa"), files.Background());
        fs::create_directories(work.Folder() / "out");
    }

    Written RunWith(unsigned workers, bool withBackground = true)
    {
        if (fs::is_regular_file(report))
            fs::remove(report);
        messages.notes.clear();
        messages.errors.clear();
        PPrimerDesignDoc design(PDesignSource(), *preferences, aborting, messages);
        design.BatchFolder() = (work.Folder() / "in").string();
        design.BatchReportFile() = report;
        PBatchSearch batch(design);
        POffTargetSettings offTargets;
        if (withBackground) {
            offTargets.files = {work.PathOf("background.fa")};
            offTargets.action = POffTargetSettings::kDrop;
        }
        batch.UseOffTargets(offTargets);
        batch.UseBackgrounds(backgrounds);
        batch.UseWorkers(workers);
        batch.Run();
        return {fs::is_regular_file(report) ? TemporaryFolder::ReadAll(report) : "<none>",
                TemporaryFolder::ReadAll(work.PathOf("out/error.txt")), messages.notes, messages.errors,
                design.SkippedFiles()};
    }

    TargetFiles files;
    TemporaryFolder work;
    PLoadedBackground backgrounds{work.Folder() / "cache"};
    AbortingHost aborting;
    const std::string report = work.PathOf("out/report.txt");
};

TEST_F(BatchWorkers, SeveralWorkersWriteTheReportAndErrorListOfOne)
{
    const Written one = RunWith(1);
    ASSERT_NE(one.report.find("File Name: a_9.seq"), std::string::npos) << one.report;
    EXPECT_EQ(one.errors, "Two primer pairs not found in file a_3.seq\nUnable to read file a_4.seq. " +
                              std::string(PSequenceFileLetters::kNoLayout) +
                              "\nTwo primer pairs not found in file a_6.seq\n");
    EXPECT_EQ(one.skipped, std::vector<std::string>{"b_1.seq"});
    EXPECT_EQ(one.notes.size(), 1u);
    for (unsigned workers : {2u, 4u, 11u}) {
        EXPECT_EQ(RunWith(workers), one) << workers << " workers";
    }
    const Written unchecked = RunWith(4, false);
    EXPECT_NE(unchecked.report.find("File Name: a_3.seq"), std::string::npos) << "its pairs are kept without it";
}

// A file whose search is cancelled ends the run there, whichever worker searched it and
// whatever files after it were searched already.
TEST_F(BatchWorkers, ACancelledFileEndsTheReportWhereOneWorkerEndsIt)
{
    for (const std::string* cancelled : {&files.a1, &files.a5, &files.a9}) {
        aborting.abortedLetters = *cancelled;
        const Written one = RunWith(1);
        ASSERT_EQ(one.notes.size(), 1u);
        ASSERT_EQ(one.notes[0].rfind("Batch search cancelled at a_", 0), 0u) << one.notes[0];
        EXPECT_EQ(RunWith(4), one);
    }
}

TEST_F(BatchWorkers, AReportThatCannotBeWrittenStopsEveryWorker)
{
    fs::create_directories(report);
    const Written one = RunWith(1);
    EXPECT_EQ(one.errorMessages, std::vector<std::string>{"Could not open file " + report});
    EXPECT_TRUE(one.notes.empty());
    EXPECT_EQ(one.errors, "");
    EXPECT_EQ(RunWith(4), one);
}
