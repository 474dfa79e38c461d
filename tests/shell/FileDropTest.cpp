/*
 * Tests the ways a user hands files to the program through its windows. The drop tests wrap paths
 * in QMimeData, send it to a window's canvas as a drag and a drop, and then compare the names and
 * kind of the open sequences. The dialog tests register a driver first and then send the menu
 * command that brings up the dialog, so typing, checks and the closing click happen inside the
 * driver. Answers to message boxes are likewise queued before the step that raises them. The last
 * two tests call static functions of the dialog and need no window.
 */
#include "ShellFixture.h"

#include "shell/PSelectFilesDialog.h"
#include "store/PSequenceDoc.h"
#include "support/ButtonImages.h"
#include "support/TemporaryFolder.h"
#include "support/TestResponder.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CWindow.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"
#include "WindowProbe.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Drags the data over the window's drawing area and drops it there, as the window system does;
// true when the window took the drop.
bool DropOn(PWR_CWindow& window, const QMimeData& data)
{
    QWidget* target = window.GetCanvas();
    // Qt passes a drop on to the widget that accepted the drag before it, so the enter event has
    // to go first and at the same point.
    const QPoint middle = target->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // The event starts out ignored, so a window that does nothing with the drag counts as refusing
    // it, and no drop follows.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Callers look at the open sequences as soon as this returns, so the effects of the drop must
    // be in place by then.
    WindowProbe::Settle();
    return drop.isAccepted();
}

// The events hold only a raw pointer to the data. In a call such as DropOn(window, *Files(...))
// the temporary lives until the whole expression ends, which covers both events.
std::unique_ptr<QMimeData> Files(const std::vector<std::string>& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    data->setUrls(urls);
    return data;
}

// Throws instead of returning null, so a test without an editor fails here with a reason. Ask for
// it again after each drop, since a drop can replace the open document.
PWR_CWindow& Editor(PSequenceDoc& doc)
{
    auto* window = dynamic_cast<PTarvelynWindow*>(doc.GetWindow());
    if (window == nullptr)
        throw std::logic_error("no sequence editor");
    return *window;
}

class FileDropTest : public ShellTest {};

TEST_F(FileDropTest, AFileDroppedOnTheMainWindowOrTheEditorOpensAsFileOpenWould)
{
    StartProgram();
    ASSERT_TRUE(DropOn(*app->GetTaskWindow(), *Files({FixtureFile("pvtr12.gb")})));
    EXPECT_EQ(OpenSequenceNames(), (std::vector<std::string>{"PVTR12"}));
    EXPECT_EQ(Doc().GetOriginalKind(), PSequenceDoc::kDNA);

    // The SwissProt fixture's stop sign is no amino acid; the program says so.
    TestResponder::Global().AnswerPrompt("OK");
    // Two proteins in one drop open together. PVTR12 is gone from the list afterwards, so a drop
    // on the editor replaces what was open.
    ASSERT_TRUE(DropOn(Editor(Doc()), *Files({FixtureFile("swissprot.sp"), FixtureFile("pir.pir")})));
    EXPECT_EQ(OpenSequenceNames(), (std::vector<std::string>{"TEST_HUMAN", "PIRTEST"}));
    EXPECT_EQ(Doc().GetOriginalKind(), PSequenceDoc::kProtein);
}

// The DNA file comes first and sets the kind for the whole drop; the protein file is then reported
// in a prompt, not opened.
TEST_F(FileDropTest, DroppedFilesOfAnotherKindAreNamedAndLeftOut)
{
    StartProgram();
    TestResponder::Global().AnswerPrompt("OK");
    ASSERT_TRUE(DropOn(*app->GetTaskWindow(), *Files({FixtureFile("pvtr12.gb"), FixtureFile("swissprot.sp")})));
    EXPECT_EQ(OpenSequenceNames(), (std::vector<std::string>{"PVTR12"}));
    const auto& prompts = TestResponder::Global().GetPrompts();
    // Calling back() on an empty list is undefined, so the test has to stop here if no prompt
    // came.
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back().text, "Not opened with the others:\n" + FixtureFile("swissprot.sp"));
}

TEST_F(FileDropTest, ADragWithoutFilesIsRefused)
{
    StartProgram();
    QMimeData text;
    text.setText("ACGT");
    EXPECT_FALSE(DropOn(*app->GetTaskWindow(), text));
    QMimeData web;
    // The address ends in .gb like a sequence file, but it is not a local file, and that alone
    // must get it refused.
    web.setUrls({QUrl("https://example.org/a.gb")});
    EXPECT_FALSE(DropOn(*app->GetTaskWindow(), web));
    EXPECT_TRUE(OpenSequenceNames().empty());
}

class PathFieldTest : public ShellTest {
protected:
    // Opens File > Open > DNA Sequence and lets the driver work the dialog.
    void WorkOpenDialog(std::function<void(PSelectFilesDialog&)> driver)
    {
        // The driver is copied into the handler. The reference cast throws std::bad_cast if some
        // other window comes up instead of the file dialog.
        TestResponder::Global().DriveModal([driver](PWR_CWindow& window) {
            driver(dynamic_cast<PSelectFilesDialog&>(window));
        });
        app->DoMenuCommand(CommandIds::kOpenDnaItem);
    }
    static void TypePath(PSelectFilesDialog& dialog, const std::string& text)
    {
        WindowProbe::Type(*dialog.GetPathField(), text);
        WindowProbe::PressKey(*dialog.GetPathField(), "Return");
    }
    TemporaryFolder files;
};

TEST_F(PathFieldTest, ATypedFolderIsShownAndATypedFileIsChosen)
{
    StartProgram();
    // The space inside the folder's name must survive, while the spaces typed around the path
    // below are dropped along with the trailing slash.
    fs::create_directories(files.Folder() / "run 7");
    TemporaryFolder::WriteAll(files.PathOf("run 7/a.gb"), TemporaryFolder::ReadAll(FixtureFile("pvtr12.gb")));
    TemporaryFolder::WriteAll(files.PathOf("run 7/b.seq"), TemporaryFolder::ReadAll(FixtureFile("genbank.seq")));
    WorkOpenDialog([this](PSelectFilesDialog& dialog) {
        TypePath(dialog, "  " + files.PathOf("run 7") + "/ ");
        EXPECT_EQ(dialog.GetCurrentFolder(), files.PathOf("run 7"));
        EXPECT_EQ(dialog.GetFileList()->GetCount(), 2);
        // The field is emptied once the folder is shown, so the next path is typed into a blank
        // field.
        EXPECT_EQ(dialog.GetPathField()->GetText(), "");
        EXPECT_FALSE(dialog.IsClosed());
        TypePath(dialog, files.PathOf("run 7/b.seq"));
        EXPECT_EQ(dialog.GetChosenPaths(), (std::vector<std::string>{files.PathOf("run 7/b.seq")}));
        // Return on a file's path only chooses it; the OK click is what opens it. Only b.seq
        // opens, though a.gb lies beside it.
        WindowProbe::ClickImage(dialog, kOkImage);
    });
    EXPECT_EQ(OpenSequenceNames(), (std::vector<std::string>{"pTEST1"}));
}

TEST_F(PathFieldTest, APathThatNamesNothingIsReportedAndTheDialogStays)
{
    StartProgram();
    WorkOpenDialog([this](PSelectFilesDialog& dialog) {
        const std::string before = dialog.GetCurrentFolder();
        TestResponder::Global().AnswerPrompt("OK");
        TypePath(dialog, files.PathOf("nothing-here"));
        ASSERT_FALSE(TestResponder::Global().GetPrompts().empty());
        EXPECT_EQ(TestResponder::Global().GetPrompts().back().text,
                  "There is no file or folder " + files.PathOf("nothing-here") + ".");
        EXPECT_EQ(dialog.GetCurrentFolder(), before);
        EXPECT_FALSE(dialog.IsClosed());
        // The failed path leaves the dialog open, so the driver has to close it itself, and
        // nothing may be opened by that.
        WindowProbe::ClickImage(dialog, kCancelImage);
    });
    EXPECT_TRUE(OpenSequenceNames().empty());
}

TEST(TypedPathTest, TheTildeStandsForTheHomeFolder)
{
    // The home folder is passed in, so the results do not depend on the machine. A trailing slash
    // is cut except where it is the whole path, and blanks alone give an empty path.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"~", "/home/u"},
        {"~/Documents/a.gb", "/home/u/Documents/a.gb"},
        {" /data/runs/ ", "/data/runs"},
        {"/", "/"},
        // Another user's home is not looked up.
        {"~other/a.gb", "~other/a.gb"},
        {"   ", ""},
    };
    for (const auto& [typed, expanded] : cases)
        EXPECT_EQ(PSelectFilesDialog::ExpandTypedPath(typed, "/home/u"), expanded) << typed;
}

TEST(PlacesTest, ListsTheUsualPlacesInTheDrivesStead)
{
    const TemporaryFolder home;
    fs::create_directories(home.Folder() / "Documents");
    // Copied into a string at once, because setenv may invalidate the pointer that getenv
    // returned.
    const std::string kept = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("HOME", home.Folder().c_str(), 1);
    const std::vector<std::string> places = PSelectFilesDialog::Volumes();
    // HOME is put back before the first assertion, since a failing ASSERT leaves the test at once
    // and later tests would see the temporary home.
    setenv("HOME", kept.c_str(), 1);
    // Guards the three lookups below; further places may follow them.
    ASSERT_GE(places.size(), 3u);
    // No Desktop folder here, so none is offered.
    EXPECT_EQ(places[0], home.Folder().string());
    EXPECT_EQ(places[1], (home.Folder() / "Documents").string());
    EXPECT_EQ(places[2], "/");
}

} // namespace
