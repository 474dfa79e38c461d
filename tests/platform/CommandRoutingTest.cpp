#include "GuiTest.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CDocument.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_CMenuItem.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <string>
#include <vector>

namespace {

using Trail = std::vector<std::string>;

class RecordingApp : public PWR_CApplication {
public:
    explicit RecordingApp(Trail& trail) : trail(trail) {}
    void DoCommand(long command, void* data) override
    {
        trail.push_back("app command " + std::to_string(command));
        PWR_CApplication::DoCommand(command, data);
    }
    void DoMenuCommand(long item, bool shift, bool control) override
    {
        trail.push_back("app menu " + std::to_string(item));
        PWR_CApplication::DoMenuCommand(item, shift, control);
    }

private:
    Trail& trail;
};

class RecordingDoc : public PWR_CDocument {
public:
    RecordingDoc(PWR_CApplication* app, Trail& trail) : PWR_CDocument(app, PWR_CGlobalClassLib::GetId()), trail(trail) {}
    void DoCommand(long command, void* data) override
    {
        trail.push_back("doc command " + std::to_string(command));
        PWR_CDocument::DoCommand(command, data);
    }
    void DoMenuCommand(long item, bool shift, bool control) override
    {
        trail.push_back("doc menu " + std::to_string(item));
        PWR_CDocument::DoMenuCommand(item, shift, control);
    }

private:
    Trail& trail;
};

// Takes command 600 and menu item 140 itself; passes everything else on.
class RecordingWindow : public PWR_PCWindow {
public:
    RecordingWindow(PWR_CDocument* doc, Trail& trail)
        : PWR_PCWindow(doc, PWR_CRect(10, 10, 310, 210), "Recorder", WSF_SIZE, W_DOC, 9001), trail(trail)
    {
    }
    void DoCommand(long command, void* data) override
    {
        trail.push_back("window command " + std::to_string(command));
        if (command != 600)
            PWR_PCWindow::DoCommand(command, data);
    }
    void DoMenuCommand(long item, bool shift, bool control) override
    {
        trail.push_back("window menu " + std::to_string(item));
        if (item != 140)
            PWR_PCWindow::DoMenuCommand(item, shift, control);
    }

private:
    Trail& trail;
};

class CommandRoutingTest : public GuiTest {
protected:
    void SetUp() override
    {
        app.OpenTaskWindow(9001, "Vantiro", "Vantiro");
        doc = new RecordingDoc(&app, trail);
        app.AddDocument(doc);
        window = new RecordingWindow(doc, trail);
    }

    Trail trail;
    RecordingApp app{trail};
    RecordingDoc* doc = nullptr;
    RecordingWindow* window = nullptr;
};

TEST_F(CommandRoutingTest, ControlCommandGoesFromWindowToDocumentToApplication)
{
    auto* button = new PWR_CButton(window, PWR_CRect(5, 5, 80, 30), "Go", 501);
    WindowProbe::Click(*button);
    EXPECT_EQ(trail, (Trail{"window command 501", "doc command 501", "app command 501"}));
}

TEST_F(CommandRoutingTest, CommandTakenByTheWindowGoesNoFurther)
{
    auto* button = new PWR_CButton(window, PWR_CRect(5, 5, 80, 30), "Go", 600);
    WindowProbe::Click(*button);
    EXPECT_EQ(trail, (Trail{"window command 600"}));
}

TEST_F(CommandRoutingTest, NullCommandIsDropped)
{
    auto* button = new PWR_CButton(window, PWR_CRect(5, 5, 80, 30), "Go", NULLcmd);
    WindowProbe::Click(*button);
    window->PWR_CView::DoCommand(NULLcmd, nullptr);
    EXPECT_TRUE(trail.empty());
}

TEST_F(CommandRoutingTest, MenuCommandGoesFromWindowToDocumentToApplication)
{
    ASSERT_TRUE(window->GetMenuBar()->Choose(105));
    EXPECT_EQ(trail, (Trail{"window menu 105", "doc menu 105", "app menu 105"}));
}

TEST_F(CommandRoutingTest, DisabledMenuItemCannotBeChosen)
{
    window->GetMenuBar()->SetEnabled(105, false);
    EXPECT_FALSE(window->GetMenuBar()->Choose(105));
    EXPECT_TRUE(trail.empty());
}

TEST_F(CommandRoutingTest, DisabledItemsStandOutFromTheLightGreyGround)
{
    const QPalette palette = QApplication::palette();
    const int ground = palette.color(QPalette::Window).lightness();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        EXPECT_GT(ground - palette.color(QPalette::Disabled, role).lightness(), 40) << role;
}

TEST_F(CommandRoutingTest, MenuButtonActsAsItsMenuItemAndFollowsItsState)
{
    auto* button = new PWR_CMenuButton(window, PWR_CPoint(5, 5), 140, 2010);
    button->SetEnterCommand(326);
    button->SetLeaveCommand(327);
    button->PointerEntered();
    button->Press();
    button->PointerLeft();
    EXPECT_EQ(trail, (Trail{"window command 326", "doc command 326", "app command 326", "window menu 140",
                            "window command 327", "doc command 327", "app command 327"}));
    window->GetMenuBar()->SetEnabled(140, false);
    window->UpdateMenus();
    EXPECT_FALSE(button->IsActive());
    window->GetMenuBar()->SetEnabled(140, true);
    window->GetMenuBar()->SetChecked(140, true);
    button->SyncWithMenu();
    EXPECT_TRUE(button->IsActive());
    EXPECT_TRUE(button->IsChecked());
}

TEST_F(CommandRoutingTest, SubmenusBuiltAtRunTimeReplaceTheirItems)
{
    PWR_CMenuBar* bar = window->GetMenuBar();
    bar->ReplaceSubmenu(PWR_CMenuItem::Submenu(565, "&Window", {PWR_CMenuItem::Command(566, "&1 Tarvelyn"),
                                                               PWR_CMenuItem::Command(567, "&2 Preferences")}));
    EXPECT_EQ(bar->GetCaption(567), "2 Preferences");
    bar->ReplaceSubmenu(PWR_CMenuItem::Submenu(565, "&Window", {PWR_CMenuItem::Command(566, "&1 Tarvelyn")}));
    EXPECT_FALSE(bar->HasItem(567));
    ASSERT_TRUE(bar->Choose(566));
    bar->AppendItem(M_FILE, PWR_CMenuItem::Command(331, "&1 /data/a.seq"));
    ASSERT_TRUE(bar->Choose(331));
    bar->RemoveItem(331);
    EXPECT_FALSE(bar->HasItem(331));
    EXPECT_EQ(trail, (Trail{"window menu 566", "doc menu 566", "app menu 566", "window menu 331", "doc menu 331",
                            "app menu 331"}));
}

// An item becomes a submenu in its own place, and the submenu can become another one.
TEST_F(CommandRoutingTest, AnItemIsReplacedInItsPlace)
{
    PWR_CMenuBar* bar = window->GetMenuBar();
    const auto titles = [bar] {
        std::vector<std::string> texts;
        for (QAction* action : bar->GetMenus().front()->actions())
            texts.push_back(action->text().toStdString());
        return texts;
    };
    const std::vector<std::string> before = titles();
    bar->ReplaceItem(140, PWR_CMenuItem::Submenu(140, "&Rows", {PWR_CMenuItem::Command(2021, "first", true),
                                                                PWR_CMenuItem::Command(2022, "second", true)}));
    std::vector<std::string> expected = before;
    expected[2] = "&Rows";
    EXPECT_EQ(titles(), expected);
    bar->SetChecked(2022, true);
    EXPECT_TRUE(bar->IsChecked(2022));
    ASSERT_TRUE(bar->Choose(2022));
    bar->ReplaceItem(140, PWR_CMenuItem::Submenu(140, "&Rows", {PWR_CMenuItem::Command(2021, "first", true)}));
    EXPECT_FALSE(bar->HasItem(2022));
    EXPECT_EQ(titles(), expected);
    bar->SetEnabled(140, false);
    EXPECT_FALSE(bar->IsEnabled(140));
    bar->ReplaceItem(140, PWR_CMenuItem::Command(140, "&Preferences"));
    EXPECT_FALSE(bar->HasItem(2021));
    EXPECT_EQ(titles(), before);
    bar->ReplaceItem(9999, PWR_CMenuItem::Command(9999, "none"));
    EXPECT_EQ(titles(), before);
    EXPECT_EQ(trail, (Trail{"window menu 2022", "doc menu 2022", "app menu 2022"}));
}

TEST_F(CommandRoutingTest, FrontDocumentWindowShowsItsMenuBarInTheTaskWindow)
{
    QMenuBar* shown = app.GetTaskWindow()->GetMainWindow()->menuBar();
    window->BringToFront();
    EXPECT_EQ(app.GetTaskWindow()->GetShownMenuBar(), window->GetMenuBar());
    EXPECT_EQ(shown->actions().size(), static_cast<qsizetype>(window->GetMenuBar()->GetMenus().size()));
    window->Close();
    EXPECT_EQ(app.GetTaskWindow()->GetShownMenuBar(), app.GetTaskWindow()->GetMenuBar());
}

TEST_F(CommandRoutingTest, DesktopListsWindowsInOrderAndForgetsClosedOnes)
{
    auto* second = new RecordingWindow(doc, trail);
    PWR_CDesktop* desktop = PWR_CGlobalClassLib::GetDesktop();
    const auto& windows = desktop->GetWindows();
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0], app.GetTaskWindow());
    EXPECT_EQ(windows[1], window);
    EXPECT_EQ(windows[2], second);
    desktop->SetFrontWindow(window);
    EXPECT_EQ(desktop->GetFrontWindow(), window);
    window->Close();
    EXPECT_EQ(desktop->GetNumWindows(), 2);
    EXPECT_EQ(doc->GetNumWindows(), 1);
    EXPECT_NE(desktop->GetFrontWindow(), window);
}

// A window that closes in front hands the front to the window it was opened from, not to the
// one the user looked at last nor to one the window system picks: its frame is the active one
// in the workspace and its menu bar shows.
TEST_F(CommandRoutingTest, ClosingTheFrontWindowBringsTheWindowItWasOpenedFromForward)
{
    PWR_CDesktop* desktop = PWR_CGlobalClassLib::GetDesktop();
    QMdiArea* workspace = app.GetTaskWindow()->GetMdiArea();
    window->BringToFront();
    auto* results = new RecordingWindow(doc, trail);
    auto* report = new RecordingWindow(doc, trail);
    ASSERT_EQ(desktop->GetOpener(results), window);
    ASSERT_EQ(desktop->GetOpener(report), results);
    window->BringToFront();
    report->BringToFront();
    report->Close();
    EXPECT_EQ(desktop->GetFrontWindow(), results);
    EXPECT_EQ(static_cast<QWidget*>(workspace->activeSubWindow()), results->GetFrameWidget());
    EXPECT_EQ(app.GetTaskWindow()->GetShownMenuBar(), results->GetMenuBar());
}

// The windows a closed window opened trace back to the window it came from; a hidden window
// is passed over.
TEST_F(CommandRoutingTest, AWindowWhoseOpenerIsGoneOrHiddenHandsTheFrontToTheOpenersOpener)
{
    PWR_CDesktop* desktop = PWR_CGlobalClassLib::GetDesktop();
    QMdiArea* workspace = app.GetTaskWindow()->GetMdiArea();
    window->BringToFront();
    auto* middle = new RecordingWindow(doc, trail);
    auto* last = new RecordingWindow(doc, trail);
    middle->Close();
    EXPECT_EQ(desktop->GetOpener(last), window);
    last->Close();
    EXPECT_EQ(desktop->GetFrontWindow(), window);
    EXPECT_EQ(static_cast<QWidget*>(workspace->activeSubWindow()), window->GetFrameWidget());

    auto* hidden = new RecordingWindow(doc, trail);
    auto* opened = new RecordingWindow(doc, trail);
    hidden->Hide();
    opened->Close();
    EXPECT_EQ(desktop->GetFrontWindow(), window);
    EXPECT_EQ(static_cast<QWidget*>(workspace->activeSubWindow()), window->GetFrameWidget());
}

TEST_F(CommandRoutingTest, WindowsShowTheProgramsOwnIcon)
{
    const QImage drawn = QImage(":/res/icon/vantiro.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(drawn.isNull());
    auto* dialog = new PWR_PCWindow(nullptr, PWR_CRect(0, 0, 100, 100), "Dialog", WSF_NONE, W_MODAL);
    const std::vector<PWR_CWindow*> windows = {app.GetTaskWindow(), window, dialog};
    for (PWR_CWindow* shown : windows) {
        const QImage icon =
            shown->GetFrameWidget()->windowIcon().pixmap(drawn.size()).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(icon, drawn) << shown->GetTitle();
    }
    delete dialog;
}

TEST_F(CommandRoutingTest, WindowsStayInsideTheScreenAndTheWorkspace)
{
    app.GetTaskWindow()->ShowFillingScreen();
    WindowProbe::Settle();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(app.GetTaskWindow()->GetFrameWidget()->frameGeometry()));
    const QRect workspace = app.GetTaskWindow()->GetMdiArea()->viewport()->rect();
    const PWR_CRect beyond(static_cast<UNITS>(workspace.right() - 50), static_cast<UNITS>(workspace.bottom() - 50),
                           static_cast<UNITS>(workspace.right() + 150), static_cast<UNITS>(workspace.bottom() + 100));
    auto* late = new RecordingWindow(doc, trail);
    late->Size(beyond);
    EXPECT_TRUE(workspace.contains(late->GetFrameWidget()->geometry())) << "document window";
    late->FillWorkspace();
    EXPECT_EQ(late->GetFrameWidget()->geometry(), workspace);
    auto* dialog = new PWR_PCWindow(nullptr, PWR_CRect(-80, available.bottom() - 20, 120, available.bottom() + 80),
                                    "Dialog", WSF_NONE, W_MODAL);
    EXPECT_TRUE(available.contains(dialog->GetFrameWidget()->frameGeometry())) << "dialog";
    delete dialog;
}

TEST_F(CommandRoutingTest, ClosingTheApplicationAsksTheDocumentsFirst)
{
    class StubbornWindow : public RecordingWindow {
    public:
        using RecordingWindow::RecordingWindow;
        void Close() override {}
    };
    new StubbornWindow(doc, trail);
    EXPECT_FALSE(app.DoClose());
    EXPECT_FALSE(app.IsTerminating());
}

TEST(ApplicationLoopTest, GoRunsStartUpTheLoopAndShutDownThenDisposesOfTheDocuments)
{
    class ShortLivedApp : public PWR_CApplication {
    public:
        void StartUp() override
        {
            trail.push_back("start-up");
            auto* doc = new PWR_CDocument(this, PWR_CGlobalClassLib::GetId());
            AddDocument(doc);
            new PWR_PCWindow(doc, PWR_CRect(0, 0, 100, 100), "Doc", WSF_SIZE, W_DOC, 9001);
            QTimer::singleShot(0, [this] { GetTaskWindow()->GetMenuBar()->Choose(M_FILE_QUIT); });
        }
        void ShutDown() override { trail.push_back("shut-down " + std::to_string(GetDocuments().size())); }
        Trail trail;
    } app;
    char name[] = "vantiro";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(app.Go(1, argv, 9001, 0, "Vantiro", "Vantiro", "Vantiro"), 0);
    EXPECT_EQ(app.trail, (Trail{"start-up", "shut-down 1"}));
    EXPECT_TRUE(app.GetDocuments().empty());
    EXPECT_EQ(app.GetTaskWindow(), nullptr);
}

} // namespace

namespace {

TEST_F(CommandRoutingTest, ADocumentWindowWidensToShowItsWholeTitle)
{
    const std::string title = "False Priming Sites Report (Anti-sense Primer)";
    auto* narrow = new PWR_PCWindow(doc, PWR_CRect(10, 10, 160, 110), title, WSF_SIZE | WSF_CLOSE, W_DOC, 9001);
    narrow->Show();
    QFont font = QApplication::font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(QString::fromStdString(title)) + 2 * (24 + 3 * 24);
    ASSERT_LT(narrow->GetFrameWidget()->width(), needed);
    narrow->WidenToTitle();
    EXPECT_GE(narrow->GetFrameWidget()->width(), needed);
}

} // namespace
