#include "CliHome.h"
#include "CliProcess.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

const std::string kEmptyForward = "GATCCTAGGCTTACGAGTCC";
const std::string kEmptyReverse = "TGCAAGTCGGATCCATGACG";
const std::string kEmptyReverseSite = "CGTCATGGATCCGACTTGCA";
const std::string kProductHeader = "sequence\tstart\tend\tstrand\tlength\tforward_mismatches\treverse_mismatches\n";

}  // namespace

class CliEmptyResults : public testing::Test {
protected:
    CliHome home;
};

// A run that finds nothing still writes the header, so that a pipeline's next step reads the
// columns, and says so; a JSON run writes no line.
TEST_F(CliEmptyResults, NothingFoundWritesTheHeaderAndSaysSo)
{
    const std::string polyA = home.Write("a.fa", ">polyA\n" + std::string(400, 'A') + "\n");
    const CliProcess::Outcome sites = CliProcess::Run({"sites", polyA, "--enzymes", "EcoRI", "--home", home.Path()});
    EXPECT_EQ(sites.status, 1);
    EXPECT_EQ(sites.out, "template\tkind\tname\tsite\tposition\n");
    EXPECT_EQ(sites.err, "vantiro sites: No enzyme sites found.\n");
    EXPECT_EQ(CliProcess::Run({"sites", polyA, "--enzymes", "EcoRI", "--home", home.Path(), "--json"}).out, "");

    const CliProcess::Outcome search = CliProcess::Run({"search", polyA, "--home", home.Path()});
    EXPECT_EQ(search.status, 1);
    EXPECT_EQ(search.out.rfind("template\tstringency\trank\t", 0), 0u) << search.out;
    EXPECT_EQ(search.out.find('\n'), search.out.size() - 1) << "the header alone";
    EXPECT_EQ(search.err, "vantiro search: polyA: Unable to locate sufficient primers. Try manual search.\n");

    TemporaryFolder work;
    const std::string background = work.PathOf("b.fa");
    TemporaryFolder::WriteAll(background, ">one\nACGTA" + kEmptyForward + "ACGTACGTAC" + kEmptyReverseSite + "GG\n");
    const CliProcess::Outcome pcr = CliProcess::Run({"pcr", "--forward", kEmptyForward, "--reverse", kEmptyReverse, "--cache",
                                                     work.PathOf("cache"), background, "--max-product", "44"});
    EXPECT_EQ(pcr.status, 1);
    EXPECT_EQ(pcr.out, kProductHeader);
    EXPECT_EQ(pcr.err, "vantiro pcr: No products found.\n");
}

// The product of 50 bases is found up to --max-product 50, under the search's names of the
// options and under the earlier names of pcr's.
TEST_F(CliEmptyResults, PcrTakesTheSearchsNamesOfTheSameLimits)
{
    TemporaryFolder work;
    const std::string background = work.PathOf("b.fa");
    // One mismatch in the forward primer's first base.
    TemporaryFolder::WriteAll(background,
                              ">one\nACGTAT" + kEmptyForward.substr(1) + "ACGTACGTAC" + kEmptyReverseSite + "GG\n");
    const auto pcr = [&](std::vector<std::string> words) {
        std::vector<std::string> all = {"pcr", "--forward", kEmptyForward, "--reverse", kEmptyReverse,
                                        "--cache", work.PathOf("cache"), background};
        all.insert(all.end(), words.begin(), words.end());
        return CliProcess::Run(all);
    };
    const std::string found = kProductHeader + "one\t6\t55\t+\t50\t1\t0\n";
    const struct {
        std::vector<std::string> words;
        std::string out;
    } cases[] = {
        {{"--max-product", "50"}, found},
        {{"--max-product", "49"}, kProductHeader},
        {{"--max-length", "49"}, kProductHeader},
        {{"--max-mismatches", "1"}, found},
        {{"--max-mismatches", "0"}, kProductHeader},
        {{"--mismatches", "0"}, kProductHeader},
        {{"--three-prime-exact", "19"}, found},
        {{"--three-prime-exact", "20"}, kProductHeader},
        {{"--exact-3prime", "20"}, kProductHeader},
    };
    for (const auto& c : cases) {
        const CliProcess::Outcome run = pcr(c.words);
        EXPECT_EQ(run.out, c.out) << c.words.front() << " " << c.words.back() << ": " << run.err;
    }
}

// A figure the engine could not give is JSON's null: poly-A folds into no hairpin and pairs into
// no dimer, and without a template there is no false priming site.
TEST_F(CliEmptyResults, AFigureThatIsNoneIsNullInJson)
{
    const CliProcess::Outcome run =
        CliProcess::Run({"analyze", std::string(20, 'A'), "--home", home.Path(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"hairpins\":0,\"hairpin_dg\":null,\"dimers\":0,\"dimer_dg\":null,"
                           "\"false_priming_sites\":0,\"false_priming_dg\":null,"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("\"--\""), std::string::npos) << run.out;
}
