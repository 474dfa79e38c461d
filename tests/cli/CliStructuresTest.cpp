#include "CliHome.h"
#include "CliOutputText.h"
#include "CliProcess.h"

#include "support/NtthalFigures.h"
#include "support/OneDecimal.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

namespace {

// A 7-pair stem round a TTTT loop. ntthal at 50 mM monovalent ions, 0.1 mM Mg2+, 50 nM strands
// and 25 C: hairpin -7.79 kcal/mol and 71.14 C; with itself (ANY) -13.99 kcal/mol and 33.55 C.
const std::string kStemmed = "GGATCCGTTTTCGGATCC";
const NtthalFigures::Buffer kBuffer{50, 0.1, 0, 50, 25};
const std::vector<std::string> kUnifiedOptions = {"--tm-model", "unified", "--salt-correction", "santalucia",
                                                  "--mv", "50", "--dv", "0.1", "--dntp", "0", "--dna-conc", "50"};

}  // namespace

class CliStructures : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(access(NtthalFigures::kProgram, X_OK), 0) << "run scripts/install-deps"; }

    CliProcess::Outcome AnalyzeUnified(const std::vector<std::string>& primers)
    {
        std::vector<std::string> words = {"analyze"};
        words.insert(words.end(), primers.begin(), primers.end());
        words.insert(words.end(), kUnifiedOptions.begin(), kUnifiedOptions.end());
        words.insert(words.end(), {"--home", home.Path()});
        return CliProcess::Run(words);
    }

    CliHome home;
};

TEST_F(CliStructures, UnderTheUnifiedModelTheHairpinAndDimerColumnsAreTheAlignedFiguresWithTheirTm)
{
    const CliProcess::Outcome run = AnalyzeUnified({kStemmed});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = CliOutputText::Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "primer\tsequence\tlength\trating\ttm\tgc\tdg\tthree_prime_stability\tmolecular_weight\t"
                        "nmoles_per_od\tmicrograms_per_od\tdegeneracy\thairpins\thairpin_dg\thairpin_tm\tdimers\t"
                        "dimer_dg\tdimer_tm\tfalse_priming_sites\tfalse_priming_dg\tfalse_priming_tm\tconditions");
    const std::vector<std::string> row = CliOutputText::Cells(lines[1]);
    ASSERT_EQ(row.size(), 22u);
    EXPECT_EQ(row[13], "-7.8");
    EXPECT_EQ(row[14], "71.1");
    EXPECT_EQ(row[16], "-14.0");
    EXPECT_EQ(row[17], "33.5");
    const NtthalFigures hairpin = NtthalFigures::Of("HAIRPIN", kStemmed, "", kBuffer);
    const NtthalFigures dimer = NtthalFigures::Of("ANY", kStemmed, kStemmed, kBuffer);
    ASSERT_TRUE(hairpin.formed && dimer.formed);
    EXPECT_EQ(row[13], OneDecimal(hairpin.freeEnergy));
    EXPECT_EQ(row[14], OneDecimal(hairpin.meltingTemperature));
    EXPECT_EQ(row[16], OneDecimal(dimer.freeEnergy));
    EXPECT_EQ(row[17], OneDecimal(dimer.meltingTemperature));
    EXPECT_EQ(row[18], "0") << "no template, no false priming";
    EXPECT_EQ(row[19], "--");
    EXPECT_EQ(row[20], "--");
}

// The pair's cross dimer is the most stable dimer of the two as given, 5' to 3': ntthal ANY gives
// -4.91 kcal/mol and -13.14 C for these two in the same buffer.
TEST_F(CliStructures, UnderTheUnifiedModelThePairsCrossDimerIsTheAlignedOne)
{
    const std::string sense = "AGCGGATAACAATTTCACACAGGA", antisense = "GTAAAACGACGGCCAGTG";
    const CliProcess::Outcome run = AnalyzeUnified({sense, antisense});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = CliOutputText::Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> header = CliOutputText::Cells(lines[0]);
    ASSERT_EQ(header.size(), 26u);
    EXPECT_EQ(header[21], "pair_rating");
    EXPECT_EQ(header[23], "cross_dimer_dg");
    EXPECT_EQ(header[24], "cross_dimer_tm");
    const NtthalFigures cross = NtthalFigures::Of("ANY", sense, antisense, kBuffer);
    ASSERT_TRUE(cross.formed);
    for (const std::size_t line : {1u, 2u}) {
        const std::vector<std::string> row = CliOutputText::Cells(lines[line]);
        EXPECT_EQ(row[23], "-4.9");
        EXPECT_EQ(row[24], "-13.1");
        EXPECT_EQ(row[23], OneDecimal(cross.freeEnergy));
        EXPECT_EQ(row[24], OneDecimal(cross.meltingTemperature));
    }
}

// An oligo with a degenerate letter or longer than the alignment takes has no structure figure
// and is named with why; its other figures are written.
TEST_F(CliStructures, UnderTheUnifiedModelWhatTheAlignmentCannotTakeShowsADash)
{
    const std::string degenerate = "GGATCCGTTNTCGGATCC";
    const std::string longest = std::string(30, 'A') + std::string(30, 'C');
    const std::string tooLong = longest + "G";
    const CliProcess::Outcome run = AnalyzeUnified({"--file", home.Write("primers.txt", degenerate + "\n" +
                                                                                        longest + "\n" + tooLong + "\n")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("primer 1: Hairpins and dimers are aligned for oligos of A, C, G and T only; this one has N."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("primer 2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("primer 3: Hairpins and dimers are aligned for oligos of at most 60 bases; this one has 61."),
              std::string::npos)
        << run.err;
    const std::vector<std::string> lines = CliOutputText::Lines(run.out);
    ASSERT_EQ(lines.size(), 4u);
    for (const std::size_t line : {1u, 3u}) {
        const std::vector<std::string> row = CliOutputText::Cells(lines[line]);
        for (std::size_t cell = 12; cell <= 20; ++cell)
            EXPECT_EQ(row[cell], "–") << line << " " << cell;
    }
    const std::vector<std::string> figured = CliOutputText::Cells(lines[2]);
    EXPECT_NE(figured[12], "–");
    EXPECT_NE(CliOutputText::Cells(lines[3])[4], "–") << "the Tm is still given";
    // A and C pair with nothing: the 60-mer is rated clean; the structures of the degenerate
    // primer and of the 61-mer were not looked for, so their ratings are withheld rather than
    // read as clean.
    EXPECT_EQ(CliOutputText::Cells(lines[0])[3], "rating");
    EXPECT_EQ(figured[3], "100");
    EXPECT_EQ(CliOutputText::Cells(lines[1])[3], "–");
    EXPECT_EQ(CliOutputText::Cells(lines[3])[3], "–");
}
