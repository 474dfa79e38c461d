#include "ShellFixture.h"

#include "support/InjectedWriteFailure.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocHost.h"
#include "common/CommandIds.h"
#include "database/POrderFormDocument.h"
#include "database/POrderFormWindow.h"
#include "database/PPrimerDatabaseGrid.h"
#include "database/PPrimerDatabaseTable.h"
#include "database/PPrimerDatabaseDoc.h"
#include "database/PPrimerDatabaseDocument.h"
#include "database/PPrimerDatabaseHost.h"
#include "database/PPrimerDatabaseWindow.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "widgets/PMarkGrid.h"

#include <filesystem>

namespace {

class DesignDocumentsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    PPrimerDesignDocument& OpenDesign()
    {
        app->DoMenuCommand(CommandIds::kPrimerDesignItem);
        PPrimerDesignDocument* design = app->GetPrimerDesignDocument();
        EXPECT_NE(design, nullptr);
        return *design;
    }

    PPrimerDatabaseDocument& OpenDatabase(PPrimerDesignDocument& design)
    {
        design.DoMenuCommand(CommandIds::kSaveToDatabaseItem);
        PPrimerDatabaseDocument* database = design.GetPrimerDatabase();
        EXPECT_NE(database, nullptr);
        EXPECT_NE(database->GetWindow(), nullptr);
        return *database;
    }
};

TEST_F(DesignDocumentsTest, TheNextDesignTakesOverThePrimerDatabasesAndShowsItsOwnPair)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    PPrimerDatabaseDocument& database = OpenDatabase(OpenDesign());

    // Another sequence replaces the design; the databases go on to the next one.
    responder.AnswerPrompt("Ok");
    OpenDna(FixtureFolder(), {"pvtr12.gb"});
    ASSERT_EQ(app->GetPrimerDesignDocument(), nullptr);
    PPrimerDesignDocument& next = OpenDesign();
    ASSERT_EQ(next.GetPrimerDatabase(), &database);

    OpenDatabase(next);
    const PPair& pair = *next.GetDoc().GetCurrentPair();
    PPrimerDatabaseWindow& window = *database.GetWindow();
    ASSERT_EQ(window.GetPairGrid()->GetNumRows(), 3);
    const std::vector<PCPrimer> shown = window.GetHost().GetCurrentPairPrimers();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].GetSequence(), pair.GetSense()->GetSequence());
    EXPECT_EQ(shown[1].GetSequence(), pair.GetAntisense()->GetSequence());
}

}  // namespace

namespace {

// A design whose primer database holds the current pair uncommitted, and an order form of that
// pair with a changed address: both unsaved.
class ClosingOverDesignDocumentsTest : public DesignDocumentsTest {
protected:
    void SetUp() override
    {
        DesignDocumentsTest::SetUp();
        OpenDna(FixtureFolder(), {"genbank.seq"});
        PPrimerDesignDocument& design = OpenDesign();
        PPrimerDatabaseWindow& window = *OpenDatabase(design).GetWindow();
        PMarkGrid& pairGrid = *window.GetPairGrid();
        for (int row : {1, 2}) {
            const PWR_CRect cell = pairGrid.GetCellGlobalRect(row, 0);
            pairGrid.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, row == 2);
        }
        window.DoMenuCommand(CommandIds::kExportSelectedItem);
        PPrimerDatabaseGrid& grid = *window.GetPrimerGrid();
        for (int row : {1, 2}) {
            const PWR_CRect cell = grid.GetCellGlobalRect(row, 0);
            grid.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, row == 2);
        }
        window.DoMenuCommand(CommandIds::kNewOrderFormItem);
        form = design.GetOrderForm();
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->GetWindow(), nullptr);
        POrderFormFile::Texts texts = form->GetWindow()->GetTexts();
        texts[POrderFormFile::kShippingAddress] = "Lab 4";
        form->GetWindow()->SetTexts(texts);
        form->SetSave(true);
    }

    std::size_t StoredPrimers() const
    {
        return PPrimerDatabaseTable::Read(Home("data/PRIMERDB.TBL")).databases.at(0).GetCount();
    }
    std::string FormPath() const { return Home("order.ord"); }

    POrderFormDocument* form = nullptr;
};

constexpr const char* kDatabasePrompt = "MyPrimers database has been modified. Save it to Primer Database?";

TEST_F(ClosingOverDesignDocumentsTest, QuittingAsksAboutTheFormThenTheDatabaseAndDoesAsAnswered)
{
    struct Case {
        const char* form;
        const char* database;
        bool closes;
        bool formWritten;
        std::size_t primersStored;
    };
    const Case cases[] = {
        {"Save", "Save", true, true, 2},       {"Save", "Discard", true, true, 0},
        {"Discard", "Save", true, false, 2},   {"Discard", "Discard", true, false, 0},
        {"Save", "Cancel", false, false, 0},   {"Discard", "Cancel", false, false, 0},
        {"Cancel", nullptr, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " / " + (c.database ? c.database : "-"));
        TearDown();
        SetUp();
        responder.AnswerPrompt(c.form);
        if (std::string(c.form) == "Save")
            responder.AnswerFile(FormPath());
        if (c.database != nullptr)
            responder.AnswerPrompt(c.database);
        EXPECT_EQ(app->DoClose(), c.closes);
        ASSERT_GE(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, POrderFormDocument::kSavePrompt);
        if (c.database != nullptr) {
            ASSERT_EQ(responder.GetPrompts().size(), 2u);
            EXPECT_EQ(responder.GetPrompts()[1].text, kDatabasePrompt);
        } else {
            EXPECT_EQ(responder.GetPrompts().size(), 1u);
        }
        EXPECT_EQ(std::filesystem::exists(FormPath()), c.formWritten);
        EXPECT_EQ(StoredPrimers(), c.primersStored);
        if (!c.closes) {
            EXPECT_FALSE(app->IsShuttingDown());
            EXPECT_TRUE(form->NeedsSaving()) << "a cancelled close keeps the form unsaved";
            EXPECT_NE(form->GetWindow(), nullptr);
            EXPECT_NE(app->GetPrimerDesignDocument()->GetPrimerDatabase()->GetWindow(), nullptr);
        }
        std::filesystem::remove(FormPath());
    }
}

TEST_F(ClosingOverDesignDocumentsTest, AFormThatCannotBeWrittenKeepsTheProgramOpen)
{
    responder.AnswerPrompt("Save");
    responder.AnswerFile(Home("gone/order.ord"));
    responder.AnswerPrompt("Save");
    responder.AnswerPrompt("OK");
    EXPECT_FALSE(app->DoClose());
    EXPECT_FALSE(app->IsShuttingDown());
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_NE(responder.GetPrompts()[2].text.find("The Synthesis Order Form was not saved."), std::string::npos);
    EXPECT_TRUE(form->NeedsSaving());
    EXPECT_NE(form->GetWindow(), nullptr);
}

TEST_F(ClosingOverDesignDocumentsTest, DatabasesThatCannotBeWrittenKeepTheProgramOpen)
{
    responder.AnswerPrompt("Discard");
    responder.AnswerPrompt("Save");
    responder.AnswerPrompt("OK");
    {
        InjectedWriteFailure full(ENOSPC);
        EXPECT_FALSE(app->DoClose());
    }
    EXPECT_FALSE(app->IsShuttingDown());
    EXPECT_EQ(StoredPrimers(), 0u);
    PPrimerDatabaseDocument* database = app->GetPrimerDesignDocument()->GetPrimerDatabase();
    ASSERT_NE(database->GetWindow(), nullptr);
    EXPECT_TRUE(database->GetDoc().NeedsSaving()) << "the primers wait for a save that works";
}

TEST_F(ClosingOverDesignDocumentsTest, AnotherSequenceAsksTheSameQuestionsFirst)
{
    responder.AnswerPrompt("Ok");
    responder.AnswerPrompt("Save");
    responder.AnswerFile(FormPath());
    responder.AnswerPrompt("Save");
    OpenDna(FixtureFolder(), {"pvtr12.gb"});
    EXPECT_TRUE(std::filesystem::exists(FormPath()));
    EXPECT_EQ(StoredPrimers(), 2u);
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
}

}  // namespace

namespace {

TEST_F(ClosingOverDesignDocumentsTest, ALoadThatPutsTheOldSequencesBackMarksAnsweredDocumentsUnsavedAgain)
{
    PPrimerDatabaseDoc& records = app->GetPrimerDesignDocument()->GetPrimerDatabase()->GetDoc();
    form->SetOpen(true);
    form->SetSave(false);
    FILE_SPEC chosen;
    chosen.name = "chosen.ord";
    form->SetOpenedFile(chosen);
    records.SetOpen(true);
    records.SetSave(false);
    Doc().GetHost().GetDependents().Mark();
    EXPECT_TRUE(form->NeedsSaving());
    EXPECT_FALSE(form->GetOpenedFile().has_value()) << "the file chosen for the cancelled change is forgotten";
    EXPECT_TRUE(records.NeedsSaving());
}

}  // namespace
