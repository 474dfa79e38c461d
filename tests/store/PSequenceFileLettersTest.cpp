#include "StoreFakes.h"
#include "store/PSequenceFileLetters.h"
#include "store/PUnreadableFile.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

const std::string kFixtures = std::string(VANTIRO_FIXTURES);

struct ReadCase {
    const char* name;
    std::string path;
    std::string letters;
    std::string refusal;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class SequenceFileLetters : public testing::TestWithParam<ReadCase> {};

TEST_P(SequenceFileLetters, ReadsTheFirstSequenceOrSaysWhyNot)
{
    FakeProgress progress;
    const PSequenceFileLetters::Outcome outcome = PSequenceFileLetters::Read(GetParam().path, progress);
    EXPECT_EQ(outcome.letters, GetParam().letters);
    EXPECT_EQ(outcome.refusal, GetParam().refusal);
    EXPECT_FALSE(outcome.cancelled);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SequenceFileLetters,
    testing::Values(
        ReadCase{"GenBank", kFixtures + "/store/genbank.seq",
                 "ATGACCATGATTACGCCAAGCTTGCATGCCTGCAGGTCGACTCTAGAGGATCCCCGGGTACCGA", ""},
        ReadCase{"FASTA of three entries", kFixtures + "/store/multi.fasta", "ACGTTGCAACGGTTAACC", ""},
        ReadCase{"no layout", kFixtures + "/store/unknown.txt", "", PSequenceFileLetters::kNoLayout},
        ReadCase{"a note with control characters", kFixtures + "/search/batch/3_unreadable.seq", "",
                 PSequenceFileLetters::kNoLayout},
        ReadCase{"missing", kFixtures + "/store/none.seq", "", PSequenceFileLetters::kCannotOpen},
        ReadCase{"a folder", kFixtures + "/store", "", PSequenceFileLetters::kCannotOpen}));

TEST(SequenceFileLettersOfWrittenFiles, EmptyFilesAndEntriesAreRefusedAndLongOnesCut)
{
    TemporaryFolder folder;
    FakeProgress progress;
    const std::string empty = folder.PathOf("empty.seq");
    TemporaryFolder::WriteAll(empty, "");
    EXPECT_EQ(PSequenceFileLetters::Read(empty, progress).refusal, PUnreadableFile::kEmpty);
    const std::string binary = folder.PathOf("binary.seq");
    TemporaryFolder::WriteAll(binary, std::string(400, '\0') + ">x\nACGT\n");
    EXPECT_EQ(PSequenceFileLetters::Read(binary, progress).refusal, PUnreadableFile::kNotSequenceFile);
    const std::string noLetters = folder.PathOf("no-letters.seq");
    TemporaryFolder::WriteAll(noLetters, "LOCUS       x\nORIGIN\n        1\n//\n");
    EXPECT_EQ(PSequenceFileLetters::Read(noLetters, progress).refusal, PUnreadableFile::kNoLetters);
    // A DNA sequence holds at most 50,000 bases.
    for (std::size_t bases : {50000u, 50001u}) {
        const std::string path = folder.PathOf("long.seq");
        TemporaryFolder::WriteAll(path, ">long\n" + std::string(bases - 1, 'a') + "c\n");
        const PSequenceFileLetters::Outcome outcome = PSequenceFileLetters::Read(path, progress);
        EXPECT_EQ(outcome.letters.size(), 50000u) << bases;
        EXPECT_EQ(outcome.letters.back(), bases == 50000u ? 'C' : 'A') << bases;
        EXPECT_TRUE(outcome.refusal.empty());
    }
}

} // namespace

// What the file system says of a file that would not open, in the words the user is told.
TEST(UnreadableFileReasons, NameWhatTheFileSystemSaysOfThePath)
{
    TemporaryFolder folder;
    const std::string fifo = folder.PathOf("pipe.seq");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string closed = folder.PathOf("closed.seq");
    TemporaryFolder::WriteAll(closed, ">a\nACGT\n");
    chmod(closed.c_str(), 0);
    EXPECT_EQ(PUnreadableFile::WhyNotOpened(folder.PathOf("none.seq")), PUnreadableFile::kMissing);
    EXPECT_EQ(PUnreadableFile::WhyNotOpened(folder.PathOf("none/a.seq")), PUnreadableFile::kMissing);
    EXPECT_EQ(PUnreadableFile::WhyNotOpened(folder.Folder().string()), PUnreadableFile::kFolder);
    EXPECT_EQ(PUnreadableFile::WhyNotOpened(fifo), PUnreadableFile::kNotRegular);
    // The superuser reads whatever the modes say.
    EXPECT_EQ(PUnreadableFile::WhyNotOpened(closed), geteuid() == 0 ? "" : PUnreadableFile::kNotPermitted);
    EXPECT_EQ(PUnreadableFile::NotOpenedNote("/x/none.seq"), "Unable to open file /x/none.seq. It does not exist.");
}
