#include "CliProcess.h"
#include "OligotmRun.h"

#include "search/PSearchTextsForTest.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "support/DefaultTables.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kHomeFixtures = VANTIRO_FIXTURES;
const std::string kHomePrimer = "AGCGTACCTGAAGTCGATCC";

// The Tm column of analyze's one row.
double AnalyzedTm(const CliProcess::Outcome& run)
{
    std::istringstream lines(run.out);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    std::istringstream cells(row);
    std::string cell;
    for (int column = 0; column <= 4; ++column)
        std::getline(cells, cell, '\t');
    return std::stod(cell);
}

// The default preferences under the unified model with the SantaLucia correction and the
// monovalent ions given, written into the data folder of a home folder.
void WriteUnifiedPreferences(const fs::path& home, float monovalent)
{
    fs::create_directories(home / "data");
    DefaultTables::CopyTo("PREF.TBL", home / "data");
    const std::string path = (home / "data/PREF.TBL").string();
    std::unique_ptr<PPreferences> preferences = PPreferencesFile::Restore(path);
    ASSERT_NE(preferences, nullptr);
    preferences->thermodynamicModel = PPreferences::kUnifiedModel;
    preferences->saltCorrection = PPreferences::kSaltSantaLucia1998;
    preferences->monovalentIonConcentration = monovalent;
    std::string error;
    ASSERT_TRUE(PPreferencesFile::Store(*preferences, path, error)) << error;
}

// The Tm of those preferences: the default table holds 1.5 mM Mg2+, no dNTP and 250 pM of
// primer.
double UnifiedTm(double monovalent)
{
    return OligotmTm(kHomePrimer, 1, {monovalent, 1.5, 0, 0.25});
}

}  // namespace

// An installation under a prefix of its own, laid out as `cmake --install` lays it out, with
// the subcommands' program as its program; the user's folders lie apart, and the subcommands
// run from a folder that holds no tables.
class CliHomeFolder : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prefix / "bin");
        fs::copy_file(VANTIRO_CLI, prefix / "bin/vantiro");
        fs::create_directories(prefix / "share/vantiro/data");
        for (const char* table : {"PREF.TBL", "ENZYME.TBL", "MOTIF.TBL"})
            DefaultTables::CopyTo(table, prefix / "share/vantiro/data");
        fs::create_directories(elsewhere);
        installed.program = (prefix / "bin/vantiro").string();
        installed.set = {"XDG_DATA_HOME=" + (root.Folder() / "xdg").string(), "HOME=" + (root.Folder() / "home").string()};
        installed.unset = {"VANTIRO_HOME"};
    }

    CliProcess::Outcome Installed(const std::vector<std::string>& words, const std::vector<std::string>& more = {})
    {
        CliProcess::Start start = installed;
        for (const std::string& variable : more) {
            const std::string name = variable.substr(0, variable.find('=') + 1);
            std::erase_if(start.set, [&name](const std::string& kept) { return kept.rfind(name, 0) == 0; });
            start.set.push_back(variable);
        }
        return CliProcess::Run(words, "", elsewhere.string(), start);
    }

    TemporaryFolder root;
    fs::path prefix = root.Folder() / "prefix";
    fs::path elsewhere = root.Folder() / "elsewhere";
    fs::path users = root.Folder() / "xdg/vantiro";
    CliProcess::Start installed;
};

// mcs.gb: GAATTC at bases 3 and 55, GGATCC at base 10 (the sites test of CliSitesBatchTest).
TEST_F(CliHomeFolder, AnInstalledProgramsSubcommandsMakeAndUseTheUsersDataFolder)
{
    const CliProcess::Outcome sites = Installed({"sites", kHomeFixtures + "/enzyme/mcs.gb", "--enzymes", "EcoRI,BamHI"});
    ASSERT_EQ(sites.status, 0) << sites.err;
    EXPECT_EQ(sites.out, "template\tkind\tname\tsite\tposition\n"
                         "mcs\tenzyme\tBamHI\tG^GATCC\t11\n"
                         "mcs\tenzyme\tEcoRI\tG^AATTC\t4\n"
                         "mcs\tenzyme\tEcoRI\tG^AATTC\t56\n");
    EXPECT_TRUE(fs::is_regular_file(users / "data/ENZYME.TBL"));
    EXPECT_TRUE(fs::is_regular_file(users / "data/PREF.TBL"));
    EXPECT_FALSE(fs::exists(elsewhere / "data"));

    // A change of the user's preferences, as the Preferences window makes it, changes the figures.
    WriteUnifiedPreferences(users, 20);
    const CliProcess::Outcome analyzed = Installed({"analyze", kHomePrimer});
    ASSERT_EQ(analyzed.status, 0) << analyzed.err;
    EXPECT_NEAR(AnalyzedTm(analyzed), UnifiedTm(20), 0.051);
}

TEST_F(CliHomeFolder, TheSearchUsesTheUsersTablesAsTheWindowsDo)
{
    // The user's preferences are there before the first run; it makes the rest of the folder.
    WriteUnifiedPreferences(users, 20);
    const std::string file = (root.Folder() / "t.fa").string();
    TemporaryFolder::WriteAll(file, ">t\n" + RandomBases(400, 3) + "\n");
    const CliProcess::Outcome installedRun = Installed({"search", file});
    const CliProcess::Outcome named = CliProcess::Run({"search", file, "--home", users.string()});
    const fs::path defaultHome = root.Folder() / "defaults";
    fs::create_directories(defaultHome / "data");
    const CliProcess::Outcome defaults = CliProcess::Run({"search", file, "--home", defaultHome.string()});
    ASSERT_EQ(installedRun.status, 0) << installedRun.err;
    EXPECT_EQ(installedRun.out, named.out);
    EXPECT_NE(installedRun.out, defaults.out) << "the unified model's Tm differ from the classic ones";
}

// Each way of naming the home folder, in the order they go before each other: the folders hold
// preferences that differ in their monovalent ions only.
TEST_F(CliHomeFolder, HomeThenVantiroHomeThenTheUsersFolderThenTheStartFolder)
{
    const fs::path variable = root.Folder() / "variable", option = root.Folder() / "option";
    ASSERT_EQ(Installed({"analyze", kHomePrimer}).status, 0) << "the user's folder is made";
    WriteUnifiedPreferences(users, 20);
    WriteUnifiedPreferences(variable, 100);
    WriteUnifiedPreferences(option, 400);
    WriteUnifiedPreferences(elsewhere, 1000);
    const std::string homeVariable = "VANTIRO_HOME=" + variable.string();
    const struct {
        const char* what;
        CliProcess::Outcome run;
        double monovalent;
    } cases[] = {
        {"installed", Installed({"analyze", kHomePrimer}), 20},
        {"installed, VANTIRO_HOME", Installed({"analyze", kHomePrimer}, {homeVariable}), 100},
        {"installed, VANTIRO_HOME, --home", Installed({"analyze", kHomePrimer, "--home", option.string()}, {homeVariable}),
         400},
        {"not installed", CliProcess::Run({"analyze", kHomePrimer}, "", elsewhere.string(), {VANTIRO_CLI, {}, {"VANTIRO_HOME"}}),
         1000},
        {"not installed, VANTIRO_HOME",
         CliProcess::Run({"analyze", kHomePrimer}, "", elsewhere.string(), {VANTIRO_CLI, {homeVariable}, {}}), 100},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.run.status, 0) << c.what << ": " << c.run.err;
        EXPECT_NEAR(AnalyzedTm(c.run), UnifiedTm(c.monovalent), 0.051) << c.what;
    }
}

TEST_F(CliHomeFolder, AUsersFolderThatCannotBeMadeIsNamedAndEndsTheRun)
{
    TemporaryFolder::WriteAll((root.Folder() / "file").string(), "");
    const CliProcess::Outcome run =
        Installed({"analyze", kHomePrimer}, {"XDG_DATA_HOME=" + (root.Folder() / "file").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("vantiro analyze: cannot use the home folder: " + (root.Folder() / "file").string(), 0), 0u)
        << run.err;
}

// A folder that --home or VANTIRO_HOME names must be there and hold the tables' data/ folder:
// every subcommand that reads the tables refuses it, naming it, instead of going on with the
// defaults. mcs.gb serves as template, reference and sequence alike.
TEST_F(CliHomeFolder, EverySubcommandRefusesANamedFolderWithoutTables)
{
    const fs::path missing = root.Folder() / "missing";
    const fs::path bare = root.Folder() / "bare";
    fs::create_directories(bare);
    fs::create_directories(root.Folder() / "seqs");
    const std::string sequence = kHomeFixtures + "/enzyme/mcs.gb";
    const std::string report = (root.Folder() / "report.txt").string();
    const std::vector<std::vector<std::string>> commands = {
        {"search", sequence},
        {"analyze", kHomePrimer},
        {"sites", sequence},
        {"batch", (root.Folder() / "seqs").string(), "--report", report},
        {"primer3"},
        {"tile", sequence},
    };
    const struct {
        fs::path folder;
        const char* why;
    } folders[] = {{missing, "which is no folder"}, {bare, "which holds no data/ folder of tables"}};
    for (const std::vector<std::string>& command : commands) {
        for (const auto& [folder, why] : folders) {
            std::vector<std::string> named = command;
            named.insert(named.end(), {"--home", folder.string()});
            const CliProcess::Outcome byOption = CliProcess::Run(named, "", elsewhere.string());
            const CliProcess::Outcome byVariable = CliProcess::Run(
                command, "", elsewhere.string(), {VANTIRO_CLI, {"VANTIRO_HOME=" + folder.string()}, {}});
            const struct {
                const char* namedBy;
                const CliProcess::Outcome& run;
            } runs[] = {{"--home", byOption}, {"VANTIRO_HOME", byVariable}};
            for (const auto& [namedBy, run] : runs) {
                const std::string what = command.front() + " " + namedBy + " " + folder.string();
                EXPECT_EQ(run.status, 2) << what;
                EXPECT_EQ(run.out, "") << what;
                EXPECT_EQ(run.err, "vantiro " + command.front() + ": " + namedBy + " names " + folder.string() + ", "
                                       + why + "\nTry 'vantiro " + command.front() + " --help'.\n")
                    << what;
            }
        }
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(bare / "data"));
    EXPECT_FALSE(fs::exists(report));
}
