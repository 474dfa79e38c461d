#include "CliHome.h"
#include "CliProcess.h"
#include "OligotmRun.h"

#include "search/PSearchTextsForTest.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kConditionsFixtures = VANTIRO_FIXTURES;
const std::string kConditionsPrimer = "AGCGTACCTGAAGTCGATCC";

// The preferences of the default table changed as the Preferences window changes them: the
// total Na+ equivalent follows the ions.
using Change = std::function<void(PPreferences&)>;

void Unified(PPreferences& preferences)
{
    preferences.thermodynamicModel = PPreferences::kUnifiedModel;
}

std::string Column(const std::string& table, int column)
{
    std::istringstream lines(table);
    std::string header, row, cell;
    std::getline(lines, header);
    std::getline(lines, row);
    std::istringstream cells(row);
    for (int at = 0; at <= column; ++at)
        std::getline(cells, cell, '\t');
    return cell;
}

}  // namespace

class CliConditions : public testing::Test {
protected:
    // A home folder whose preferences are the default ones changed.
    std::string HomeWith(const Change& change)
    {
        homes.push_back(std::make_unique<CliHome>());
        const std::string path = homes.back()->DataFile("PREF.TBL");
        std::unique_ptr<PPreferences> preferences = PPreferencesFile::Restore(path);
        EXPECT_NE(preferences, nullptr);
        change(*preferences);
        preferences->totalNaEquivalent = PPreferences::TotalNaEquivalent(preferences->monovalentIonConcentration,
                                                                         preferences->freeMgConcentration);
        std::string error;
        EXPECT_TRUE(PPreferencesFile::Store(*preferences, path, error)) << error;
        return homes.back()->Path();
    }

    CliHome home;
    std::vector<std::unique_ptr<CliHome>> homes;
};

// Each option gives the figures of preferences that hold its value, and they differ from the
// defaults'.
TEST_F(CliConditions, EachOptionWorksAsThePreferencesThatHoldItsValue)
{
    const struct {
        std::vector<std::string> options;
        Change change;
    } cases[] = {
        {{"--tm-model", "unified"}, Unified},
        {{"--tm-model", "unified", "--salt-correction", "owczarzy2004"},
         [](PPreferences& p) { Unified(p), p.saltCorrection = PPreferences::kSaltOwczarzy2004; }},
        {{"--tm-model", "unified", "--salt-correction", "owczarzy2008"},
         [](PPreferences& p) { Unified(p), p.saltCorrection = PPreferences::kSaltOwczarzy2008; }},
        {{"--mv", "20"}, [](PPreferences& p) { p.monovalentIonConcentration = 20; }},
        {{"--dv", "3.5"}, [](PPreferences& p) { p.freeMgConcentration = 3.5f; }},
        {{"--tm-model", "unified", "--dntp", "0.8"}, [](PPreferences& p) { Unified(p), p.dntpConcentration = 0.8f; }},
        {{"--dna-conc", "50"}, [](PPreferences& p) { p.nucleicAcidConcentration = 50000; }},
    };
    const CliProcess::Outcome defaults = CliProcess::Run({"analyze", kConditionsPrimer, "--home", home.Path()});
    ASSERT_EQ(defaults.status, 0) << defaults.err;
    for (const auto& c : cases) {
        std::vector<std::string> words = {"analyze", kConditionsPrimer, "--home", home.Path()};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const CliProcess::Outcome optioned = CliProcess::Run(words);
        const CliProcess::Outcome stored = CliProcess::Run({"analyze", kConditionsPrimer, "--home", HomeWith(c.change)});
        ASSERT_EQ(optioned.status, 0) << c.options.front() << ": " << optioned.err;
        EXPECT_EQ(optioned.out, stored.out) << c.options.back();
        EXPECT_NE(Column(optioned.out, 4), Column(defaults.out, 4)) << c.options.back() << " changes the Tm";
    }
}

// The buffer of a PCR as oligotm is given it; it prints the unified Tm with the SantaLucia
// correction (its -tp 1 -sc 1 -mv 50 -dv 1.5 -n 0.6 -d 50): 59.260439 for this primer.
TEST_F(CliConditions, TheUnifiedTmOfAGivenBufferIsOligotmsToTheLastPrintedDigit)
{
    const double reference = OligotmTm(kConditionsPrimer, 1, {50, 1.5, 0.6, 50});
    const CliProcess::Outcome run =
        CliProcess::Run({"analyze", kConditionsPrimer, "--home", home.Path(), "--tm-model", "unified", "--salt-correction",
                         "santalucia", "--mv", "50", "--dv", "1.5", "--dntp", "0.6", "--dna-conc", "50"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Column(run.out, 4), "59.3");
    EXPECT_NEAR(std::stod(Column(run.out, 4)), reference, 0.051);
}

// The Owczarzy 2004 correction is fitted to monovalent ions alone; this choice, as its texts say,
// takes Mg2+ as the Na+ equivalent of von Ahsen et al. (2001), mv + 120 x sqrt(dv - dntp) in mM.
// Held against oligotm's -sc 2 (the 2004 form) on each oligo of a table under each buffer, given
// the buffer as it is: without free Mg2+ (dNTPs as many as the Mg2+ or more) the two agree to the
// tenth printed. With free Mg2+ oligotm takes the Mg2+ by a rule of its own, so each such
// difference is put down to its cause: this choice's Tm is oligotm's given that equivalent as its
// monovalent ions and no Mg2+. A difference of no such cause fails.
TEST_F(CliConditions, TheOwczarzy2004ChoiceIsOligotmsFormAtTheVonAhsenEquivalent)
{
    const CliProcess::Outcome help = CliProcess::Run({"analyze", "--help"});
    // Its words, one space apart, as the lines of the help break them anywhere.
    std::string helpText, word;
    for (std::istringstream words(help.out); words >> word;)
        helpText += word + ' ';
    EXPECT_NE(helpText.find("Owczarzy et al. (2004), each with Mg2+ as the Na+ equivalent of von Ahsen et al. "
                            "(2001), mv + 120 x sqrt(dv - dntp)"),
              std::string::npos)
        << help.out;
    const std::vector<std::string> oligos = {"ACGTACGTAGCTAGCATGCA", "AGCGTACCTGAAGTCGATCC", "GGGCCCATATGCGCAT",
                                             "ATATTATAATTTATATAAAT", "GCGGCGCCGCGGCCGC",
                                             "TTGACCTAGGACTTACAGGATCCAGTTAC"};
    using Buffer = OligotmBuffer;
    const Buffer noFreeMagnesium[] = {{50, 1.5, 1.5, 50}, {50, 0.5, 2, 250}, {200, 3, 3, 50}, {20, 0.1, 0.8, 1000},
                                      {1000, 1, 4, 50}};
    const Buffer freeMagnesium[] = {{50, 1.5, 0, 50}, {50, 1.5, 0.6, 250}, {200, 3, 0, 50}, {20, 10, 1, 1000},
                                    {1000, 0.5, 0.2, 50}, {0, 2, 0.4, 50}};
    const auto ours = [&](const Buffer& buffer) {
        std::vector<std::string> words = {"analyze"};
        words.insert(words.end(), oligos.begin(), oligos.end());
        for (const std::string& word :
             {std::string("--home"), home.Path(), std::string("--tm-model"), std::string("unified"),
              std::string("--salt-correction"), std::string("owczarzy2004"), std::string("--mv"),
              OligotmNumber(buffer.monovalent), std::string("--dv"), OligotmNumber(buffer.magnesium), std::string("--dntp"),
              OligotmNumber(buffer.dntp), std::string("--dna-conc"), OligotmNumber(buffer.strands)})
            words.push_back(word);
        const CliProcess::Outcome run = CliProcess::Run(words);
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<double> tms;
        std::istringstream lines(run.out);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line))
            tms.push_back(std::stod(Column("header\n" + line, 4)));
        return tms;
    };
    for (const Buffer& buffer : noFreeMagnesium) {
        const std::vector<double> tms = ours(buffer);
        ASSERT_EQ(tms.size(), oligos.size());
        for (std::size_t i = 0; i < oligos.size(); ++i)
            EXPECT_NEAR(tms[i], OligotmTm(oligos[i], 2, buffer),
                        0.051)
                << oligos[i] << " at " << buffer.monovalent << " mM, Mg2+ " << buffer.magnesium << ", dNTP "
                << buffer.dntp;
    }
    for (const Buffer& buffer : freeMagnesium) {
        const std::vector<double> tms = ours(buffer);
        ASSERT_EQ(tms.size(), oligos.size());
        const double equivalent = buffer.monovalent + 120 * std::sqrt(buffer.magnesium - buffer.dntp);
        for (std::size_t i = 0; i < oligos.size(); ++i) {
            const double asGiven = OligotmTm(oligos[i], 2, buffer);
            const double atEquivalent = OligotmTm(oligos[i], 2, {equivalent, 0, 0, buffer.strands});
            EXPECT_NEAR(tms[i], atEquivalent, 0.051)
                << oligos[i] << " at " << buffer.monovalent << " mM, Mg2+ " << buffer.magnesium << ", dNTP "
                << buffer.dntp << ": " << tms[i] << " differs from oligotm's " << asGiven
                << " by no cause known, not even the von Ahsen equivalent (" << atEquivalent << ")";
        }
    }
}

// The search and the batch search take them too: their figures are those of the preferences
// that hold them.
TEST_F(CliConditions, TheSearchAndTheBatchSearchFigureUnderTheConditionsGiven)
{
    const std::vector<std::string> options = {"--tm-model", "unified", "--mv", "20", "--dna-conc", "50"};
    const std::string stored = HomeWith([](PPreferences& p) {
        Unified(p);
        p.monovalentIonConcentration = 20;
        p.nucleicAcidConcentration = 50000;
    });
    const std::string file = home.Write("t.fa", ">t\n" + RandomBases(400, 3) + "\n");
    std::vector<std::string> search = {"search", file, "--home", home.Path()};
    search.insert(search.end(), options.begin(), options.end());
    const CliProcess::Outcome optioned = CliProcess::Run(search);
    ASSERT_EQ(optioned.status, 0) << optioned.err;
    EXPECT_EQ(optioned.out, CliProcess::Run({"search", file, "--home", stored}).out);
    EXPECT_NE(optioned.out, CliProcess::Run({"search", file, "--home", home.Path()}).out);

    TemporaryFolder work;
    std::vector<std::string> batch = {"batch", kConditionsFixtures + "/search/batch", "--report", work.PathOf("optioned.txt"),
                                      "--home", home.Path()};
    batch.insert(batch.end(), options.begin(), options.end());
    ASSERT_EQ(CliProcess::Run(batch).status, 0);
    ASSERT_EQ(CliProcess::Run({"batch", kConditionsFixtures + "/search/batch", "--report", work.PathOf("stored.txt"), "--home",
                               stored})
                  .status,
              0);
    EXPECT_EQ(TemporaryFolder::ReadAll(work.PathOf("optioned.txt")), TemporaryFolder::ReadAll(work.PathOf("stored.txt")));
}

// Each limit is the Preferences window's: taken exactly on it, refused one step over.
TEST_F(CliConditions, ValuesAreTakenOnTheirLimitsAndRefusedPastThem)
{
    const struct {
        const char* option;
        const char* value;
        const char* refusal;  // nullptr: taken
    } cases[] = {
        {"--mv", "0", nullptr},
        {"--mv", "10000", nullptr},
        {"--mv", "10000.01", "--mv takes a number from 0 to 10000, not \"10000.01\""},
        {"--mv", "-1", "--mv takes a number from 0 to 10000, not \"-1\""},
        {"--dv", "0.1", nullptr},
        {"--dv", "0.09", "--dv takes a number from 0.1 to 100, not \"0.09\""},
        {"--dv", "100", nullptr},
        {"--dv", "100.5", "--dv takes a number from 0.1 to 100, not \"100.5\""},
        {"--dntp", "100", nullptr},
        {"--dntp", "1.5mM", "--dntp takes a number from 0 to 100, not \"1.5mM\""},
        {"--dna-conc", "0.001", nullptr},
        {"--dna-conc", "0.0009", "--dna-conc takes a number from 0.001 to 1e+06, not \"0.0009\""},
        {"--dna-conc", "1000000", nullptr},
        {"--dna-conc", "nan", "--dna-conc takes a number from 0.001 to 1e+06, not \"nan\""},
        {"--tm-model", "santalucia", "--tm-model takes classic, unified, not \"santalucia\""},
        {"--salt-correction", "owczarzy",
         "--salt-correction takes santalucia, owczarzy2004, owczarzy2008, not \"owczarzy\""},
    };
    for (const auto& c : cases) {
        const CliProcess::Outcome run = CliProcess::Run({"analyze", kConditionsPrimer, "--home", home.Path(), c.option, c.value});
        if (c.refusal == nullptr) {
            EXPECT_EQ(run.status, 0) << c.option << " " << c.value << ": " << run.err;
        } else {
            EXPECT_EQ(run.status, 2) << c.option << " " << c.value;
            EXPECT_EQ(run.err, std::string("vantiro analyze: ") + c.refusal + "\nTry 'vantiro analyze --help'.\n");
            EXPECT_EQ(run.out, "");
        }
    }
}
