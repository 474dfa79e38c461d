#include "ShellFixture.h"

#include <filesystem>

#include "store/PPreferences.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceWindow.h"
#include "shell/PSplashWindow.h"
#include "shell/PStringHelpers.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "widgets/PCGlobalUser.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

class StartUpTest : public ShellTest {
protected:
    // The table went while the program ran: shut-down says so, and the sequence document still
    // writes the session's settings back.
    void ExpectShutDownReportsTheTable()
    {
        responder.AnswerPrompt("OK");
        EndProgram();
        EXPECT_TRUE(responder.GetFatalMessages().empty());
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Error);
        EXPECT_EQ(responder.GetPrompts()[0].text,
                  "Some of the required files have been missing or corrupted. Please reinstall the application.");
        EXPECT_EQ(StoredProcessId(), 0u);
    }
};

TEST_F(StartUpTest, StartUpStoresOurIdAndANormalEndStoresZero)
{
    StartProgram();
    EXPECT_TRUE(app->MayRun());
    EXPECT_EQ(StoredProcessId(), static_cast<unsigned>(getpid()));
    ASSERT_NE(app->GetSequenceDocument(), nullptr);
    EXPECT_EQ(PCGlobalUser::Current().GetHomeFolder(), Home());
    // The documents write the preferences back after shut-down; the id stays 0.
    EndProgram();
    EXPECT_EQ(StoredProcessId(), 0u);
}

bool SplashIsOpen()
{
    for (PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows()) {
        if (dynamic_cast<PSplashWindow*>(window) != nullptr && !window->IsClosed())
            return true;
    }
    return false;
}

TEST_F(StartUpTest, TheSplashWaitsByTheClockWhileEventsRunAndGoesOnceTheDocumentExists)
{
    app->SetSplashMilliseconds(300);
    bool splashDuringWait = false;
    bool documentDuringWait = true;
    QTimer::singleShot(50, [&] {
        splashDuringWait = SplashIsOpen();
        documentDuringWait = app->GetSequenceDocument() != nullptr;
    });
    StartProgram();
    EXPECT_TRUE(splashDuringWait);
    EXPECT_FALSE(documentDuringWait);
    EXPECT_NE(app->GetSequenceDocument(), nullptr);
    EXPECT_FALSE(SplashIsOpen());
}

TEST_F(StartUpTest, TheSplashIsGoneAndTheMenusShowWhatIsAvailable)
{
    StartProgram();
    for (PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
        EXPECT_TRUE(window->GetTitle() != "" || window == app->GetTaskWindow()) << "a splash is left";
    PWR_CMenuBar& bar = MenuBar();
    using namespace CommandIds;
    for (long available : {kNewDnaItem, kNewProteinItem, kOpenDnaItem, kOpenProteinItem, kPreferencesItem,
                           kDegenerateBasesItem, kAboutItem, M_FILE_QUIT, kHelpContentsItem, kHelpSearchItem,
                           kHelpUsingItem, kOpenAlignmentItem})
        EXPECT_TRUE(bar.IsEnabled(available)) << available;
    for (long unavailable : {kTarvelynItem, kPrimerDesignItem, kRestrictionEnzymesItem, kMotifsItem})
        EXPECT_FALSE(bar.IsEnabled(unavailable)) << unavailable;
}

TEST_F(StartUpTest, TheMainWindowShowsOnceStartedAndFitsTheScreensAvailableArea)
{
    QWidget& main = *app->GetTaskWindow()->GetFrameWidget();
    EXPECT_FALSE(main.isVisible()) << "shown before the single-instance check";
    StartProgram();
    EXPECT_TRUE(main.isVisible());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(main.frameGeometry()))
        << main.frameGeometry().width() << " x " << main.frameGeometry().height() << " on " << available.width()
        << " x " << available.height();
    EXPECT_GE(main.frameGeometry().width(), available.width() * 9 / 10);
}

TEST_F(StartUpTest, ATableLostDuringTheSessionIsReportedAsMissingAndTheProgramEnds)
{
    StartProgram();
    std::filesystem::remove(PreferencesPath());
    ExpectShutDownReportsTheTable();
}

TEST_F(StartUpTest, ATableDamagedDuringTheSessionIsReportedAsMissingAndTheProgramEnds)
{
    StartProgram();
    WriteFile("data/PREF.TBL", "not a table");
    ExpectShutDownReportsTheTable();
}

TEST_F(StartUpTest, TheMainMenuOffersPreferencesAndQuitAsTheEditorDoes)
{
    using namespace CommandIds;
    StartProgram();
    EXPECT_EQ(MenuBar().GetText(kPreferencesItem), "&Preferences");
    EXPECT_EQ(MenuBar().GetText(M_FILE_QUIT), "&Quit");
    app->DoMenuCommand(kNewDnaItem);
    PWR_CWindow* editor = dynamic_cast<PWR_CWindow*>(Doc().GetWindow());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetMenuBar()->GetText(kPreferencesItem), "Pre&ferences");
    EXPECT_EQ(editor->GetMenuBar()->GetText(M_FILE_QUIT), "&Quit");
}

TEST(StringHelpers, ReverseAndUpperCaseInPlace)
{
    char abc[] = "abc";
    EXPECT_STREQ(strrev(abc), "cba");
    char empty[] = "";
    EXPECT_STREQ(strrev(empty), "");
    char mixed[] = "az09{Z";
    EXPECT_STREQ(strupr(mixed), "AZ09{Z");
    EXPECT_EQ(strrev(nullptr), nullptr);
    EXPECT_EQ(strupr(nullptr), nullptr);
}

} // namespace
