// Users' walks across windows: a window built on the current sequence stays open while the
// user replaces the sequence, chooses another one, inserts one or quits. Real files in the
// program's temporary home folder, real windows, every question answered by its button.
#include "GenbankRecord.h"
#include "ShellFixture.h"
#include "PSearchTextsForTest.h"

#include "common/CommandIds.h"
#include "database_gui/POrderFormDocument.h"
#include "database_gui/POrderFormWindow.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database_gui/PPrimerDatabaseGrid.h"
#include "database/PPrimerDatabaseTable.h"
#include "database_gui/PPrimerDatabaseWindow.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/toolkit/XvtResponder.h"
#include "primer_gui/PDependentWindow.h"
#include "search/PPrimerDesignDoc.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PSearchCriteriaWindow.h"
#include "search_gui/PSearchProgressWindow.h"
#include "shell/PRecoveryCopies.h"
#include "shell/PSelectFilesDialog.h"
#include "platform/classlib/PWR_NListBox.h"
#include "database/POrderFormFile.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "shell/PSequenceDocument.h"
#include "store/PPreferences.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "widgets/PMarkGrid.h"
#include "widgets/PNRadioButton.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Before the sequence changes: the same windows, named as for an open.
constexpr const char* kChangeQuestion =
    "To change the sequence or 5' sequence number these windows must be closed: Synthesis Order Form, Primer "
    "Database, Primer Design - FIRST, Hairpin Report (Sense Primer), Graphical Sequence Analysis, Multiplex/Nested "
    "Primers. Close all windows?";
// Before another file joins: the form, the database and the design's windows, in that order.
constexpr const char* kOpenQuestion =
    "To open another sequence these windows must be closed: Synthesis Order Form, Primer Database, Primer Design - "
    "FIRST, Hairpin Report (Sense Primer), Graphical Sequence Analysis, Multiplex/Nested Primers. Close all windows?";
// Before the sequence window closes: the same windows, named as for an open.
constexpr const char* kCloseWindowQuestion =
    "To close the sequence window these windows must be closed: Synthesis Order Form, Primer Database, Primer "
    "Design - FIRST, Hairpin Report (Sense Primer), Graphical Sequence Analysis, Multiplex/Nested Primers. Close all "
    "windows?";
constexpr const char* kDatabaseQuestion = "MyPrimers database has been modified. Save it to Primer Database?";
// The windows that the design walks open beside the design window, by title.
constexpr const char* kBuiltOnTheFirst[] = {"Hairpin Report (Sense Primer)", "Graphical Sequence Analysis",
                                            "Multiplex/Nested Primers", "Primer Database", "Synthesis Order Form"};

class WalksAcrossWindowsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        WriteFile("first.gb", GenbankRecord("FIRST", RandomBases(400, 1)));
        WriteFile("second.gb", GenbankRecord("SECOND", RandomBases(300, 2)));
        WriteFile("third.gb", GenbankRecord("THIRD", RandomBases(200, 3)));
        fs::copy_file(std::string(VANTIRO_FIXTURES) + "/align/pax-three.aln", Home("pax.aln"));
    }

    PTarvelynWindow& Window() const { return dynamic_cast<PTarvelynWindow&>(*Doc().GetWindow()); }

    void OpenAlignment()
    {
        responder.AnswerFile(Home("pax.aln"));
        app->DoMenuCommand(CommandIds::kOpenAlignmentItem);
        WindowProbe::Settle();
    }

    // Keys typed into the sequence window, wherever its key focus is.
    void Type(const std::string& keys)
    {
        for (char key : keys)
            WindowProbe::PressKey(Window(), std::string(1, key));
        WindowProbe::Settle();
    }

    std::string ChosenInList() const { return Window().GetSequenceList()->GetSelectedItem(); }

    PPrimerDesignDocument& OpenDesign()
    {
        app->DoMenuCommand(CommandIds::kPrimerDesignItem);
        PPrimerDesignDocument* design = app->GetPrimerDesignDocument();
        EXPECT_NE(design, nullptr);
        return *design;
    }

    // Search through the criteria window; the search ends before its progress window would show
    // and its results open at once.
    void Search(PPrimerDesignDocument& design)
    {
        SearchWithTheCriteriaShown(design);
    }

    static std::size_t OpenWindowsOf(const std::string& title)
    {
        std::size_t count = 0;
        for (const PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
            count += window->GetTitle() == title && !window->IsClosed() ? 1 : 0;
        return count;
    }

    // File > Quit, and the end of the program when it agrees.
    bool Quit()
    {
        app->DoMenuCommand(M_FILE_QUIT);
        if (!app->IsTerminating())
            return false;
        EndProgram();
        return true;
    }
};

// The design's amino-acid line reads the codons again in the frame chosen in the editor:
// ATG TGG AAA TGG in the first frame, TGT GGA AAT GGC in the second.
TEST_F(WalksAcrossWindowsTest, TheDesignsAminoAcidLineFollowsTheFrameChosenInTheEditor)
{
    WriteFile("mw.gb", GenbankRecord("MW", "ATGTGGAAATGGC"));
    OpenDna(Home(), {"mw.gb"});
    PPrimerDesignDocument& design = OpenDesign();
    WindowProbe::Settle();
    const auto letters = [&design] {
        std::string text = design.GetDoc().GetTranslationText();
        std::erase(text, ' ');
        return text;
    };
    ASSERT_EQ(letters(), "MWKW");

    responder.DriveModal([](PWR_CWindow& dialog) {
        for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog))
            if (radio->GetTitle() == "2")
                WindowProbe::ClickControl(*radio);
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, CommandIds::kOkCommand));
    });
    app->DoMenuCommand(CommandIds::kSelectCodonTableItem);
    WindowProbe::Settle();
    EXPECT_EQ(Doc().GetReadingFrame(), 2);
    EXPECT_EQ(letters(), "CGNG");
}

// The alignment view hands the keys back to the sequence that replaces its alignment.
TEST_F(WalksAcrossWindowsTest, AnAlignmentReplacedByASequenceLeavesTheKeysToTheSequence)
{
    for (const std::string path : {"Open", "Recent Files", "New"}) {
        SCOPED_TRACE(path);
        TearDown();
        SetUp();
        OpenDna(Home(), {"second.gb"});
        const std::string letters = Doc().GetShownText();
        OpenAlignment();
        ASSERT_TRUE(Window().IsAlignmentShown());
        if (path == "Open")
            OpenDna(Home(), {"second.gb"});
        else if (path == "Recent Files")
            app->DoMenuCommand(CommandIds::kRecentFirstItem + 1);
        else
            app->DoMenuCommand(CommandIds::kNewDnaItem);
        WindowProbe::Settle();
        ASSERT_FALSE(Window().IsAlignmentShown());
        EXPECT_EQ(Doc().GetAlignmentSet(), nullptr);
        const std::string shown = path == "New" ? "" : letters;
        ASSERT_EQ(Doc().GetShownText(), shown);
        Type("GA");
        EXPECT_TRUE(Window().GetSequenceView()->HasKeyFocus());
        EXPECT_EQ(Doc().GetShownText(), "GA" + shown) << "the letters go into the sequence shown";
    }
}

// A letter typed while the design is open: the real question names the windows that close and
// comes in front of the program, also when the window that had the activation went and none is
// active; Cancel keeps the letters.
TEST_F(WalksAcrossWindowsTest, AnEditAsksInFrontOfTheProgramNamingTheWindowsThatClose)
{
    OpenDna(Home(), {"first.gb"});
    const std::string letters = Doc().GetShownText();
    OpenDesign();
    WindowProbe::Settle();
    {
        QWidget gone;
        gone.show();
        gone.activateWindow();
        WindowProbe::Settle();
    }
    WindowProbe::Settle();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    XvtResponder::Install(nullptr);
    QWidget* parent = nullptr;
    std::string asked;
    // Looks for the box on each turn of the event loop until it opens, then cancels it.
    std::function<void(int)> answer = [&](int turnsLeft) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr && turnsLeft > 0) {
            QTimer::singleShot(10, [&answer, turnsLeft] { answer(turnsLeft - 1); });
            return;
        }
        ASSERT_NE(box, nullptr);
        parent = box->parentWidget();
        asked = box->text().toStdString();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == "Cancel")
                button->click();
        }
    };
    QTimer::singleShot(0, [&answer] { answer(1000); });
    Type("G");
    XvtResponder::Install(&responder);
    EXPECT_EQ(asked, "To change the sequence or 5' sequence number these windows must be closed: Primer Design - "
                     "FIRST. Close all windows?");
    EXPECT_EQ(parent, app->GetTaskWindow()->GetFrameWidget());
    EXPECT_EQ(Doc().GetShownText(), letters);
    EXPECT_NE(app->GetPrimerDesignDocument(), nullptr);
}

// The sequence window closed over an edit: the question names the windows that close with it
// before the edit is asked about; Cancel keeps everything.
TEST_F(WalksAcrossWindowsTest, ClosingTheEditedSequenceWindowNamesTheWindowsThatClose)
{
    OpenDna(Home(), {"first.gb"});
    Type("G");
    OpenDesign();
    WindowProbe::Settle();
    const std::string question =
        "To close the sequence window these windows must be closed: Primer Design - FIRST. Close all windows?";
    responder.AnswerPrompt("Cancel");
    Window().Close();
    WindowProbe::Settle();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, question);
    ASSERT_NE(Doc().GetWindow(), nullptr);
    EXPECT_NE(app->GetPrimerDesignDocument(), nullptr);

    responder.Reset();
    responder.AnswerPrompt("Ok");
    responder.AnswerPrompt("Discard");
    Window().Close();
    WindowProbe::Settle();
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_EQ(responder.GetPrompts()[0].text, question);
    EXPECT_EQ(responder.GetPrompts()[1].text, "Save changes to \"FIRST\" before closing?");
    EXPECT_EQ(Doc().GetWindow(), nullptr);
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
}

// Back to the open alignment from Recent Files: the design built on the row shown goes first,
// and Cancel keeps the row and its design.
TEST_F(WalksAcrossWindowsTest, TheAlignmentTakenBackFromRecentFilesAsksFirst)
{
    OpenAlignment();
    ChooseSequence("Pax6_human");
    ASSERT_FALSE(Window().IsAlignmentShown());
    OpenDesign();
    WindowProbe::Settle();

    responder.AnswerPrompt("Cancel");
    app->DoMenuCommand(CommandIds::kRecentFirstItem);
    WindowProbe::Settle();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts().front().text, "To change the sequence or 5' sequence number these windows must be "
                                                   "closed: Primer Design - Pax6_human. Close all windows?");
    EXPECT_FALSE(Window().IsAlignmentShown());
    EXPECT_EQ(Doc().GetCurrentName(), "Pax6_human");
    EXPECT_NE(app->GetPrimerDesignDocument(), nullptr);

    responder.Reset();
    responder.AnswerPrompt("Ok");
    app->DoMenuCommand(CommandIds::kRecentFirstItem);
    WindowProbe::Settle();
    EXPECT_TRUE(Window().IsAlignmentShown());
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
}

// File > Open with the design window up names the window that closes; Cancel keeps it and the
// sequence, Ok opens the other file.
TEST_F(WalksAcrossWindowsTest, OpeningAnotherFileNamesTheWindowsThatClose)
{
    OpenDna(Home(), {"first.gb"});
    OpenDesign();
    WindowProbe::Settle();

    responder.AnswerPrompt("Cancel");
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    WindowProbe::Settle();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text,
              "To open another sequence these windows must be closed: Primer Design - FIRST. Close all windows?");
    EXPECT_EQ(Doc().GetCurrentName(), "FIRST");
    EXPECT_NE(app->GetPrimerDesignDocument(), nullptr);

    responder.Reset();
    responder.AnswerPrompt("Ok");
    OpenDna(Home(), {"second.gb"});
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
    EXPECT_EQ(Doc().GetCurrentName(), "SECOND");
}

// Search Results re-sorts the design's lists as it closes; the design goes right after.
TEST_F(WalksAcrossWindowsTest, SearchResultsOpenWhileTheSequenceIsReplacedOrTheProgramQuits)
{
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "Quit" : "Open");
        TearDown();
        SetUp();
        OpenDna(Home(), {"first.gb"});
        Search(OpenDesign());
        ASSERT_EQ(OpenWindowsOf("Search Results"), 1u);
        if (quit) {
            EXPECT_TRUE(Quit());
            EXPECT_TRUE(responder.GetPrompts().empty());
            continue;
        }
        responder.AnswerPrompt("Ok");
        OpenDna(Home(), {"second.gb"});
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, "To open another sequence these windows must be closed: Primer Design - "
                                                  "FIRST, Search Results. Close all windows?");
        EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
        EXPECT_EQ(OpenWindowsOf("Search Results"), 0u);
        EXPECT_EQ(Doc().GetCurrentName(), "SECOND");
    }
}

// A window opened from Search Results hands the front back to it when it closes, over the
// sequence window and the design window: the results window is the active one in the workspace
// and its menu bar shows, so the next menu click lands there.
TEST_F(WalksAcrossWindowsTest, AWindowOpenedFromSearchResultsGivesTheFrontBackWhenItCloses)
{
    struct Opened {
        long item;
        bool modal;
    };
    constexpr Opened kOpened[] = {{CommandIds::kSenseHairpinItem, false},
                                  {CommandIds::kHybridizationTimeItem, false},
                                  {CommandIds::kTmGraphItem, false},
                                  {CommandIds::kSenseStabilityItem, false},
                                  {CommandIds::kOpticalActivityItem, true}};
    OpenDna(Home(), {"first.gb"});
    PPrimerDesignDocument& design = OpenDesign();
    Search(design);
    auto* results = dynamic_cast<PWR_CWindow*>(design.GetDoc().GetWindow(PPrimerDesignDoc::kSearchResultsWindow));
    ASSERT_NE(results, nullptr);
    PWR_CDesktop* desktop = PWR_CGlobalClassLib::GetDesktop();
    PWR_CTaskWindow* task = app->GetTaskWindow();
    for (const Opened& opened : kOpened) {
        SCOPED_TRACE(opened.item);
        results->BringToFront();
        WindowProbe::Settle();
        if (opened.modal)
            responder.DriveModal([](PWR_CWindow& dialog) { WindowProbe::ClickImage(dialog, 900); });
        ASSERT_TRUE(task->GetShownMenuBar()->Choose(opened.item));
        if (!opened.modal) {
            PWR_CWindow* window = desktop->GetFrontWindow();
            ASSERT_NE(window, results);
            window->HandleCloseRequest();
        }
        WindowProbe::Settle();
        EXPECT_EQ(desktop->GetFrontWindow(), results);
        EXPECT_EQ(static_cast<QWidget*>(task->GetMdiArea()->activeSubWindow()), results->GetFrameWidget());
        EXPECT_EQ(task->GetShownMenuBar(), results->GetMenuBar());
    }
}

// Windows closed with their design wait for the event loop to delete them; a change of the
// preferences meanwhile must not reach the design, which is gone.
TEST_F(WalksAcrossWindowsTest, WindowsClosedWithTheirDesignHearNoLaterChangeOfPreferences)
{
    OpenDna(Home(), {"first.gb"});
    OpenDesign().OpenGraphWindow(1);
    ASSERT_EQ(OpenWindowsOf("Graphical Sequence Analysis"), 1u);
    ASSERT_TRUE(app->ClosePrimerDesign());
    PPreferences edited = *PPreferences::GetCurrent();
    edited.defaultPrimerLength = 22;
    constexpr long kChangePreferences = 140;
    app->GetSequenceDocument()->GetPreferencesController().DoChange(kChangePreferences, &edited);
    WindowProbe::Settle();
    EXPECT_EQ(PPreferences::GetCurrent()->defaultPrimerLength, 22);
    EXPECT_EQ(OpenWindowsOf("Graphical Sequence Analysis"), 0u);
}

// Two sequences open, a design on the first with a hairpin report, a graph, the multiplex
// window, the primer database holding two primers not yet committed, and an order form of
// them whose address changed.
class DesignWindowsWalkTest : public WalksAcrossWindowsTest {
protected:
    void SetUp() override
    {
        WalksAcrossWindowsTest::SetUp();
        OpenDna(Home(), {"first.gb", "second.gb"});
        ASSERT_EQ(Doc().GetCurrentName(), "FIRST");
        design = &OpenDesign();
        PWR_CMenuBar& menus = *dynamic_cast<PWR_CWindow&>(*design->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow))
                                   .GetMenuBar();
        for (long item : {CommandIds::kSenseHairpinItem, CommandIds::kTmGraphItem, CommandIds::kMultiplexItem,
                          CommandIds::kSaveToDatabaseItem})
            ASSERT_TRUE(menus.Choose(item)) << item;
        PPrimerDatabaseWindow& database = *design->GetPrimerDatabase()->GetWindow();
        ClickRows(*database.GetPairGrid());
        database.DoMenuCommand(CommandIds::kExportSelectedItem);
        ClickRows(*database.GetPrimerGrid());
        database.DoMenuCommand(CommandIds::kNewOrderFormItem);
        form = design->GetOrderForm();
        ASSERT_NE(form, nullptr);
        POrderFormFile::Texts texts = form->GetWindow()->GetTexts();
        texts[POrderFormFile::kShippingAddress] = "Lab 4";
        form->GetWindow()->SetTexts(texts);
        form->SetSave(true);
        WindowProbe::Settle();
        for (const char* title : kBuiltOnTheFirst)
            ASSERT_EQ(OpenWindowsOf(title), 1u) << title;
    }

    template <class Grid>
    static void ClickRows(Grid& grid)
    {
        for (int row : {1, 2}) {
            const PWR_CRect cell = grid.GetCellGlobalRect(row, 0);
            grid.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, row == 2);
        }
    }

    std::size_t StoredPrimers() const
    {
        return PPrimerDatabaseTable::Read(Home("data/PRIMERDB.TBL")).databases.at(0).GetCount();
    }

    std::vector<std::string> PromptTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& prompt : responder.GetPrompts())
            texts.push_back(prompt.text);
        return texts;
    }

    // Everything built on the sequence is gone after the question, the form saved and the primers stored.
    void ExpectEverythingSavedAndClosed(const char* question)
    {
        EXPECT_EQ(PromptTexts(), (std::vector<std::string>{question, POrderFormDocument::kSavePrompt,
                                                           kDatabaseQuestion}));
        EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
        for (const char* title : kBuiltOnTheFirst)
            EXPECT_EQ(OpenWindowsOf(title), 0u) << title;
        EXPECT_TRUE(fs::exists(Home("order.ord")));
        EXPECT_EQ(StoredPrimers(), 2u);
    }

    void AnswerEverythingWithSave()
    {
        responder.AnswerPrompt("Ok");
        responder.AnswerPrompt("Save");
        responder.AnswerFile(Home("order.ord"));
        responder.AnswerPrompt("Save");
    }

    PPrimerDesignDocument* design = nullptr;
    POrderFormDocument* form = nullptr;
};

TEST_F(DesignWindowsWalkTest, AnotherSequenceChosenAsksFirstAndClosesEverythingBuiltOnTheFirst)
{
    responder.AnswerPrompt("Cancel");
    ChooseSequence("SECOND");
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{kChangeQuestion});
    EXPECT_EQ(Doc().GetCurrentName(), "FIRST") << "Cancel keeps the sequence";
    EXPECT_EQ(ChosenInList(), "FIRST");
    EXPECT_NE(app->GetPrimerDesignDocument(), nullptr);

    responder.Reset();
    AnswerEverythingWithSave();
    ChooseSequence("SECOND");
    EXPECT_EQ(Doc().GetCurrentName(), "SECOND");
    ExpectEverythingSavedAndClosed(kChangeQuestion);
}

TEST_F(DesignWindowsWalkTest, InsertSequenceAsksFirstAndClosesEverythingBuiltOnTheFirst)
{
    AnswerEverythingWithSave();
    ChooseFiles(Home(), {"third.gb"});
    ASSERT_TRUE(Window().GetMenuBar()->Choose(CommandIds::kInsertSequenceItem));
    WindowProbe::Settle();
    EXPECT_EQ(Doc().GetCurrentName(), "THIRD");
    ExpectEverythingSavedAndClosed(kOpenQuestion);
}

// The file dialog closed without a file: the sequence stays, and the form and the database the
// user answered for count as unsaved again, the form without the file chosen for it.
TEST_F(DesignWindowsWalkTest, InsertSequenceWithoutAFileMarksTheFormAndTheDatabaseUnsavedAgain)
{
    AnswerEverythingWithSave();
    ChooseFiles(Home(), {});
    ASSERT_TRUE(Window().GetMenuBar()->Choose(CommandIds::kInsertSequenceItem));
    WindowProbe::Settle();
    EXPECT_EQ(PromptTexts(), (std::vector<std::string>{kOpenQuestion, POrderFormDocument::kSavePrompt,
                                                       kDatabaseQuestion}));
    EXPECT_EQ(Doc().GetCurrentName(), "FIRST");
    EXPECT_EQ(app->GetPrimerDesignDocument(), design);
    EXPECT_TRUE(form->NeedsSaving());
    EXPECT_FALSE(form->GetOpenedFile().has_value());
    EXPECT_TRUE(design->GetPrimerDatabase()->GetDoc().NeedsSaving());
    EXPECT_FALSE(fs::exists(Home("order.ord")));
}

// The form cannot be written: everything built on the first sequence stays open, and so the
// first sequence stays the only one besides the second, in the store as in the list.
TEST_F(DesignWindowsWalkTest, InsertSequenceWhoseFormCannotBeSavedLeavesStoreAndListAsTheyWere)
{
    responder.AnswerPrompt("Ok");
    responder.AnswerPrompt("Save");
    responder.AnswerFile(Home("missing-folder/order.ord"));
    responder.AnswerPrompt("Save");
    responder.AnswerPrompt("OK");
    ChooseFiles(Home(), {"third.gb"});
    ASSERT_TRUE(Window().GetMenuBar()->Choose(CommandIds::kInsertSequenceItem));
    WindowProbe::Settle();
    ASSERT_EQ(PromptTexts().size(), 4u);
    EXPECT_EQ(PromptTexts()[3], "The Synthesis Order Form was not saved. Unable to write file " +
                                    Home("missing-folder/order.ord") + ": open its folder: No such file or directory");
    std::vector<std::string> names;
    for (const auto& record : Doc().GetSequenceList())
        names.push_back(record->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"FIRST", "SECOND"}));
    std::vector<std::string> entries;
    for (int i = 0; i < Window().GetSequenceList()->GetCount(); ++i)
        entries.push_back(Window().GetSequenceList()->GetItem(i));
    EXPECT_EQ(entries, names);
    EXPECT_EQ(ChosenInList(), "FIRST");
    EXPECT_EQ(Doc().GetCurrentName(), "FIRST");
    EXPECT_EQ(app->GetPrimerDesignDocument(), design);
    EXPECT_TRUE(form->NeedsSaving());
    EXPECT_EQ(OpenWindowsOf("Synthesis Order Form"), 1u);
}

TEST_F(DesignWindowsWalkTest, QuitAsksAboutTheFormAndTheDatabaseAndEndsCleanly)
{
    struct Case {
        const char* answer;
        bool quits;
        bool formWritten;
        std::size_t primersStored;
    };
    const Case cases[] = {{"Save", true, true, 2}, {"Discard", true, false, 0}, {"Cancel", false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TearDown();
        SetUp();
        const std::string answer = c.answer;
        responder.AnswerPrompt(answer);
        if (answer == "Save")
            responder.AnswerFile(Home("order.ord"));
        if (answer != "Cancel")
            responder.AnswerPrompt(answer);
        EXPECT_EQ(Quit(), c.quits);
        const std::vector<std::string> asked =
            answer == "Cancel" ? std::vector<std::string>{POrderFormDocument::kSavePrompt}
                               : std::vector<std::string>{POrderFormDocument::kSavePrompt, kDatabaseQuestion};
        EXPECT_EQ(PromptTexts(), asked);
        EXPECT_EQ(fs::exists(Home("order.ord")), c.formWritten);
        EXPECT_EQ(StoredPrimers(), c.primersStored);
        if (!c.quits) {
            EXPECT_NE(form->GetWindow(), nullptr) << "Cancel keeps everything open";
            EXPECT_EQ(OpenWindowsOf("Primer Database"), 1u);
        }
    }
}

// The sequence window closed with no edits: everything built on its sequence asks first and
// closes with it; Cancel keeps the window and all of it.
TEST_F(DesignWindowsWalkTest, ClosingTheSequenceWindowClosesEverythingBuiltOnItsSequence)
{
    responder.AnswerPrompt("Cancel");
    Window().Close();
    WindowProbe::Settle();
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{kCloseWindowQuestion});
    ASSERT_NE(Doc().GetWindow(), nullptr) << "Cancel keeps the sequence window";
    EXPECT_EQ(app->GetPrimerDesignDocument(), design);
    for (const char* title : kBuiltOnTheFirst)
        EXPECT_EQ(OpenWindowsOf(title), 1u) << title;

    responder.Reset();
    AnswerEverythingWithSave();
    Window().Close();
    WindowProbe::Settle();
    EXPECT_EQ(Doc().GetWindow(), nullptr);
    ExpectEverythingSavedAndClosed(kCloseWindowQuestion);
}

// The one file chosen is gone before it is read: nothing comes in, so everything built on the
// first sequence stays open, and what the user answered for counts as unsaved again.
TEST_F(DesignWindowsWalkTest, InsertSequenceOfAFileThatCannotBeReadKeepsEverythingBuiltOnTheFirst)
{
    AnswerEverythingWithSave();
    responder.AnswerPrompt("OK");
    responder.DriveModal([this](PWR_CWindow& dialogWindow) {
        auto& dialog = dynamic_cast<PSelectFilesDialog&>(dialogWindow);
        dialog.ChangeFolder(Home());
        PWR_NListBox& files = *dialog.GetFileList();
        for (int i = 0; i < files.GetCount(); ++i) {
            if (files.GetItem(i) == "third.gb")
                files.SelectItem(i);
        }
        dialog.DoCommand(CommandIds::kAddFilesCommand);
        fs::remove(Home("third.gb"));
        dialog.DoCommand(CommandIds::kOkCommand);
    });
    ASSERT_TRUE(Window().GetMenuBar()->Choose(CommandIds::kInsertSequenceItem));
    WindowProbe::Settle();
    EXPECT_EQ(PromptTexts(), (std::vector<std::string>{kOpenQuestion, POrderFormDocument::kSavePrompt,
                                                       kDatabaseQuestion, "Unable to open file " + Home("third.gb") + ". It does not exist."}));
    EXPECT_EQ(Doc().GetCurrentName(), "FIRST");
    EXPECT_EQ(app->GetPrimerDesignDocument(), design);
    for (const char* title : kBuiltOnTheFirst)
        EXPECT_EQ(OpenWindowsOf(title), 1u) << title;
    EXPECT_TRUE(form->NeedsSaving());
    EXPECT_FALSE(fs::exists(Home("order.ord")));
    EXPECT_TRUE(design->GetPrimerDatabase()->GetDoc().NeedsSaving());
    EXPECT_EQ(StoredPrimers(), 0u);
}

// As the class library deletes the documents left at the end: the design goes with every
// window of its own, of its primer database and of its order form, and asks nothing.
TEST_F(DesignWindowsWalkTest, ADesignDeletedWithItsWindowsOpenLeavesNoWindowBehind)
{
    const std::vector<PWR_CWindow*> before = PWR_CGlobalClassLib::GetDesktop()->GetWindows();
    delete design;
    WindowProbe::Settle();
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
    std::vector<std::string> left;
    for (const PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows()) {
        if (!window->IsClosed() && window != app->GetTaskWindow() && window != &Window())
            left.push_back(window->GetTitle());
    }
    EXPECT_EQ(left, std::vector<std::string>{});
    EXPECT_GT(before.size(), 2u + std::size(kBuiltOnTheFirst)) << "the walk opened the design's windows";
    EXPECT_TRUE(responder.GetPrompts().empty());
}

// The program must end without asking: the changed form and the primers not yet saved are
// kept, and the next start puts them back when the user says Recover.
TEST_F(DesignWindowsWalkTest, UnsavedFormAndDatabaseAreKeptAndRecoveredAtTheNextStart)
{
    app->WriteRecoveryCopies();
    const std::string kept = Home("data/recovery/");
    const POrderFormFile::Loaded keptForm = POrderFormFile::Read(kept + "order-form.ord");
    ASSERT_TRUE(keptForm.texts.has_value()) << keptForm.error;
    EXPECT_EQ((*keptForm.texts)[POrderFormFile::kShippingAddress], "Lab 4");
    const PPrimerDatabaseTable::Loaded keptTable = PPrimerDatabaseTable::Read(kept + "PRIMERDB.TBL");
    ASSERT_EQ(keptTable.databases.size(), 1u);
    EXPECT_EQ(keptTable.databases[0].GetName(), "MyPrimers");
    EXPECT_EQ(keptTable.databases[0].GetCount(), 2u);
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(kept + "order-form.ord").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // The next start: nothing was saved in between.
    EndProgram();
    EXPECT_EQ(StoredPrimers(), 0u);
    app = std::make_unique<PMainApp>();
    app->SetSplashMilliseconds(0);
    app->OpenTaskWindow(CommandIds::kMainMenuBar, "Vantiro", "Vantiro");
    responder.AnswerPrompt("Recover");
    responder.AnswerPrompt("Replace");
    responder.AnswerPrompt("OK");
    StartProgram();
    EXPECT_EQ(PromptTexts(), (std::vector<std::string>{PRecoveryCopies::kOffer, PRecoveryCopies::kReplaceDatabases,
                                                       "The recovered work is in:\n" + Home("data/PRIMERDB.TBL") + "\n" +
                                                           Home("order-form.ord")}));
    EXPECT_EQ(StoredPrimers(), 2u);
    const POrderFormFile::Loaded recovered = POrderFormFile::Read(Home("order-form.ord"));
    ASSERT_TRUE(recovered.texts.has_value());
    EXPECT_EQ((*recovered.texts)[POrderFormFile::kShippingAddress], "Lab 4");
    EXPECT_TRUE(fs::is_empty(kept));
}

// Kept again, the form and the primers take the places of the copies kept before: one copy of
// each, the form's last one.
TEST_F(DesignWindowsWalkTest, KeptAgainTheFormAndDatabaseReplaceTheirEarlierCopies)
{
    app->WriteRecoveryCopies();
    app->WriteRecoveryCopies();
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Home("data/recovery")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"PRIMERDB.TBL", "order-form-2.ord"}));
    const POrderFormFile::Loaded keptForm = POrderFormFile::Read(Home("data/recovery/order-form-2.ord"));
    ASSERT_TRUE(keptForm.texts.has_value()) << keptForm.error;
    EXPECT_EQ((*keptForm.texts)[POrderFormFile::kShippingAddress], "Lab 4");
    EXPECT_EQ(PPrimerDatabaseTable::Read(Home("data/recovery/PRIMERDB.TBL")).databases.size(), 1u);
}

// The saved primer databases are replaced only when the user says so; kept, the recovered ones
// stay in the recovery folder for the next start.
TEST_F(DesignWindowsWalkTest, RecoveredDatabasesReplaceTheSavedOnesOnlyWhenTheUserSaysSo)
{
    app->WriteRecoveryCopies();
    EndProgram();
    const std::string savedTable = ReadWhole(Home("data/PRIMERDB.TBL"));
    app = std::make_unique<PMainApp>();
    app->SetSplashMilliseconds(0);
    app->OpenTaskWindow(CommandIds::kMainMenuBar, "Vantiro", "Vantiro");
    responder.AnswerPrompt("Recover");
    responder.AnswerPrompt("Keep Saved");
    responder.AnswerPrompt("OK");
    StartProgram();
    EXPECT_EQ(PromptTexts(), (std::vector<std::string>{PRecoveryCopies::kOffer, PRecoveryCopies::kReplaceDatabases,
                                                       "The recovered work is in:\n" + Home("order-form.ord") +
                                                           "\n" + Home("data/recovery/PRIMERDB.TBL")}));
    EXPECT_EQ(StoredPrimers(), 0u);
    EXPECT_EQ(ReadWhole(Home("data/PRIMERDB.TBL")), savedTable);
    const PPrimerDatabaseTable::Loaded kept = PPrimerDatabaseTable::Read(Home("data/recovery/PRIMERDB.TBL"));
    ASSERT_EQ(kept.databases.size(), 1u);
    EXPECT_EQ(kept.databases[0].GetCount(), 2u);
}

// Discard drops the copies; nothing of them reaches the table or the home folder.
TEST_F(DesignWindowsWalkTest, DiscardAtTheNextStartDropsTheCopies)
{
    app->WriteRecoveryCopies();
    EndProgram();
    app = std::make_unique<PMainApp>();
    app->SetSplashMilliseconds(0);
    app->OpenTaskWindow(CommandIds::kMainMenuBar, "Vantiro", "Vantiro");
    responder.AnswerPrompt("Discard");
    StartProgram();
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{PRecoveryCopies::kOffer});
    EXPECT_EQ(StoredPrimers(), 0u);
    EXPECT_FALSE(fs::exists(Home("order-form.ord")));
    EXPECT_TRUE(fs::is_empty(Home("data/recovery")));
}

} // namespace
