/*
 * Runs the analyze command in a home folder of its own and checks its exit status, its messages
 * and the rows of its table. The expected figures are either constants worked out beforehand or,
 * for a pair of primers, computed in the test by the engine's classes under the same home's
 * preferences. Cells are addressed by their position, so a column put in ahead of others shifts
 * the indices used here.
 */
#include "CliHome.h"
#include "CliOutputText.h"
#include "CliProcess.h"

#include "cli/PHeadlessDesignHost.h"
#include "common/PNumberText.h"
#include "primer/PCPrimer.h"
#include "primer/POligoTmProfile.h"
#include "primer/PPair.h"
#include "search/PPrimerDesignDoc.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "support/PRecordingMessages.h"

#include <gtest/gtest.h>

#include <sstream>

class CliAnalyze : public testing::Test {
protected:
    // The words are taken by value, as the command goes in front of them and the home folder
    // behind. The outcome is returned unchecked, so that refusals can be tested through it too.
    CliProcess::Outcome Analyze(std::vector<std::string> words)
    {
        words.insert(words.begin(), "analyze");
        words.insert(words.end(), {"--home", home.Path()});
        return CliProcess::Run(words);
    }

    CliHome home;
};

// GGATCCGTTTTCGGATCCAA: ten of its twenty bases are G or C; its one hairpin folds the four T
// into a loop over the stem GGATCCG, 4.5 - 14.37 - 1.0 kcal/mol at 25 degrees. The 3' end
// stability of a primer ending in AAAAA is that pentamer's, 7.7776 kcal/mol at 25 degrees.
TEST_F(CliAnalyze, APrimersRowHoldsTheFiguresOfItsAnalysis)
{
    const CliProcess::Outcome run = Analyze({"ggatccgttttcggatccaa"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = CliOutputText::Lines(run.out);
    // Has to stop the test when it fails: the lines are indexed without a check below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "primer\tsequence\tlength\trating\ttm\tgc\tdg\tthree_prime_stability\tmolecular_weight\t"
                        "nmoles_per_od\tmicrograms_per_od\tdegeneracy\thairpins\thairpin_dg\tdimers\tdimer_dg\t"
                        "false_priming_sites\tfalse_priming_dg\tconditions");
    const std::vector<std::string> row = CliOutputText::Cells(lines[1]);
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[1], "GGATCCGTTTTCGGATCCAA");
    EXPECT_EQ(row[2], "20");
    EXPECT_EQ(row[5], "50.0");
    EXPECT_EQ(row[11], "1") << "no degenerate letter";
    EXPECT_EQ(row[12], "1");
    // The sum above is -10.87, printed to one decimal.
    EXPECT_EQ(row[13], "-10.9");
    EXPECT_EQ(row[16], "0") << "no template, no false priming";
    EXPECT_EQ(row[17], "--");
    // 4 x sqrt(1500) is 154.9, and 50 more makes 204.9.
    EXPECT_EQ(row[18], "classic (Breslauer 1986), Na+ equivalent 204.9 mM, oligo 250 pM, dG at 25 C")
        << "the default preferences: 50 + 4 sqrt(1000 x 1.5) mM";

    const CliProcess::Outcome polyA = Analyze({"GCGTCCGTACGTCAAAAA"});
    ASSERT_EQ(polyA.status, 0) << polyA.err;
    EXPECT_EQ(CliOutputText::Cells(CliOutputText::Lines(polyA.out).at(1)).at(7), "7.8");
}

TEST_F(CliAnalyze, TwoPrimersAreAlsoAnalysedAsTheWindowsPair)
{
    const std::string sense = "AGCGGATAACAATTTCACACAGGA", antisense = "GTAAAACGACGGCCAGTG";
    const CliProcess::Outcome run = Analyze({sense, antisense});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = CliOutputText::Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);

    // The conditions are applied before the document and the primers are made; the primers are not
    // handed the preferences, so the order matters for the figures compared below.
    std::unique_ptr<PPreferences> preferences = PPreferencesFile::Restore(home.DataFile("PREF.TBL"));
    preferences->ApplyAnalysisConditions();
    PHeadlessDesignHost host(nullptr);
    PRecordingMessages messages;
    PPrimerDesignDoc document(PDesignSource(), *preferences, host, messages);
    // Turned round but not complemented: GTAAAACGACGGCCAGTG goes in as GTGACCGGCAGCAAAATG.
    // GetSequence gives it back 5' to 3', as the row's sequence is held against both it and the
    // words given.
    std::string along(antisense.rbegin(), antisense.rend());
    PCPrimer first(nullptr, RWCString(sense), 0, 1, 1, 0), second(nullptr, RWCString(along), 0, 0, 1, 0);
    const PPair pair(&first, &second);
    for (const auto& [line, primer] : {std::pair{1, &first}, std::pair{2, &second}}) {
        const std::vector<std::string> row = CliOutputText::Cells(lines[std::size_t(line)]);
        // A lone primer's row has 19 cells with the conditions at 18. The pair's three figures go
        // in before the conditions, so cell 18 is the pair's rating here.
        ASSERT_EQ(row.size(), 22u) << "the analysis, the pair's figures and the conditions";
        EXPECT_EQ(row[1], primer->GetSequence().str());
        EXPECT_EQ(row[3], std::to_string(primer->GetRating()));
        EXPECT_EQ(row[4], PNumberText::Of("%.1f", primer->GetTm()));
        std::vector<float> profile;
        // Windows of five bases slide along the primer, so the profile's last figure is that of
        // the 3' end.
        POligoTmProfile::CalcOligoTm(primer->GetSequence().str(), 5, true, document.GetProfileConditions(), &profile);
        EXPECT_EQ(row[7], PNumberText::Of("%.1f", profile.back())) << "the Internal Stability graph's last pentamer";
        EXPECT_EQ(row[18], std::to_string(pair.GetRating()));
        // A pair may have no list of cross dimers at all, which counts as 0.
        EXPECT_EQ(row[19], std::to_string(pair.GetCrossDimers() ? pair.GetCrossDimers()->entries() : 0));
    }
    EXPECT_EQ(CliOutputText::Cells(lines[2])[1], antisense) << "the anti-sense primer is written 5' to 3' as given";
}

TEST_F(CliAnalyze, PrimerLengthsAreTheEditPrimerWindowsTenToSeventy)
{
    // 71 bases, so the longest case takes them all and each shorter one is a prefix.
    const std::string bases = std::string(35, 'A') + std::string(36, 'C');
    const std::pair<std::size_t, int> cases[] = {{9, 2}, {10, 0}, {70, 0}, {71, 2}};
    for (const auto& [length, status] : cases) {
        const CliProcess::Outcome run = Analyze({bases.substr(0, length)});
        EXPECT_EQ(run.status, status) << length;
        if (status == 2) {
            EXPECT_EQ(run.err, "vantiro analyze: primer 1 has " + std::to_string(length) +
                                   " bases; a primer has 10 to 70\nTry 'vantiro analyze --help'.\n");
        }
    }
    // The blank second line gives no row but is counted, so the second primer is named 3.
    const std::string list = home.Write("primers.txt", "ACGTACGTACGTAC\n\nGGGGCCCCAAAATTTT\n");
    const CliProcess::Outcome file = Analyze({"--file", list, "--json"});
    EXPECT_EQ(file.status, 0) << file.err;
    const std::vector<std::string> lines = CliOutputText::Lines(file.out);
    // JSON lines have no header: the two lines are the two primers.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("{\"primer\":\"3\",\"sequence\":\"GGGGCCCCAAAATTTT\",\"length\":16,", 0), 0u)
        << "a list names each primer by its line";
}
