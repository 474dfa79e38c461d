#include "CliProcess.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string kForward = "GATCCTAGGCTTACGAGTCC";
const std::string kReverse = "TGCAAGTCGGATCCATGACG";
// The reverse primer's reverse complement.
const std::string kReverseSite = "CGTCATGGATCCGACTTGCA";

class CliPcr : public testing::Test {
protected:
    TemporaryFolder work;
    std::string cache = work.PathOf("cache");

    CliProcess::Outcome Pcr(std::vector<std::string> words)
    {
        std::vector<std::string> all = {"pcr", "--forward", kForward, "--reverse", kReverse, "--cache", cache};
        all.insert(all.end(), words.begin(), words.end());
        return CliProcess::Run(all);
    }
};

// One product on each strand: the forward primer at 6 with one mismatch (its first base) and
// the reverse site ending at 55; the reverse primer at 4 of the second record.
TEST_F(CliPcr, ListsEachProductAsARowAndKeepsTheIndex)
{
    const std::string file = work.PathOf("background.fa");
    TemporaryFolder::WriteAll(file, ">one\nACGTA" + std::string("T") + kForward.substr(1) + "ACGTACGTAC" + kReverseSite
                                        + "GG\n>two\nTTT" + kReverse + "AAAA" + "GGACTCGTAAGCCTAGGATC\n");
    const CliProcess::Outcome first = Pcr({file});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "sequence\tstart\tend\tstrand\tlength\tforward_mismatches\treverse_mismatches\n"
                         "one\t6\t55\t+\t50\t1\t0\n"
                         "two\t4\t47\t-\t44\t0\t0\n");
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(Pcr({file}).out, first.out);
    EXPECT_EQ(Pcr({file, "--mismatches", "0"}).out, "sequence\tstart\tend\tstrand\tlength\tforward_mismatches\t"
                                                     "reverse_mismatches\ntwo\t4\t47\t-\t44\t0\t0\n");
    EXPECT_EQ(Pcr({file, "--max-length", "43"}).status, 1);
}

TEST_F(CliPcr, RefusesBadPrimersAndUnusableBackgrounds)
{
    const std::string onlyN = work.PathOf("n.fa");
    TemporaryFolder::WriteAll(onlyN, ">n\nNNNNNNNN\n");
    const std::string letter = work.PathOf("letter.txt");
    TemporaryFolder::WriteAll(letter, "Dear colleague,\n");
    const CliProcess::Outcome n = Pcr({onlyN});
    EXPECT_EQ(n.status, 2);
    EXPECT_EQ(n.err, "vantiro pcr: The background holds only N: there is nothing to find products in.\n");
    const CliProcess::Outcome notSequence = Pcr({letter});
    EXPECT_EQ(notSequence.status, 2);
    EXPECT_EQ(notSequence.err, "vantiro pcr: The background file " + letter
                                   + " is not a FASTA or GenBank sequence file.\n");
    const CliProcess::Outcome badPrimer = CliProcess::Run({"pcr", "--forward", "ACGN", "--reverse", kReverse, onlyN});
    EXPECT_EQ(badPrimer.status, 2);
    EXPECT_NE(badPrimer.err.find("--forward must hold only A, C, G and T"), std::string::npos) << badPrimer.err;
    EXPECT_EQ(Pcr({}).status, 2);
}

} // namespace
