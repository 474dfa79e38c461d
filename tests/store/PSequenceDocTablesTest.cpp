/*
 * Checks how a document loads its tables from the data folder under a home path, which damaged or
 * missing tables stop the start, and which tables are written back. The fixture builds a full set
 * of tables in a temporary folder, and a test then deletes, cuts short or overwrites one before
 * calling RestoreTables. The current preferences are reached through static calls and so outlive a
 * document, which is why they are reset after a test. The last test stands apart and checks how
 * alignment files are recognised by their header.
 */
#include "StoreFakes.h"
#include "StoreTestFiles.h"

#include "align/PMSAlignParameter.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "mkdata/PTableMakers.h"
#include "platform/collect/RWFile.h"
#include "primer/PAnalysisSettings.h"
#include "seqedit/POrganism.h"

#include <gtest/gtest.h>

namespace {

class DocumentTables : public testing::Test {
protected:
    // The tables are made afresh for each test, so a test may damage them freely. The ASSERT stops
    // at the first maker that fails and prints its error.
    void SetUp() override
    {
        std::filesystem::create_directory(folder.File("data"));
        for (const auto& maker : AllTableMakers()) {
            std::string error;
            ASSERT_TRUE(maker->Make(VANTIRO_SOURCE_DATA, folder.File("data/" + maker->GetFileName()), error))
                << error;
        }
    }
    // The current preferences are static state. Without the reset, a test that expects none after
    // a failed restore could see those of an earlier test.
    void TearDown() override { PPreferences::SetCurrent(nullptr); }

    std::string Home() const { return folder.path + "/"; }

    FakeHost host;
    FakeMessages messages;
    FakeProgress progress;
    TempFolder folder;
};

} // namespace

TEST(StagedHome, StartUpReadsTheDefaultTables)
{
    FakeHost host;
    FakeMessages messages;
    FakeProgress progress;
    // A copy, so that the document's write-back at its end leaves the staged folder alone.
    TempFolder home;
    std::filesystem::copy(VANTIRO_HOME_DATA, home.File("data"));
    {
        // The inner scope ends the document while its preferences are still current, since it
        // writes them back as it goes.
        PSequenceDoc doc(host, messages, progress);
        ASSERT_TRUE(doc.RestoreTables(home.path + "/"));
        ASSERT_NE(doc.GetCodonTable(), nullptr);
        EXPECT_EQ(doc.GetCodonTable()->GetName(), "Standard");
    }
    PPreferences::SetCurrent(nullptr);
    EXPECT_TRUE(messages.posted.empty());
}

TEST_F(DocumentTables, RestoreSetsCodonTablePreferencesAndConditions)
{
    PSequenceDoc doc(host, messages, progress);
    ASSERT_TRUE(doc.RestoreTables(Home()));
    ASSERT_NE(doc.GetCodonTable(), nullptr);
    EXPECT_EQ(doc.GetCodonTable()->GetName(), "Standard");
    ASSERT_NE(PPreferences::GetCurrent(), nullptr);
    EXPECT_EQ(PPreferences::GetCurrent()->defaultPrimerLength, 25);
    const AnalysisConditions& conditions = PAnalysisSettings::Current().GetConditions();
    EXPECT_FLOAT_EQ(conditions.nucleicAcidMolar, 2.5e-10f);
    EXPECT_NEAR(conditions.monovalentIonMolar, 0.2049f, 1e-6);
    EXPECT_FLOAT_EQ(conditions.freeEnergyKelvin, 298.15f);
    EXPECT_NE(doc.GetAlignParameters(), nullptr);
    EXPECT_FALSE(doc.GetAlignFlag());
}

TEST_F(DocumentTables, AMissingOrDamagedTableRefusesTheStart)
{
    // The whole content is kept because the third case needs a good PREF.TBL, to show that a bad
    // codon table alone is enough to refuse.
    const std::string preferences = ReadWhole(folder.File("data/PREF.TBL"));
    folder.Write("data/PREF.TBL", preferences.substr(0, preferences.size() / 2));
    PSequenceDoc damaged(host, messages, progress);
    EXPECT_FALSE(damaged.RestoreTables(Home()));

    std::filesystem::remove(folder.File("data/PREF.TBL"));
    PSequenceDoc missing(host, messages, progress);
    EXPECT_FALSE(missing.RestoreTables(Home()));

    folder.Write("data/PREF.TBL", preferences);
    folder.Write("data/CODON.TBL", "not a table");
    PSequenceDoc badCodons(host, messages, progress);
    EXPECT_FALSE(badCodons.RestoreTables(Home()));
    // PREF.TBL was whole in the last case, so null here means that a failed codon table leaves no
    // preferences installed either.
    EXPECT_EQ(PPreferences::GetCurrent(), nullptr);
}

TEST_F(DocumentTables, TheDocumentWritesThePreferencesBackWhenItGoes)
{
    {
        PSequenceDoc doc(host, messages, progress);
        ASSERT_TRUE(doc.RestoreTables(Home()));
        // The change is made in memory only. The file is read after the scope closes, so the new
        // entry must have been stored by the end of the document.
        PPreferences::GetCurrent()->AddRecentFile("/x/last.seq", 1, messages);
    }
    const auto stored = PPreferencesFile::Restore(folder.File("data/PREF.TBL"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored->recentFilePaths, std::vector<std::string>{"/x/last.seq"});
}

TEST_F(DocumentTables, AlignParametersAreWrittenOnlyWhileTheFlagIsSet)
{
    PSequenceDoc doc(host, messages, progress);
    ASSERT_TRUE(doc.RestoreTables(Home()));
    // SetUp made this table, so it is removed to let a later write show. Both saves return true:
    // the result does not tell whether a file was written.
    std::filesystem::remove(folder.File("data/Parameter.tbl"));
    EXPECT_TRUE(doc.SaveAlignParameters());
    EXPECT_FALSE(std::filesystem::exists(folder.File("data/Parameter.tbl")));
    doc.AcceptAlignment();
    EXPECT_TRUE(doc.SaveAlignParameters());
    EXPECT_TRUE(std::filesystem::exists(folder.File("data/Parameter.tbl")));
    EXPECT_TRUE(doc.LoadAlignParameters());
}

// Saves into memory, so that two parameter sets can be compared by the bytes they would store.
std::string StoredForm(const PMSAlignParameter& parameters)
{
    RWFile file = RWFile::fromMemory("");
    parameters.Save(file);
    return file.bytes();
}

// A damaged table is said once, at the start, and the defaults stay; a missing one is not.
TEST_F(DocumentTables, ADamagedAlignParameterTableIsReportedAndTheDefaultsAreUsed)
{
    const std::string path = folder.File("data/Parameter.tbl");
    std::filesystem::remove(path);
    std::string defaults;
    {
        PSequenceDoc doc(host, messages, progress);
        ASSERT_TRUE(doc.RestoreTables(Home()));
        EXPECT_TRUE(messages.posted.empty());
        defaults = StoredForm(*doc.GetAlignParameters());
    }
    // With "abc" the first read takes 2 bytes and the next wants 8 at offset 2, where 3 - 2 = 1 is
    // left. The empty file already fails at the first read.
    const struct {
        std::string content;
        std::string reason;
    } cases[] = {
        {"abc", "File " + path + " is damaged: 8 bytes wanted at offset 2, 1 left"},
        {"", "File " + path + " is damaged: 2 bytes wanted at offset 0, 0 left"},
    };
    for (const auto& entry : cases) {
        messages.posted.clear();
        folder.Write("data/Parameter.tbl", entry.content);
        PSequenceDoc doc(host, messages, progress);
        ASSERT_TRUE(doc.RestoreTables(Home()));
        EXPECT_EQ(messages.posted, std::vector<std::string>{"warning: " + entry.reason +
                                                            ". The built-in alignment parameters are in use."});
        EXPECT_EQ(StoredForm(*doc.GetAlignParameters()), defaults);
    }
}

TEST(ClustalFileCheck, OnlyAFullHeaderIsAcceptedAndAnIncompleteOneIsReported)
{
    struct Case {
        const char* file;
        int result;
        std::vector<std::string> posted;
    };
    const std::string damaged =
        "note: Some of the required files have been missing or corrupted. Please reinstall the application.";
    // Refusal has two forms, both with result 0: an incomplete header also posts the message,
    // while a blank, empty or absent file is turned down silently.
    for (const Case& c : {Case{"after-blank-lines.aln", 1, {}}, Case{"lowercase-header.aln", 0, {damaged}},
                          Case{"missing-word.aln", 0, {damaged}}, Case{"blank.aln", 0, {}},
                          Case{"empty.aln", 0, {}}, Case{"no-such-file.aln", 0, {}}}) {
        FakeMessages messages;
        EXPECT_EQ(IsClustalFile(std::string(VANTIRO_FIXTURES "/align/") + c.file, messages), c.result) << c.file;
        EXPECT_EQ(messages.posted, c.posted) << c.file;
    }
}
