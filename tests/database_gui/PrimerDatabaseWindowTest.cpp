#include "DatabaseFixture.h"

#include "support/InjectedWriteFailure.h"

#include "common/CommandIds.h"
#include "database_gui/PDatabaseListWindow.h"
#include "database_gui/PPrimerDatabaseGrid.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_CStatusBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CToolBar.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/toolkit/xvt_cb.h"
#include "widgets/PMarkGrid.h"

#include <algorithm>
#include <cerrno>

namespace {

using namespace CommandIds;

std::vector<std::string> Names(const std::vector<PDatabasePrimer>& databases)
{
    std::vector<std::string> names;
    for (const PDatabasePrimer& database : databases)
        names.push_back(database.GetName());
    return names;
}

std::vector<std::string> PromptTexts(const TestResponder& responder)
{
    std::vector<std::string> texts;
    for (const XvtPrompt& prompt : responder.GetPrompts())
        texts.push_back(prompt.text);
    return texts;
}

class PrimerDatabaseWindowTest : public DatabaseFixture {};

} // namespace

TEST_F(PrimerDatabaseWindowTest, OpensOnTheFirstDatabaseWithNothingClipped)
{
    Open({Database("Cloning", {{"Fwd", kFwd}, {nullptr, kRev}}), Database("qPCR", {})});
    EXPECT_EQ(window->GetTitle(), "Primer Database");
    EXPECT_EQ(window->GetNameField()->GetText(), "Cloning");
    EXPECT_EQ(window->GetPrimerGrid()->GetRowCount(), 2);
    EXPECT_EQ(WindowProbe::ClippedTexts(*window), std::vector<std::string>{});
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(kSaveItem));
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kImportPrimerItem));
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kOpenOrderFormItem));
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kNewOrderFormItem));
    auto buttons = WindowProbe::FindAll<PWR_CMenuButton>(*window->GetToolBar());
    ASSERT_FALSE(buttons.empty());
    buttons.front()->PointerEntered();
    EXPECT_EQ(window->GetStatus()->GetFieldText(PPrimerDatabaseWindow::kHintField), "Print Primer Database");
    buttons.front()->PointerLeft();
    EXPECT_EQ(window->GetStatus()->GetFieldText(PPrimerDatabaseWindow::kHintField), "");
}

TEST_F(PrimerDatabaseWindowTest, AddedPrimerIsSavedAndReadBack)
{
    Open({Database("Cloning", {})});
    EnterPrimer(kAddPrimerItem, "Fwd1", "11", kFwd);
    ASSERT_EQ(Doc().GetCurrentDatabase().GetCount(), 1u);
    EXPECT_EQ(window->GetPrimerGrid()->GetRowCount(), 1);
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kSaveItem));
    EXPECT_EQ(Table()[0].GetCount(), 0u) << "nothing is written before Save";
    window->DoMenuCommand(kSaveItem);
    const std::vector<PDatabasePrimer> table = Table();
    ASSERT_EQ(table[0].GetCount(), 1u);
    EXPECT_EQ(table[0].At(0).GetName()->str(), "Fwd1");
    EXPECT_EQ(table[0].At(0).GetPosition(), 10);
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(kSaveItem));
}

TEST_F(PrimerDatabaseWindowTest, EditReplacesTheSelectedPrimer)
{
    Open({Database("Cloning", {{"Fwd", kFwd}, {"Rev", kRev}})});
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(kEditPrimerItem);
    EXPECT_EQ(PromptTexts(responder), std::vector<std::string>{"Please select a single primer for editing."});
    ClickRow(1);
    EnterPrimer(kEditPrimerItem, "Rev2", "40", kRev, true);
    const PDatabasePrimer& database = Doc().GetCurrentDatabase();
    ASSERT_EQ(database.GetCount(), 2u);
    EXPECT_EQ(database.At(1).GetName()->str(), "Rev2");
    EXPECT_EQ(database.At(1).GetStrand(), 0);
    EXPECT_EQ(database.At(1).GetPosition(), 40 - 16);
    EXPECT_FALSE(Doc().IsSaved());
}

// Renamed, a primer keeps its row under the user, selected, so that the next Edit opens the row
// the user sees; the next added primer sorts the list again, and Save stores it sorted.
TEST_F(PrimerDatabaseWindowTest, ARenamedPrimerKeepsItsRowUntilTheNextSort)
{
    Open({Database("Cloning", {{"A", kFwd}, {"B", kRev}, {"C", kThird}})});
    const auto names = [this] {
        std::vector<std::string> shown;
        for (const PCPrimer& primer : Doc().GetCurrentDatabase().GetPrimers())
            shown.push_back(primer.GetName()->str());
        return shown;
    };
    ClickRow(0);
    EnterPrimer(kEditPrimerItem, "Z", "1", kFwd);
    EXPECT_EQ(names(), (std::vector<std::string>{"Z", "B", "C"}));
    EXPECT_EQ(window->GetPrimerGrid()->GetSelectedRows(), std::vector<long>{0});
    responder.DriveModal([](PWR_CWindow& dialog) {
        EXPECT_EQ(WindowProbe::FindAll<PWR_NLineText>(dialog).at(0)->GetText(), "Z");
        WindowProbe::ClickImage(dialog, 901);
    });
    window->DoMenuCommand(kEditPrimerItem);
    EXPECT_EQ(window->GetPrimerGrid()->GetSelectedRows(), std::vector<long>{0}) << "Cancel keeps it selected";
    ClickRow(1);
    responder.DriveModal([](PWR_CWindow& dialog) {
        EXPECT_EQ(WindowProbe::FindAll<PWR_NLineText>(dialog).at(0)->GetText(), "B") << "the row under the user";
        WindowProbe::ClickImage(dialog, 901);
    });
    window->DoMenuCommand(kEditPrimerItem);

    EnterPrimer(kAddPrimerItem, "D", "5", "CCCCAAAATTTTGGGGA");
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "C", "D", "Z"}));
    window->DoMenuCommand(kSaveItem);
    const std::vector<PDatabasePrimer> table = Table();
    std::vector<std::string> stored;
    for (const PCPrimer& primer : table[0].GetPrimers())
        stored.push_back(primer.GetName()->str());
    EXPECT_EQ(stored, (std::vector<std::string>{"B", "C", "D", "Z"}));
}

TEST_F(PrimerDatabaseWindowTest, DeleteAsksForEachPrimerUntilYesToAll)
{
    Open({Database("Cloning", {{"A", kFwd}, {nullptr, kRev}, {"C", kThird}})});
    ClickRow(0);
    ClickRow(1, true);
    ClickRow(2, true);
    responder.AnswerPrompt("Yes");
    responder.AnswerPrompt("Cancel");
    window->DoMenuCommand(kDeletePrimerItem);
    EXPECT_EQ(Doc().GetCurrentDatabase().GetCount(), 3u) << "Cancel removes none";

    ClickRow(0);
    ClickRow(1, true);
    ClickRow(2, true);
    responder.Reset();
    responder.AnswerPrompt("Yes");
    responder.AnswerPrompt("Yes to all");
    window->DoMenuCommand(kDeletePrimerItem);
    EXPECT_EQ(Doc().GetCurrentDatabase().GetCount(), 0u);
    ASSERT_EQ(responder.GetPrompts().size(), 2u) << "no third question";
    // The unnamed primer sorts first and is asked about with a blank for its name.
    EXPECT_EQ(responder.GetPrompts()[0].text, "Are you sure you want to delete the primer   of Cloning?");
    EXPECT_EQ(window->GetPrimerGrid()->GetRowCount(), 0);
}

TEST_F(PrimerDatabaseWindowTest, EmptyDatabaseRefusesPrimerCommands)
{
    Open({Database("Empty", {})});
    for (long command : {kPrintItem, kEditPrimerItem, kDeletePrimerItem, kCopyPrimersItem}) {
        responder.AnswerPrompt("OK");
        window->DoMenuCommand(command);
    }
    EXPECT_EQ(PromptTexts(responder), std::vector<std::string>(4, "There are no primers in the database."));
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(kImportPrimerItem));
}

TEST_F(PrimerDatabaseWindowTest, CopyPutsEachSelectedPrimerOnALine)
{
    Open({Database("Cloning", {{"A", kFwd}, {"B", kRev}})});
    ClickRow(1);
    ClickRow(0, true);
    window->DoMenuCommand(kCopyPrimersItem);
    EXPECT_EQ(xvt_cb_get_text().value_or(""),
              std::string("5'  ") + kRev + "  3'\r\n" + "5'  " + kFwd + "  3'\r\n");
}

TEST_F(PrimerDatabaseWindowTest, NewDatabaseIsDiscardedOrSavedAtThePrompt)
{
    Open({Database("Cloning", {{"A", kFwd}})});
    window->DoMenuCommand(kAddDatabaseItem);
    EXPECT_EQ(window->GetNameField()->GetText(), "<new:0>");
    EnterPrimer(kAddPrimerItem, "", "1", kRev);
    responder.AnswerPrompt("Discard");
    window->DoMenuCommand(kAddDatabaseItem);
    EXPECT_EQ(PromptTexts(responder),
              std::vector<std::string>{"<new:0> database has been modified. Save it to Primer Database?"});
    EXPECT_EQ(Names(Table()), std::vector<std::string>{"Cloning"}) << "the discarded one is gone";
    EXPECT_EQ(window->GetNameField()->GetText(), "<new:0>") << "the next new database takes the free name";

    EnterPrimer(kAddPrimerItem, "", "1", kRev);
    responder.AnswerPrompt("Save");
    window->DoMenuCommand(kAddDatabaseItem);
    const std::vector<PDatabasePrimer> table = Table();
    EXPECT_EQ(Names(table), (std::vector<std::string>{"Cloning", "<new:0>"}));
    EXPECT_EQ(window->GetNameField()->GetText(), "<new:1>");
    EXPECT_EQ(table[1].GetCount(), 1u);
}

TEST_F(PrimerDatabaseWindowTest, DiscardOnACommittedDatabaseShowsItUnedited)
{
    Open({Database("Cloning", {{"A", kFwd}}), Database("qPCR", {})});
    EnterPrimer(kAddPrimerItem, "B", "1", kRev);
    window->DoMenuCommand(kDatabaseListCommand);
    ASSERT_NE(window->GetDatabaseList(), nullptr);
    responder.AnswerPrompt("Discard");
    WindowProbe::ClickItem(*window->GetDatabaseList()->GetList(), 0);
    EXPECT_EQ(window->GetDatabaseList(), nullptr) << "choosing the shown database only closes the list";
    window->DoMenuCommand(kDatabaseListCommand);
    WindowProbe::ClickItem(*window->GetDatabaseList()->GetList(), 1);
    EXPECT_EQ(window->GetNameField()->GetText(), "qPCR");
    window->DoMenuCommand(kDatabaseListCommand);
    WindowProbe::ClickItem(*window->GetDatabaseList()->GetList(), 0);
    EXPECT_EQ(Doc().GetCurrentDatabase().GetCount(), 1u) << "the discarded primer is gone";
    EXPECT_EQ(Table()[0].GetCount(), 1u);
}

TEST_F(PrimerDatabaseWindowTest, DeleteDatabaseRemovesTheShownOneWhateverTheNameField)
{
    Open({Database("First", {}), Database("Second", {}), Database("Third", {})});
    window->DoMenuCommand(kDatabaseListCommand);
    WindowProbe::ClickItem(*window->GetDatabaseList()->GetList(), 2);
    window->GetNameField()->SetText("First");
    responder.AnswerPrompt("Delete");
    window->DoMenuCommand(kDeleteDatabaseItem);
    EXPECT_EQ(PromptTexts(responder), std::vector<std::string>{"Are you sure you want to delete database Third?"});
    EXPECT_EQ(Names(Table()), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(window->GetNameField()->GetText(), "Second");

    responder.AnswerPrompt("Cancel");
    window->DoMenuCommand(kDeleteDatabaseItem);
    EXPECT_EQ(Names(Table()), (std::vector<std::string>{"First", "Second"}));
}

// Twenty characters stand; the twenty-first is refused with a note that gives the limit.
TEST_F(PrimerDatabaseWindowTest, TheNameFieldSaysWhenItIsFull)
{
    Open({Database("First", {})});
    PWR_NLineText& name = *window->GetNameField();
    WindowProbe::ClearField(name);
    WindowProbe::Type(name, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_TRUE(responder.GetPrompts().empty());
    responder.AnswerPrompt("OK");
    WindowProbe::Type(name, "TU");
    EXPECT_EQ(name.GetText(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(PromptTexts(responder), std::vector<std::string>{"A database name can have at most 20 characters."});
}

TEST_F(PrimerDatabaseWindowTest, RenamingInTheFieldWarnsAboutATakenName)
{
    Open({Database("First", {}), Database("Second", {})});
    window->GetNameField()->SetText("Second");
    responder.AnswerPrompt("OK");
    window->DoCommand(kNameFieldLeaveCommand);
    EXPECT_EQ(PromptTexts(responder), std::vector<std::string>{"Database Second already exists."});
    EXPECT_EQ(window->GetNameField()->GetText(), "First");
    window->GetNameField()->SetText("Cloning");
    window->DoCommand(kNameFieldLeaveCommand);
    EXPECT_EQ(Names(Table()), (std::vector<std::string>{"Cloning", "Second"}));
}

TEST_F(PrimerDatabaseWindowTest, OpeningAgainBringsTheSameWindowOnTheSameDatabase)
{
    Open({Database("First", {}), Database("Second", {{"A", kFwd}})});
    window->DoMenuCommand(kDatabaseListCommand);
    WindowProbe::ClickItem(*window->GetDatabaseList()->GetList(), 1);
    window->DoMenuCommand(kDatabaseListCommand);
    ASSERT_TRUE(document->DoOpen());
    EXPECT_EQ(document->GetWindow(), window);
    EXPECT_EQ(window->GetDatabaseList(), nullptr) << "the open list closes";
    EXPECT_EQ(window->GetNameField()->GetText(), "Second");
    EXPECT_EQ(Doc().GetCurrentDatabaseIndex(), 1);
}

TEST_F(PrimerDatabaseWindowTest, DocumentTakesItsOpenWindowWithIt)
{
    Open({Database("First", {})});
    EnterPrimer(kAddPrimerItem, "Fwd1", "1", kFwd);
    ASSERT_EQ(PWR_CGlobalClassLib::GetDesktop()->FindWindow("Primer Database"), window);
    document.reset();
    EXPECT_TRUE(responder.GetPrompts().empty()) << "nothing is asked of a window that goes with its document";
    const auto& windows = PWR_CGlobalClassLib::GetDesktop()->GetWindows();
    EXPECT_EQ(std::find(windows.begin(), windows.end(), window), windows.end());
    EXPECT_EQ(PWR_CGlobalClassLib::GetDesktop()->FindWindow("Primer Database"), nullptr);
    window = nullptr;
}

TEST_F(PrimerDatabaseWindowTest, NameFieldTakesNoBlanksAndNoClipboardKeys)
{
    Open({Database("First", {})});
    PWR_NLineText& field = *window->GetNameField();
    WindowProbe::ClearField(field);
    WindowProbe::Type(field, "My Primers");
    EXPECT_EQ(field.GetText(), "MyPrimers");
    ASSERT_TRUE(xvt_cb_put_text("pasted"));
    field.SetKeyFocus();
    WindowProbe::PressKey(field, "Ctrl+V");
    EXPECT_EQ(field.GetText(), "MyPrimers");
}

TEST_F(PrimerDatabaseWindowTest, FailedSaveTellsTheUserAndKeepsTheWorkUnsaved)
{
    Open({Database("Cloning", {})});
    EnterPrimer(kAddPrimerItem, "Fwd1", "1", kFwd);
    {
        const InjectedWriteFailure full(ENOSPC);
        responder.AnswerPrompt("OK");
        window->DoMenuCommand(kSaveItem);
    }
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text.rfind("The primer databases could not be saved to " + path, 0), 0u);
    EXPECT_TRUE(Doc().NeedsSaving());
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kSaveItem));
    EXPECT_EQ(Table()[0].GetCount(), 0u);
    responder.AnswerPrompt("Cancel");
    window->Close();
    EXPECT_FALSE(window->IsClosed()) << "Cancel keeps the window and its primer";
    window->DoMenuCommand(kSaveItem);
    EXPECT_EQ(Table()[0].GetCount(), 1u);
}

TEST_F(PrimerDatabaseWindowTest, CurrentPairIsExportedAndImported)
{
    host.pair = {PCPrimer(nullptr, kFwd, 5, 1, 1, 0), PCPrimer(nullptr, "AAAACCCCGGGGTTTTA", 200, 0, 1, 0)};
    Open({Database("Cloning", {})});
    PMarkGrid& pairGrid = *window->GetPairGrid();
    ASSERT_EQ(pairGrid.GetNumRows(), 3);
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(kExportSelectedItem));
    const PWR_CRect second = pairGrid.GetCellGlobalRect(2, 0);
    pairGrid.MouseDown(PWR_CPoint(second.left + 3, second.top + 3), MOUSE_LEFT, false, false);
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kExportSelectedItem));
    window->DoMenuCommand(kExportSelectedItem);
    ASSERT_EQ(Doc().GetCurrentDatabase().GetCount(), 1u);
    EXPECT_EQ(Doc().GetCurrentDatabase().At(0).GetStrand(), 0);
    EXPECT_FALSE(Doc().IsSaved());

    responder.AnswerPrompt("OK");
    window->DoMenuCommand(kExportSelectedItem);
    EXPECT_EQ(PromptTexts(responder), std::vector<std::string>{"Primer 3'-AAAACCCCGGGGTTTTA-5' is already in the database."});

    ClickRow(0);
    window->DoMenuCommand(kImportPrimerItem);
    ASSERT_EQ(host.taken.size(), 1u);
    EXPECT_EQ(host.taken[0].GetPosition(), 200);

    host.pair.clear();
    window->UpdateMenus();
    EXPECT_EQ(pairGrid.GetNumRows(), 1);
    EXPECT_EQ(WindowProbe::FindAll<PWR_CText>(pairGrid).size(), 3u) << "only the headings are left";
}
