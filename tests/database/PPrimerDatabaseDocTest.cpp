#include "support/InjectedWriteFailure.h"
#include "support/TemporaryFolder.h"

#include "support/PRecordingMessages.h"

#include "database/PPrimerDatabaseDoc.h"
#include "database/PPrimerDatabaseTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Answer = PPrimerDatabaseDoc::Answer;
using Naming = PPrimerDatabaseDoc::Naming;

class PrimerDatabaseDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<PDatabasePrimer> tables;
        for (const char* name : {"First", "Second", "Third"})
            tables.emplace_back(name, std::vector<PCPrimer>{}, true);
        std::string error;
        ASSERT_TRUE(PPrimerDatabaseTable::Write(path, tables, error)) << error;
        ASSERT_TRUE(doc.LoadDatabases());
    }

    std::vector<std::string> ListNames() const
    {
        std::vector<std::string> names;
        for (const PDatabasePrimer& database : doc.GetDatabases())
            names.push_back(database.GetName());
        return names;
    }

    std::vector<std::string> TableNames() const
    {
        std::vector<std::string> names;
        for (const PDatabasePrimer& database : PPrimerDatabaseTable::Read(path).databases)
            names.push_back(database.GetName());
        return names;
    }

    std::size_t TableCount(const std::string& name) const
    {
        for (const PDatabasePrimer& database : PPrimerDatabaseTable::Read(path).databases)
            if (database.GetName() == name)
                return database.GetCount();
        return 99;
    }

    bool AddPrimer(const char* letters, const char* name = nullptr)
    {
        const RWCString text(name ? name : "");
        return doc.AddPrimer(name ? &text : nullptr, letters, 0, 1);
    }

    TemporaryFolder folder;
    std::string path = folder.PathOf("PRIMERDB.TBL");
    PRecordingMessages messages;
    PPrimerDatabaseDoc doc{path, messages};
};

} // namespace

TEST_F(PrimerDatabaseDocTest, OpensOnTheFirstDatabaseWithNothingToSave)
{
    EXPECT_EQ(doc.GetCurrentDatabase().GetName(), "First");
    EXPECT_EQ(doc.GetCurrentDatabaseIndex(), 0);
    EXPECT_FALSE(doc.NeedsSaving());
    EXPECT_TRUE(doc.IsSaved());
}

TEST_F(PrimerDatabaseDocTest, AddedPrimerReachesTheTableOnlyAfterCommitAndSave)
{
    ASSERT_TRUE(AddPrimer("ACGTACGTACGTACGTAC", "Fwd"));
    EXPECT_TRUE(doc.NeedsSaving());
    EXPECT_FALSE(doc.IsSaved());
    EXPECT_EQ(doc.GetDatabases()[0].GetCount(), 0u) << "the list keeps the committed state";
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Second", "Third", "First"})) << "a commit goes last";
    EXPECT_EQ(TableNames(), ListNames());
    EXPECT_EQ(TableCount("First"), 1u);
    EXPECT_EQ(doc.GetCurrentDatabaseIndex(), 2);
    EXPECT_EQ(doc.GetCurrentDatabase().At(0).GetMark(), 1);
    EXPECT_FALSE(doc.NeedsSaving());
    EXPECT_TRUE(doc.IsSaved());
}

TEST_F(PrimerDatabaseDocTest, EditAndDeleteOfPrimersAreSavedTheSameWay)
{
    ASSERT_TRUE(AddPrimer("ACGTACGTACGTACGTAC", "Fwd"));
    ASSERT_TRUE(AddPrimer("TTTTGGGGCCCCAAAA", "Rev"));
    ASSERT_TRUE(doc.Save());
    const RWCString name("Fwd2");
    ASSERT_TRUE(doc.ReplacePrimer(&name, "ACGTACGTACGTACGTAA", 0, 4, 0));
    EXPECT_FALSE(doc.IsSaved());
    doc.MarkForDeletion(1);
    doc.RemovePrimers({1});
    ASSERT_TRUE(doc.Save());
    const std::vector<PDatabasePrimer> read = PPrimerDatabaseTable::Read(path).databases;
    ASSERT_EQ(read.back().GetCount(), 1u);
    EXPECT_EQ(read.back().At(0).GetName()->str(), "Fwd2");
    EXPECT_EQ(read.back().At(0).GetSequence().str(), "ACGTACGTACGTACGTAA");
    EXPECT_EQ(read.back().At(0).GetStrand(), 0);
}

// A renamed primer stays in its row, selected, until the commit of a save sorts the list.
TEST_F(PrimerDatabaseDocTest, ARenamedPrimerKeepsItsRowUntilTheSaveSortsTheList)
{
    ASSERT_TRUE(AddPrimer("ACGTACGTACGTACGTAC", "A"));
    ASSERT_TRUE(AddPrimer("TTTTGGGGCCCCAAAA", "B"));
    const RWCString name("C");
    ASSERT_TRUE(doc.ReplacePrimer(&name, "ACGTACGTACGTACGTAC", 0, 0, 1));
    const auto names = [](const PDatabasePrimer& database) {
        std::vector<std::string> shown;
        for (const PCPrimer& primer : database.GetPrimers())
            shown.push_back(primer.GetName()->str());
        return shown;
    };
    EXPECT_EQ(names(doc.GetCurrentDatabase()), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(doc.GetSelectedPrimerIndex(), 0u);
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(names(doc.GetCurrentDatabase()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(names(PPrimerDatabaseTable::Read(path).databases.back()), (std::vector<std::string>{"B", "C"}));
}

TEST_F(PrimerDatabaseDocTest, DiscardOnACommittedDatabaseShowsItAsTheListHoldsIt)
{
    ASSERT_TRUE(AddPrimer("ACGTACGTACGTACGTAC"));
    ASSERT_TRUE(doc.AnswerNow(Answer::Discard));
    EXPECT_EQ(doc.GetCurrentDatabase().GetCount(), 0u) << "no edit stays in the working copy";
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(TableCount("First"), 0u);
    EXPECT_TRUE(doc.IsSaved());
    EXPECT_FALSE(doc.NeedsSaving());
}

TEST_F(PrimerDatabaseDocTest, DiscardOnANewDatabaseTakesItOutOfListAndTable)
{
    ASSERT_TRUE(doc.CanAddDatabase());
    doc.AddDatabase();
    EXPECT_EQ(doc.GetCurrentDatabase().GetName(), "<new:0>");
    EXPECT_FALSE(doc.GetCurrentDatabase().IsCommitted());
    ASSERT_TRUE(doc.AnswerNow(Answer::Discard));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(TableNames(), ListNames());
}

TEST_F(PrimerDatabaseDocTest, CancelChangesNothing)
{
    ASSERT_TRUE(AddPrimer("ACGTACGTACGTACGTAC"));
    EXPECT_FALSE(doc.AnswerNow(Answer::Cancel));
    EXPECT_EQ(doc.GetCurrentDatabase().GetCount(), 1u);
    EXPECT_TRUE(doc.NeedsSaving());
    EXPECT_FALSE(doc.AnswerLater(Answer::Cancel));
}

TEST_F(PrimerDatabaseDocTest, RecordedAnswerIsCarriedOutLater)
{
    ASSERT_TRUE(AddPrimer("ACGTACGTACGTACGTAC"));
    doc.SetOpen(true);
    ASSERT_TRUE(doc.AnswerLater(Answer::Save));
    EXPECT_EQ(TableCount("First"), 0u);
    doc.ApplyRecordedAnswer();
    EXPECT_EQ(TableCount("First"), 1u);
    EXPECT_FALSE(doc.IsOpen());

    ASSERT_TRUE(AddPrimer("TTTTGGGGCCCCAAAA"));
    doc.SetOpen(true);
    ASSERT_TRUE(doc.AnswerLater(Answer::Discard));
    doc.ApplyRecordedAnswer();
    EXPECT_EQ(TableCount("First"), 1u);
    EXPECT_EQ(doc.GetCurrentDatabase().GetCount(), 1u);
}

TEST_F(PrimerDatabaseDocTest, FailedSaveIsReportedAndLeavesTheDocumentUnsaved)
{
    ASSERT_TRUE(AddPrimer("ACGTACGTACGTACGTAC"));
    const std::string before = TemporaryFolder::ReadAll(path);
    {
        const InjectedWriteFailure full(ENOSPC);
        EXPECT_FALSE(doc.Save());
        EXPECT_FALSE(doc.AnswerNow(Answer::Save)) << "a prompt whose write failed keeps the window";
    }
    ASSERT_EQ(messages.errors.size(), 2u);
    EXPECT_EQ(messages.errors[0].rfind("The primer databases could not be saved to " + path + ": ", 0), 0u)
        << messages.errors[0];
    EXPECT_TRUE(doc.NeedsSaving());
    EXPECT_FALSE(doc.IsSaved());
    EXPECT_EQ(TemporaryFolder::ReadAll(path), before);
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(TableCount("First"), 1u);
}

TEST_F(PrimerDatabaseDocTest, NewDatabasesTakeTheFirstFreeNumber)
{
    doc.AddDatabase();
    doc.AddDatabase();
    EXPECT_EQ(doc.NewDatabaseName(), "<new:2>");
    EXPECT_EQ(doc.GetCurrentDatabase().GetName(), "<new:1>");
    EXPECT_TRUE(doc.NeedsSaving());
    EXPECT_FALSE(doc.IsSaved());
}

TEST_F(PrimerDatabaseDocTest, FiftyDatabasesAreTheLimit)
{
    while (doc.GetDatabases().size() < 50) {
        ASSERT_TRUE(doc.CanAddDatabase());
        doc.AddDatabase();
    }
    EXPECT_FALSE(doc.CanAddDatabase());
    EXPECT_EQ(messages.notes, std::vector<std::string>{"The database supports a maximum of 50 databases."});
}

TEST_F(PrimerDatabaseDocTest, DeleteRemovesTheDatabaseShownByItsPlace)
{
    struct Case {
        std::size_t shown;
        std::vector<std::string> left;
        std::string nowShown;
    };
    const Case cases[] = {
        {0, {"Second", "Third"}, "Second"},
        {2, {"First", "Second"}, "Second"},
        {1, {"First", "Third"}, "First"},
    };
    for (const Case& entry : cases) {
        SetUp();
        doc.ShowDatabase(entry.shown);
        doc.GetCurrentDatabase().SetName("edited in the field only");
        ASSERT_TRUE(doc.CanDeleteDatabase());
        ASSERT_TRUE(doc.DeleteCurrentDatabase());
        EXPECT_EQ(ListNames(), entry.left) << entry.shown;
        EXPECT_EQ(TableNames(), entry.left) << entry.shown;
        EXPECT_EQ(doc.GetCurrentDatabase().GetName(), entry.nowShown) << entry.shown;
    }
}

TEST_F(PrimerDatabaseDocTest, TheLastDatabaseStays)
{
    ASSERT_TRUE(doc.DeleteCurrentDatabase());
    ASSERT_TRUE(doc.DeleteCurrentDatabase());
    EXPECT_FALSE(doc.CanDeleteDatabase());
    EXPECT_EQ(messages.notes, std::vector<std::string>{"The last database should not be deleted."});
    EXPECT_EQ(TableNames(), std::vector<std::string>{"Third"});
}

TEST_F(PrimerDatabaseDocTest, RenamingChecksTheNameAndWritesItAtOnce)
{
    EXPECT_EQ(doc.RenameCurrent("First"), Naming::Unchanged);
    EXPECT_EQ(doc.RenameCurrent(""), Naming::Empty);
    EXPECT_EQ(doc.RenameCurrent("Third"), Naming::Taken);
    EXPECT_EQ(messages.warnings, std::vector<std::string>{"Database Third already exists."});
    EXPECT_EQ(doc.RenameCurrent("Cloning"), Naming::Renamed);
    EXPECT_EQ(doc.GetCurrentDatabase().GetName(), "Cloning");
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"Cloning", "Second", "Third"}));
    EXPECT_EQ(doc.TakeNameQuietly("Second"), Naming::Taken);
    EXPECT_EQ(messages.warnings.size(), 1u);
}

TEST_F(PrimerDatabaseDocTest, ExportedPrimersAreCheckedAgainstTheDatabase)
{
    const RWCString name("Fwd");
    PCPrimer named(&name, "ACGTACGTACGTACGTAC", 3, 1, 1, 0);
    ASSERT_TRUE(doc.AddToDatabase(named));
    EXPECT_EQ(doc.GetCurrentDatabase().At(0).GetMark(), 0);
    const RWCString other("Fwd");
    EXPECT_FALSE(doc.AddToDatabase(PCPrimer(&other, "TTTTGGGGCCCCAAAA", 9, 1, 1, 0)));
    EXPECT_EQ(messages.notes, std::vector<std::string>{"Primer 5'-TTTTGGGGCCCCAAAA-3' is already in the database."});
    EXPECT_FALSE(doc.AddToDatabase(PCPrimer(nullptr, "ACGTACGTACGTACGTAC", 8, 1, 1, 0)));
    EXPECT_TRUE(doc.GetCurrentDatabase().HasSkippedDuplicate());
    EXPECT_EQ(messages.notes.size(), 1u) << "an equal sequence is skipped silently";
}

TEST_F(PrimerDatabaseDocTest, DamagedTableIsReportedAndLosesNothingOpen)
{
    ASSERT_TRUE(AddPrimer("ACGTACGTACGTACGTAC"));
    ASSERT_TRUE(doc.Save());
    TemporaryFolder::WriteAll(path, "2\n0\n");
    doc.SetSave(false);
    EXPECT_TRUE(doc.LoadDatabases());
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_EQ(messages.errors[0].rfind(path + " is damaged: ", 0), 0u) << messages.errors[0];
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Second", "Third", "First"}));
    EXPECT_EQ(TemporaryFolder::ReadAll(path), "2\n0\n") << "the damaged file is not replaced";

    PPrimerDatabaseDoc fresh(path, messages);
    EXPECT_FALSE(fresh.LoadDatabases()) << "nothing to show from a damaged table";
}

// A table that is there but cannot be read is no empty table: the user is told, and nothing is
// shown that a save could put in its place.
TEST_F(PrimerDatabaseDocTest, UnreadableTableIsReportedNotShownAsTheStarter)
{
    const std::string loop = folder.PathOf("loop.TBL");
    std::filesystem::create_symlink(loop, loop);
    PPrimerDatabaseDoc fresh(loop, messages);
    EXPECT_FALSE(fresh.LoadDatabases());
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_EQ(messages.errors[0], loop + " cannot be read: Too many levels of symbolic links. The primer databases "
                                         "in it were not read; the file is left as it is.");
    std::string error;
    EXPECT_FALSE(PPrimerDatabaseTable::Write(loop, PPrimerDatabaseTable::StarterDatabases(), error));
    EXPECT_TRUE(std::filesystem::is_symlink(loop)) << "the safe writer leaves the table as it is";
}

TEST_F(PrimerDatabaseDocTest, MissingTableGivesTheStarterDatabase)
{
    PPrimerDatabaseDoc fresh(folder.PathOf("missing.TBL"), messages);
    ASSERT_TRUE(fresh.LoadDatabases());
    EXPECT_EQ(fresh.GetCurrentDatabase().GetName(), "MyPrimers");
    EXPECT_TRUE(messages.errors.empty());
}
