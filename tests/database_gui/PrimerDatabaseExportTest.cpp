#include "DatabaseFixture.h"

#include "support/CsvRows.h"
#include "support/ProgramRun.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "primer/PAnalysisSettings.h"

#include <filesystem>
#include <tuple>

namespace {

using namespace CommandIds;

const std::string kSixty = "ACGTTGCAAC" "GGATCCTTAA" "CCGGTTAACG" "TACGTAGCTA" "GCATGCATGA" "TTCCGGAATT";

// Debian's interpreter, with its python3-biopython.
constexpr const char* kPython = "/usr/bin/python3";

// Prints each record Biopython reads as its id, its description and its letters, a line each.
constexpr const char* kFastaReader = R"(import sys
from Bio import SeqIO
for record in SeqIO.parse(sys.argv[1], 'fasta'):
    print(record.id)
    print(record.description)
    print(record.seq)
)";

class PrimerDatabaseExportTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        saved = PAnalysisSettings::Current().GetConditions();
        PAnalysisSettings::Current().SetConditions(AnalysisConditions{});
    }
    void TearDown() override
    {
        PAnalysisSettings::Current().SetConditions(saved);
        DatabaseFixture::TearDown();
    }

    // The letters 5' to 3' of a primer of either strand, as the entry dialog takes them.
    static PCPrimer Primer(const char* name, const std::string& letters, int position, bool sense)
    {
        const RWCString text(name != nullptr ? name : "");
        const std::string along = sense ? letters : std::string(letters.rbegin(), letters.rend());
        return PCPrimer(name != nullptr ? &text : nullptr, RWCString(along), position, sense ? 1 : 0, 1, 0);
    }

    // Runs the command with the file box answered by the path.
    void Export(long item, const std::string& path)
    {
        responder.Reset();
        responder.AnswerFile(path);
        window->DoMenuCommand(item);
    }

    AnalysisConditions saved;
};

// File > Export Database writes the database shown a row a primer, as Python's csv module reads
// it back: an anti-sense primer's letters 5' to 3' as it is ordered and its Seq No at its 5'
// end, the user's numbering, and a name with a comma and quotes whole. Tm and GC are worked
// by hand; the free energies only have to be figures. An old file in the place is replaced.
TEST_F(PrimerDatabaseExportTest, TheDatabaseShownIsWrittenAsTsvAndCsvRows)
{
    host.firstBase = 101;
    Open({PDatabasePrimer("Lab,\"7\"",
                          {Primer(nullptr, "GATTACAGATTACA", 30, false), Primer("Fwd A", "GCGCGCGCGC", 0, true),
                           Primer("Rev", "AAAAAAAAAA", 60, false)},
                          true)});
    const std::vector<std::string> header = {"database", "name", "strand", "position", "sequence",
                                             "tm", "gc", "dg", "three_prime_stability", "conditions"};
    // The start-up conditions: 1 M Na+, 100 pM of strands, 25 degrees.
    const std::string conditions = "classic (Breslauer 1986), Na+ equivalent 1000.0 mM, oligo 100 pM, dG at 25 C";
    const std::vector<std::vector<std::string>> rows = {
        {"Lab,\"7\"", "", "antisense", "144", "GATTACAGATTACA", "", "28.6", "", "", conditions},
        {"Lab,\"7\"", "Fwd A", "sense", "101", "GCGCGCGCGC", "57.4", "100.0", "", "", conditions},
        {"Lab,\"7\"", "Rev", "antisense", "170", "AAAAAAAAAA", "15.9", "0.0", "", "", conditions}};
    for (const auto& [item, file, tabs] : {std::tuple{kExportDatabaseTsvItem, "primers.tsv", true},
                                           std::tuple{kExportDatabaseCsvItem, "primers.csv", false}}) {
        SCOPED_TRACE(file);
        const std::string path = folder.PathOf(file);
        TemporaryFolder::WriteAll(path, "old rows\n");
        EXPECT_TRUE(window->GetMenuBar()->IsEnabled(item));
        Export(item, path);
        ASSERT_EQ(responder.GetFileRequests().size(), 1u);
        EXPECT_EQ(responder.GetFileRequests()[0].type, tabs ? "tsv" : "csv");
        auto read = CsvRows(path, tabs);
        ASSERT_EQ(read.size(), 4u);
        EXPECT_EQ(read[0], header);
        for (std::size_t row = 1; row < read.size(); ++row) {
            for (const std::size_t figure : {7u, 8u}) {
                EXPECT_NO_THROW(std::stod(read[row].at(figure))) << header[figure] << " " << read[row].at(figure);
                read[row][figure].clear();
            }
        }
        // The unnamed primer's Tm is the engine's own.
        EXPECT_NO_THROW(std::stod(read[1].at(5)));
        read[1][5].clear();
        EXPECT_EQ(std::vector<std::vector<std::string>>(read.begin() + 1, read.end()), rows);
    }
}

// A database read under other conditions is exported with the figures of the conditions in
// force, which the table names: GCGCGCGCGC at 100 mM Na+ and 100 pM, worked by hand from the
// classic formula, 103100 / (15.1 + 244.7 - 1.987 ln(2.5e-11)) + 16.6 log10(0.1 / 1.07) - 273.15
// = 334.407 - 17.088 - 273.15 = 44.2 (57.4 at 1 M, as it was read).
TEST_F(PrimerDatabaseExportTest, TheRowsAreFiguredUnderTheConditionsTheyName)
{
    Open({PDatabasePrimer("Lab", {Primer("Fwd", "GCGCGCGCGC", 0, true)}, true)});
    AnalysisConditions conditions;
    conditions.monovalentIonMolar = 0.1f;
    PAnalysisSettings::Current().SetConditions(conditions);
    const std::string path = folder.PathOf("primers.tsv");
    Export(kExportDatabaseTsvItem, path);
    const auto read = CsvRows(path, true);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].at(5), "44.2");
    EXPECT_EQ(read[1].back(), "classic (Breslauer 1986), Na+ equivalent 100.0 mM, oligo 100 pM, dG at 25 C");
}

// FASTA: a record a primer, its letters 5' to 3' as it is ordered (an anti-sense primer's too,
// as its description says), 60 a line; an unnamed primer is named by its row and a name's
// space becomes an underscore, so that the name stays one word. Biopython reads it back.
TEST_F(PrimerDatabaseExportTest, FastaHoldsEachPrimerAsItIsOrdered)
{
    if (ProgramRun::Of({kPython, "-c", "import Bio; print('ok')"}).output != "ok\n")
        GTEST_SKIP() << "Biopython (Debian's python3-biopython) is missing: run scripts/install-deps";
    Open({PDatabasePrimer("Cloning",
                          {Primer(nullptr, "GATTACAGATTACA", 30, false), Primer("Sixty", kSixty, 0, true),
                           Primer("Sixty one", kSixty + "G", 100, true)},
                          true)});
    const std::string path = folder.PathOf("primers.fasta");
    Export(kExportDatabaseFastaItem, path);
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(responder.GetFileRequests()[0].type, "fasta");
    EXPECT_EQ(TemporaryFolder::ReadAll(path), ">unnamed_1 antisense, 5' to 3' as ordered\nGATTACAGATTACA\n"
                                              ">Sixty sense, 5' to 3'\n" + kSixty + "\n"
                                              ">Sixty_one sense, 5' to 3'\n" + kSixty + "\nG\n");
    EXPECT_EQ(ProgramRun::Of({kPython, "-c", kFastaReader, path}).output,
              "unnamed_1\nunnamed_1 antisense, 5' to 3' as ordered\nGATTACAGATTACA\n"
              "Sixty\nSixty sense, 5' to 3'\n" + kSixty + "\n"
              "Sixty_one\nSixty_one sense, 5' to 3'\n" + kSixty + "G\n");
}

// A file that may not be written is refused with the reason, and keeps what it held.
TEST_F(PrimerDatabaseExportTest, AFailedWriteSaysWhyAndKeepsTheOldFile)
{
    namespace fs = std::filesystem;
    Open({Database("Cloning", {{"Fwd", "GCGCGCGCGC"}})});
    const std::string path = folder.PathOf("primers.tsv");
    TemporaryFolder::WriteAll(path, "old rows\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    responder.Reset();
    responder.AnswerFile(path);
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(kExportDatabaseTsvItem);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    const std::string& told = responder.GetPrompts()[0].text;
    EXPECT_EQ(told.rfind("The export was not saved.", 0), 0u) << told;
    EXPECT_NE(told.find(path), std::string::npos) << told;
    EXPECT_NE(told.find("read only"), std::string::npos) << told;
    EXPECT_EQ(TemporaryFolder::ReadAll(path), "old rows\n");
    fs::permissions(path, fs::perms::owner_all);
}

} // namespace
