/*
 * These tests drive the running program through its menu commands, grids and dialogs, with a
 * responder standing in for the user. Answers and dialog handlers are given before the command
 * that needs them, because the question comes up while that command is still running. The first
 * fixture opens a design and, through it, the primer database; the second builds on it and leaves
 * both the database and an order form unsaved. The results are read from the documents, from the
 * recorded prompts and from the files on disk, so a test can tell what was asked from what was
 * written.
 */
#include "ShellFixture.h"

#include "support/InjectedWriteFailure.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocHost.h"
#include "store/PSequenceWindow.h"
#include "common/CommandIds.h"
#include "database_gui/POrderFormDocument.h"
#include "database_gui/POrderFormWindow.h"
#include "database_gui/PPrimerDatabaseGrid.h"
#include "database/PPrimerDatabaseTable.h"
#include "database/PPrimerDatabaseDoc.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database_gui/PPrimerDatabaseHost.h"
#include "database_gui/PPrimerDatabaseWindow.h"
#include "platform/classlib/PWR_NLineText.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PPrimerDesignDoc.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "widgets/PMarkGrid.h"
#include "widgets/PNRadioButton.h"

#include <filesystem>
#include <optional>

namespace {

class DesignDocumentsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    // The check is an EXPECT because gtest allows ASSERT only in functions that return void. The
    // reference is good only until another sequence is opened, which ends the design, so tests
    // that do this call the helper again for the new one.
    PPrimerDesignDocument& OpenDesign()
    {
        app->DoMenuCommand(CommandIds::kPrimerDesignItem);
        PPrimerDesignDocument* design = app->GetPrimerDesignDocument();
        EXPECT_NE(design, nullptr);
        return *design;
    }

    // The same menu command serves a design with a database of its own and one that took over its
    // predecessor's, so the helper may be called again after a change of sequence.
    PPrimerDatabaseDocument& OpenDatabase(PPrimerDesignDocument& design)
    {
        design.DoMenuCommand(CommandIds::kSaveToDatabaseItem);
        PPrimerDatabaseDocument* database = design.GetPrimerDatabase();
        EXPECT_NE(database, nullptr);
        EXPECT_NE(database->GetWindow(), nullptr);
        return *database;
    }

    // Add Primer in the database window: the entries typed, OK pressed, and Cancel when OK was
    // refused.
    static void AddPrimer(PPrimerDatabaseWindow& window, const std::string& seqNo, const std::string& letters,
                          bool antisense)
    {
        // The command below runs the dialog to its end, so the handler must be in place first. It
        // captures by value and keeps its own copies of the two strings.
        TestResponder::Global().DriveModal([=](PWR_CWindow& dialog) {
            const auto fields = WindowProbe::FindAll<PWR_NLineText>(dialog);
            ASSERT_EQ(fields.size(), 3u);
            // The dialog has three text fields. The first keeps what the dialog put there; the
            // second takes the number and the third the letters. Both are cleared first so that
            // typing does not add to a preset text.
            for (const auto& [field, text] : {std::pair{fields[1], seqNo}, std::pair{fields[2], letters}}) {
                WindowProbe::ClearField(*field);
                WindowProbe::Type(*field, text);
            }
            // A sense primer relies on the choice the dialog opens with; the button is clicked
            // only for the other strand.
            for (PNRadioButton* button : WindowProbe::FindAll<PNRadioButton>(dialog))
                if (antisense && button->GetTitle() == "Anti-sense")
                    WindowProbe::ClickControl(*button);
            // A refused entry leaves the dialog open. The second click then ends it, so that the
            // menu command can return and the test can look at the prompt.
            WindowProbe::ClickImage(dialog, 900);
            if (!dialog.IsClosed())
                WindowProbe::ClickImage(dialog, 901);
        });
        window.DoMenuCommand(CommandIds::kAddPrimerItem);
    }

    // Imports the database's primer of that row into the design's pair.
    static void Import(PPrimerDatabaseWindow& window, int row)
    {
        // Rows here count from 0 as the database's records do, while the grid's first row of
        // primers is 1: Import(window, 0) clicks grid row 1. The click lands three pixels inside
        // the cell, clear of its border, and makes the selection that the import command works on.
        PPrimerDatabaseGrid& grid = *window.GetPrimerGrid();
        const PWR_CRect cell = grid.GetCellGlobalRect(row + 1, 0);
        grid.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, false);
        window.DoMenuCommand(CommandIds::kImportPrimerItem);
    }
};

TEST_F(DesignDocumentsTest, TheNextDesignTakesOverThePrimerDatabasesAndShowsItsOwnPair)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    // The first design is not kept in a variable, as it is gone once the next sequence is open.
    // The database outlives it and may be held by reference.
    PPrimerDatabaseDocument& database = OpenDatabase(OpenDesign());

    // Another sequence replaces the design; the databases go on to the next one.
    responder.AnswerPrompt("Ok");
    OpenDna(FixtureFolder(), {"pvtr12.gb"});
    // This stops the test if the old design is still there, since OpenDesign could then hand back
    // that one and the checks below would prove nothing.
    ASSERT_EQ(app->GetPrimerDesignDocument(), nullptr);
    PPrimerDesignDocument& next = OpenDesign();
    // Comparing addresses shows that it is the same document and not a second one with equal
    // contents.
    ASSERT_EQ(next.GetPrimerDatabase(), &database);

    OpenDatabase(next);
    const PPair& pair = *next.GetDoc().GetCurrentPair();
    PPrimerDatabaseWindow& window = *database.GetWindow();
    // Row 0 is the heading and the pair's two primers are in rows 1 and 2, which makes three.
    ASSERT_EQ(window.GetPairGrid()->GetNumRows(), 3);
    const std::vector<PCPrimer> shown = window.GetHost().GetCurrentPairPrimers();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].GetSequence(), pair.GetSense()->GetSequence());
    EXPECT_EQ(shown[1].GetSequence(), pair.GetAntisense()->GetSequence());
}

// A design on an alignment takes over what the design before it kept, as one on a sequence does:
// the primer database, the order form, the batch folder and the report file.
TEST_F(DesignDocumentsTest, ADesignOnAnAlignmentTakesOverWhatTheLastDesignKept)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    PPrimerDesignDocument& design = OpenDesign();
    PPrimerDatabaseDocument& database = OpenDatabase(design);
    POrderFormDocument& form = design.MakeOrderForm();
    // Both paths are set straight through the accessors, without the dialogs, since only their
    // passing on to the next design is tested here.
    design.GetDoc().BatchFolder() = Home("batch");
    design.GetDoc().BatchReportFile() = Home("report.txt");

    responder.AnswerFile(std::string(VANTIRO_FIXTURES) + "/align/pax-three.aln");
    responder.AnswerPrompt("Ok");
    app->DoMenuCommand(CommandIds::kOpenAlignmentItem);
    WindowProbe::Settle();
    // The design opened first ends here, so the reference to it is not used again; the database
    // and the form are still compared by address below.
    ASSERT_EQ(app->GetPrimerDesignDocument(), nullptr);
    ASSERT_NE(Doc().GetAlignmentSet(), nullptr);
    PPrimerDesignDocument& next = OpenDesign();
    EXPECT_FALSE(next.GetDoc().IsSingleSequence()) << "the design works on the alignment";
    EXPECT_EQ(next.GetPrimerDatabase(), &database);
    EXPECT_EQ(next.GetOrderForm(), &form);
    EXPECT_EQ(next.GetDoc().BatchFolder(), Home("batch"));
    EXPECT_EQ(next.GetDoc().BatchReportFile(), Home("report.txt"));
}

// pTEST1 has 64 bases. A sense primer from base 45 reaches the last base and is taken; from 46
// it would reach past the end and is refused. The database's primers go into the design's pair,
// each in its own strand's place, whichever row it is in: 5' CTTGGCGTAATCATGGTCAT 3' pairs with
// bases 1 to 20.
TEST_F(DesignDocumentsTest, DatabasePrimersGoIntoTheDesignsPairUpToTheSequencesLastBase)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    PPrimerDesignDocument& design = OpenDesign();
    PPrimerDatabaseWindow& window = *OpenDatabase(design).GetWindow();
    const PPrimerDatabaseDoc& records = window.GetDoc();
    // The dialog counts bases from 1 and the record from 0, so 45 is stored as 44. With 20 letters
    // the primer ends at 44 + 20 = 64, exactly the length of the sequence; from 46 the sum would
    // be 65.
    AddPrimer(window, "45", "AGAGGATCCCCGGGTACCGA", false);
    ASSERT_EQ(records.GetCurrentDatabase().GetCount(), 1u);
    EXPECT_EQ(records.GetCurrentDatabase().At(0).GetPosition(), 44);
    // This answers the refusal's message box. The dialog is then still open, and AddPrimer leaves
    // it by its second button.
    responder.AnswerPrompt("OK");
    AddPrimer(window, "46", "AGAGGATCCCCGGGTACCGA", false);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "The primer exceeds sequence. Reduce the seq no. or primer length.");
    // For an anti-sense primer the number typed is that of its 5' end, the highest base it covers.
    // Base 20 with 20 letters therefore covers bases 1 to 20, and the pair later holds it at
    // position 0.
    AddPrimer(window, "20", "CTTGGCGTAATCATGGTCAT", true);
    // Two records after three attempts: the refused primer left nothing behind.
    ASSERT_EQ(records.GetCurrentDatabase().GetCount(), 2u);

    Import(window, 0);
    Import(window, 1);
    const PPair& pair = *design.GetDoc().GetCurrentPair();
    EXPECT_EQ(pair.GetSense()->GetSequence().str(), "AGAGGATCCCCGGGTACCGA");
    EXPECT_EQ(pair.GetSense()->GetPosition(), 44);
    EXPECT_EQ(pair.GetAntisense()->GetSequence().str(), "CTTGGCGTAATCATGGTCAT");
    EXPECT_EQ(pair.GetAntisense()->GetPosition(), 0);
    // Strand 0 marks the anti-sense primer, so the import kept the strand that was chosen in the
    // dialog.
    EXPECT_EQ(pair.GetAntisense()->GetStrand(), 0);
    EXPECT_EQ(responder.GetPrompts().size(), 1u) << "nothing refused the import";
}

// The batch search's folder and report file come from the program's own dialogs; Cancel keeps
// what was chosen before.
TEST_F(DesignDocumentsTest, TheBatchFolderAndReportFileAreChosenInTheProgramsDialogs)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    PPrimerDesignDocument& design = OpenDesign();
    EXPECT_EQ(design.GetCurrentSequenceName(), "pTEST1");
    // The empty optional stands for Cancel. It comes second so that there is an earlier choice
    // which the cancelled dialog could wrongly clear.
    for (const std::optional<std::string>& answer : {std::optional<std::string>(Home("batch")), std::optional<std::string>()}) {
        responder.AnswerFile(answer);
        design.DoMenuCommand(CommandIds::kBatchFolderCommand);
    }
    EXPECT_EQ(design.GetDoc().BatchFolder(), Home("batch"));
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(Home("batch/report.txt")), std::optional<std::string>()}) {
        responder.AnswerFile(answer);
        design.DoMenuCommand(CommandIds::kBatchReportFileCommand);
    }
    EXPECT_EQ(design.GetDoc().BatchReportFile(), Home("batch/report.txt"));
    const std::vector<XvtFileRequest>& requests = responder.GetFileRequests();
    // Two rounds for each command give four requests: 0 and 1 are the folder's, 2 and 3 the report
    // file's. One of each is enough to check kind and wording.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].kind, XvtFileDialogKind::Folder);
    EXPECT_EQ(requests[0].prompt, "Directory to load sequences from:");
    EXPECT_EQ(requests[2].kind, XvtFileDialogKind::Append);
    EXPECT_EQ(requests[2].prompt, "Enter a file to append text to:");
}

}  // namespace

namespace {

// A design whose primer database holds the current pair uncommitted, and an order form of that
// pair with a changed address: both unsaved.
class ClosingOverDesignDocumentsTest : public DesignDocumentsTest {
protected:
    // The order matters: the pair must be in the database before its primers can be selected
    // there, and the order form is made from that selection.
    void SetUp() override
    {
        DesignDocumentsTest::SetUp();
        OpenDna(FixtureFolder(), {"genbank.seq"});
        PPrimerDesignDocument& design = OpenDesign();
        PPrimerDatabaseWindow& window = *OpenDatabase(design).GetWindow();
        PMarkGrid& pairGrid = *window.GetPairGrid();
        // Both primers of the pair are selected: the flag set for row 2 adds it to the selection
        // instead of replacing row 1.
        for (int row : {1, 2}) {
            const PWR_CRect cell = pairGrid.GetCellGlobalRect(row, 0);
            pairGrid.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, row == 2);
        }
        // This copies the selected pair into the open database in memory only; the table on disk
        // still holds no primers until a save.
        window.DoMenuCommand(CommandIds::kExportSelectedItem);
        PPrimerDatabaseGrid& grid = *window.GetPrimerGrid();
        // The exported primers are now selected again in the database's own grid, which is where
        // the order form takes them from.
        for (int row : {1, 2}) {
            const PWR_CRect cell = grid.GetCellGlobalRect(row, 0);
            grid.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, row == 2);
        }
        window.DoMenuCommand(CommandIds::kNewOrderFormItem);
        form = design.GetOrderForm();
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->GetWindow(), nullptr);
        // One text is changed on a copy and the whole set is put back, which leaves the other
        // texts as the form filled them.
        POrderFormFile::Texts texts = form->GetWindow()->GetTexts();
        texts[POrderFormFile::kShippingAddress] = "Lab 4";
        form->GetWindow()->SetTexts(texts);
        // The texts were set by code and not typed, so the form is marked as changed here;
        // otherwise the tests could not count on its save question.
        form->SetSave(true);
    }

    // The table is read again from disk on each call, so the count shows what was really saved and
    // not what the open database holds. It expects at least one database in the file; at(0) throws
    // otherwise.
    std::size_t StoredPrimers() const
    {
        return PPrimerDatabaseTable::Read(Home("data/PRIMERDB.TBL")).databases.at(0).GetCount();
    }
    std::string FormPath() const { return Home("order.ord"); }

    // The program's form, not owned here. Each SetUp fetches it anew, and it must not be read
    // after a close that went through.
    POrderFormDocument* form = nullptr;
};

constexpr const char* kDatabasePrompt = "MyPrimers database has been modified. Save it to Primer Database?";

TEST_F(ClosingOverDesignDocumentsTest, QuittingAsksAboutTheFormThenTheDatabaseAndDoesAsAnswered)
{
    // A null database answer means that its question must not come up at all, because Cancel at
    // the form already ended the close.
    struct Case {
        const char* form;
        const char* database;
        bool closes;
        bool formWritten;
        std::size_t primersStored;
    };
    // Nothing is written until each question is answered. In the row "Save", "Cancel" a file for
    // the form has been chosen, yet no form is written and the table still has 0 primers.
    const Case cases[] = {
        {"Save", "Save", true, true, 2},       {"Save", "Discard", true, true, 0},
        {"Discard", "Save", true, false, 2},   {"Discard", "Discard", true, false, 0},
        {"Save", "Cancel", false, false, 0},   {"Discard", "Cancel", false, false, 0},
        {"Cancel", nullptr, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " / " + (c.database ? c.database : "-"));
        // gtest has already set the fixture up once and tears it down once at the end. Ending and
        // restarting it here gives each case a fresh program with unsaved documents and keeps the
        // calls in pairs.
        TearDown();
        SetUp();
        responder.AnswerPrompt(c.form);
        // Only "Save" leads to the file dialog, so only then is a file answer queued; an unused
        // one would be left over.
        if (std::string(c.form) == "Save")
            responder.AnswerFile(FormPath());
        if (c.database != nullptr)
            responder.AnswerPrompt(c.database);
        EXPECT_EQ(app->DoClose(), c.closes);
        // The first prompt is read next, so a close that asked nothing must stop the test here and
        // not run past the end of the list.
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
        // A form left from this case would look like one written by the next.
        std::filesystem::remove(FormPath());
    }
}

// The file chosen for a changed sequence that has none belongs to the close that Cancel at the
// form's question ended: nothing is written, and the next close asks for a file again.
TEST_F(ClosingOverDesignDocumentsTest, CancelAtTheFormsQuestionForgetsTheFileChosenForTheSequence)
{
    // Without a path, saving the changed sequence has to ask for a file, and that choice is what
    // the test follows.
    Doc().GetSequenceList().front()->SetFilePath("");
    EditFirstSequence("TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT");
    // The first round shows that nothing was written; the second shows that the choice was
    // dropped, since a remembered file would mean no new request.
    for (int close = 1; close <= 2; ++close) {
        SCOPED_TRACE(close);
        // The recorded prompts and requests are cleared so that the counts below belong to this
        // close alone.
        responder.Reset();
        responder.AnswerPrompt("Save");
        responder.AnswerFile(Home("chosen.seq"));
        responder.AnswerPrompt("Cancel");
        EXPECT_FALSE(app->DoClose());
        ASSERT_EQ(responder.GetFileRequests().size(), 1u);
        EXPECT_EQ(responder.GetFileRequests()[0].prompt, "Save as:");
        ASSERT_EQ(responder.GetPrompts().size(), 2u);
        EXPECT_EQ(responder.GetPrompts()[1].text, POrderFormDocument::kSavePrompt);
        EXPECT_FALSE(Doc().GetSaveTarget().has_value());
        EXPECT_FALSE(std::filesystem::exists(Home("chosen.seq")));
        EXPECT_FALSE(app->IsShuttingDown());
    }
}

TEST_F(ClosingOverDesignDocumentsTest, AFormThatCannotBeWrittenKeepsTheProgramOpen)
{
    // The answers run in the order of the questions: save the form, its file in a folder that is
    // not there, save the database, and last the message about the failed write. The form's
    // failure shows only after the database has been asked about.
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
    // The form is discarded so that the database's save is the one that fails; "OK" answers the
    // message about it.
    responder.AnswerPrompt("Discard");
    responder.AnswerPrompt("Save");
    responder.AnswerPrompt("OK");
    {
        // The failure reports a full disk and lasts only as long as this object, so the block ends
        // before the checks and the tear-down.
        InjectedWriteFailure full(ENOSPC);
        EXPECT_FALSE(app->DoClose());
    }
    EXPECT_FALSE(app->IsShuttingDown());
    // The table can still be read and is as it was before the failed save.
    EXPECT_EQ(StoredPrimers(), 0u);
    PPrimerDatabaseDocument* database = app->GetPrimerDesignDocument()->GetPrimerDatabase();
    ASSERT_NE(database->GetWindow(), nullptr);
    EXPECT_TRUE(database->GetDoc().NeedsSaving()) << "the primers wait for a save that works";
}

TEST_F(ClosingOverDesignDocumentsTest, AnotherSequenceAsksTheSameQuestionsFirst)
{
    // The first answer agrees to replacing the sequence; the form's question, its file and the
    // database's question follow, as they do on quitting.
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
    // Both documents are put by hand into the state that answered questions leave: open, with
    // nothing more to save and, for the form, a file chosen. Mark then undoes this directly,
    // without a load that has to fail.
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
