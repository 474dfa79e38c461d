#include "PDesignDocumentFixture.h"

#include "common/CommandIds.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database/PPrimerDatabaseTable.h"
#include "database_gui/PPrimerDatabaseWindow.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NLineText.h"
#include "primer/PCPrimer.h"
#include "primer_gui/PDependentWindow.h"
#include "primer_gui/POpticalActivityWindow.h"
#include "primer/PPair.h"
#include "widgets/PMarkGrid.h"

#include <algorithm>
#include <memory>

namespace {

bool OnDesktop(const PWR_CWindow* window)
{
    const auto& windows = PWR_CGlobalClassLib::GetDesktop()->GetWindows();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

TEST_F(DesignDocumentTest, ARecordedWindowEmptiesItsRecordWhenItCloses)
{
    PDependentWindow* window = OpenDependentWindow("Hairpin Report (Sense Primer)");
    document->SetReportWindow(PReportOwner::kSenseHairpinReport, window);
    EXPECT_EQ(document->GetDoc().GetWindow(PPrimerDesignDoc::kSenseHairpinWindow), window);
    EXPECT_TRUE(document->IsWindowOpen(window));

    // Closed by the user: the record lets go at once, though the window goes only later.
    window->Close();
    EXPECT_FALSE(document->IsWindowOpen(window));
    EXPECT_EQ(document->GetDoc().GetWindow(PPrimerDesignDoc::kSenseHairpinWindow), nullptr);
    document->GetDoc().CloseSenseReports();
    WindowProbe::Settle();
    EXPECT_EQ(document->GetDoc().GetWindow(PPrimerDesignDoc::kSenseHairpinWindow), nullptr);
}

TEST_F(DesignDocumentTest, ACloserClosesTheOpenReportsOfItsStrandOnly)
{
    PDependentWindow* sense = OpenDependentWindow("Dimer Report (Sense Primer)");
    PDependentWindow* antisense = OpenDependentWindow("Dimer Report (Anti-sense Primer)");
    document->SetReportWindow(PReportOwner::kSenseDimerReport, sense);
    document->SetReportWindow(PReportOwner::kAntisenseDimerReport, antisense);

    document->GetDoc().CloseSenseReports();
    EXPECT_EQ(document->GetReportWindow(PReportOwner::kSenseDimerReport), nullptr);
    EXPECT_FALSE(OnDesktop(sense));
    EXPECT_EQ(document->GetReportWindow(PReportOwner::kAntisenseDimerReport), antisense);
    EXPECT_TRUE(document->IsWindowOpen(antisense));
}

TEST_F(DesignDocumentTest, ClosingTheDocumentTakesItsWindowsWithIt)
{
    PDependentWindow* open = OpenDependentWindow("Cross Dimer Report");
    document->SetReportWindow(PReportOwner::kCrossDimerReport, open);
    // Closed by the user and not yet gone when the document goes: it must leave the record alone.
    PDependentWindow* closing = OpenDependentWindow("Hairpin Report (Anti-sense Primer)");
    document->SetReportWindow(PReportOwner::kAntisenseHairpinReport, closing);
    closing->Close();

    EXPECT_TRUE(document->CloseDocuments(true));
    EXPECT_TRUE(document->CloseDocuments(false));
    EXPECT_FALSE(OnDesktop(open));
    EXPECT_EQ(document->GetNumWindows(), 0);
    EXPECT_FALSE(document->CloseDocuments(true));
    const PWR_CDocument* gone = document;
    delete document;
    document = nullptr;
    WindowProbe::Settle();
    const auto& documents = app->GetDocuments();
    EXPECT_EQ(std::find(documents.begin(), documents.end(), gone), documents.end());
}

TEST(DependentWindowTest, AWindowThatOutlivesItsRecordKeeperLeavesTheRecordAlone)
{
    int forgotten = 0;
    auto keeper = std::make_shared<const int>(0);
    auto* window = new PDependentWindow(nullptr, PWR_CRect(0, 0, 100, 100), "kept", WSF_NO_MENUBAR, W_DOC);
    window->SetRecordKeeper(keeper, [&forgotten](PDependentWindow*) { ++forgotten; });
    auto* outliving = new PDependentWindow(nullptr, PWR_CRect(0, 0, 100, 100), "outliving", WSF_NO_MENUBAR, W_DOC);
    outliving->SetRecordKeeper(keeper, [&forgotten](PDependentWindow*) { forgotten += 10; });

    delete window;
    EXPECT_EQ(forgotten, 1);
    keeper.reset();
    delete outliving;
    EXPECT_EQ(forgotten, 1);
}

TEST_F(DesignDocumentTest, OpenAndSaveFollowTheDocumentBodiesOfTheProgram)
{
    EXPECT_FALSE(document->DoOpen());
    EXPECT_TRUE(document->GetFileSpec().name.empty());
    EXPECT_FALSE(document->GetFileSpec().dir.path.empty());

    // Unnamed: the save box asks first; cancelled, the mark stays.
    document->SetSave(true);
    responder.AnswerFile(std::nullopt);
    EXPECT_FALSE(document->DoSave());
    EXPECT_TRUE(document->NeedsSaving());

    FILE_SPEC named = document->GetFileSpec();
    named.name = "design";
    document->SetFileSpec(named);
    EXPECT_TRUE(document->DoSave());
    EXPECT_FALSE(document->NeedsSaving());
}

TEST_F(DesignDocumentTest, OpticalActivityShowsTheCurrentPairsFigures)
{
    const PPair& pair = *document->GetCurrentPair();
    std::vector<std::string> texts;
    for (int opened = 0; opened < 2; ++opened) {
        responder.DriveModal([&texts](PWR_CWindow& window) {
            EXPECT_EQ(window.GetTitle(), "Activity");
            for (PWR_CText* text : WindowProbe::FindAll<PWR_CText>(window))
                texts.push_back(text->GetText());
            WindowProbe::ClickImage(window, 900);
        });
        document->DoMenuCommand(CommandIds::kOpticalActivityItem);
    }
    const auto shown = [&texts](float value) {
        return std::count(texts.begin(), texts.end(), POpticalActivityWindow::Figure(value));
    };
    // Not recorded: every command opens another window.
    EXPECT_GE(shown(pair.GetSense()->GetMolecularWeight()), 2);
    EXPECT_GE(shown(pair.GetAntisense()->GetMolecularWeight()), 2);
    EXPECT_GE(shown(pair.GetAntisense()->GetNmolesPerOD()), 2);
}

TEST_F(DesignDocumentTest, TheDesignMenuBarOffersOnlyCommandsWhoseWindowsExist)
{
    PDependentWindow* window = OpenDependentWindow("Hairpin Report (Sense Primer)");
    app->RefreshMenus();
    PWR_CMenuBar& bar = *window->GetMenuBar();
    EXPECT_EQ(bar.GetResourceId(), 500);
    for (long working : {510L, 511L, 521L, 522L, 523L, 537L, 538L, 539L, 541L, 542L, 543L, 711L, 753L, 752L, 754L,
                         2041L, 2042L, 32009L, 140L})
        EXPECT_TRUE(bar.IsEnabled(working)) << working;
    EXPECT_EQ(bar.GetCaption(535), "Cross");
    EXPECT_EQ(bar.GetCaption(539), "Hybridization Time");
}

}  // namespace

TEST_F(DesignDocumentTest, SaveToDatabaseKeepsTheCurrentPairAndClosingAsksAboutIt)
{
    document->DoMenuCommand(CommandIds::kSaveToDatabaseItem);
    ASSERT_NE(document->GetPrimerDatabase(), nullptr);
    PPrimerDatabaseWindow* window = document->GetPrimerDatabase()->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetNameField()->GetText(), "MyPrimers") << "a missing table gives the starter database";
    EXPECT_TRUE(document->CloseDocuments(true));

    PMarkGrid& pairGrid = *window->GetPairGrid();
    ASSERT_EQ(pairGrid.GetNumRows(), 3) << "the design's sense and anti-sense primer";
    for (int row : {1, 2}) {
        const PWR_CRect cell = pairGrid.GetCellGlobalRect(row, 0);
        pairGrid.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, row == 2);
    }
    window->DoMenuCommand(CommandIds::kExportSelectedItem);
    ASSERT_EQ(window->GetDoc().GetCurrentDatabase().GetCount(), 2u);

    responder.AnswerPrompt("Save");
    ASSERT_TRUE(document->CloseDocuments(false));
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "MyPrimers database has been modified. Save it to Primer Database?");
    const PPrimerDatabaseTable::Loaded table = PPrimerDatabaseTable::Read(Home("data/PRIMERDB.TBL"));
    ASSERT_EQ(table.databases.size(), 1u);
    EXPECT_EQ(table.databases[0].GetCount(), 2u);
}
