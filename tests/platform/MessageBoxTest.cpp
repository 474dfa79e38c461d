// Message boxes as the user meets them: a name too long for a box shows its two ends, and every
// box opens in front of the program's window, also when no window is active.
#include "GuiTest.h"

#include "platform/os/OsLeftSockets.h"
#include "platform/toolkit/XvtMessageText.h"
#include "platform/toolkit/XvtQt.h"
#include "support/TemporaryFolder.h"
#include "platform/toolkit/XvtResponder.h"
#include "platform/toolkit/xvt_dm.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Times(std::size_t count, const std::string& piece)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(MessageTextTest, LongNamesAndLongTextsShowTheirTwoEnds)
{
    const std::string head = Times(56, "a");
    const std::string tail = Times(56, "z");
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        // A name of 120 characters still fits; one more shows 56 at each end.
        {"Unable to open file " + Times(120, "n") + " now", "Unable to open file " + Times(120, "n") + " now"},
        {"Unable to open file " + head + "mm" + Times(7, "m") + tail + " now",
         "Unable to open file " + head + "\u2026" + tail + " now"},
        // Characters, not bytes: 121 two-byte letters are one too many, and none is cut apart.
        {"x " + Times(120, "\u00e9"), "x " + Times(120, "\u00e9")},
        {"x " + Times(121, "\u00e9"), "x " + Times(56, "\u00e9") + "\u2026" + Times(56, "\u00e9")},
        // White space of any kind parts names.
        {Times(100, "b") + "\n" + Times(100, "c") + "\t" + Times(100, "d"),
         Times(100, "b") + "\n" + Times(100, "c") + "\t" + Times(100, "d")},
        // A text of 2000 characters shows whole; of 2001, 960 at each end.
        {Times(400, "word "), Times(400, "word ")},
        {Times(400, "word ") + "!", Times(192, "word ") + " \u2026 " + "ord " + Times(191, "word ") + "!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XvtMessageText::Shown(c.text), c.shown) << c.text.substr(0, 60);
}

// The real box, with no test responder.
class MessageBoxTest : public GuiTest {
protected:
    void SetUp() override { XvtResponder::Install(nullptr); }
    void TearDown() override
    {
        XvtResponder::Install(&responder);
        GuiTest::TearDown();
    }
};

TEST_F(MessageBoxTest, AQuestionComesInFrontOfTheMainWindowWhenNoWindowIsActive)
{
    QMainWindow main;
    main.show();
    QApplication::processEvents();
    // A window that had the activation went: nothing is active now.
    {
        QWidget gone;
        gone.show();
        gone.activateWindow();
        QApplication::processEvents();
    }
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    QWidget* parent = nullptr;
    bool active = false;
    std::string text;
    // The activation comes as an event of its own: the box is looked at once it came, or after
    // many turns of its loop.
    std::function<void(int)> answer = [&](int turnsLeft) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (QApplication::activeWindow() != box && turnsLeft > 0) {
            QTimer::singleShot(10, [&answer, turnsLeft] { answer(turnsLeft - 1); });
            return;
        }
        parent = box->parentWidget();
        active = box->isVisible() && QApplication::activeWindow() == box;
        text = box->text().toStdString();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == "Cancel")
                button->click();
        }
    };
    QTimer::singleShot(0, [&answer] { answer(200); });
    const std::string name = "/" + Times(300, "p") + ".gb";
    EXPECT_EQ(xvt_dm_post_ask("Ok", "Cancel", nullptr, "Close %s?", name.c_str()), RESP_2);
    EXPECT_EQ(parent, &main);
    EXPECT_TRUE(active);
    EXPECT_EQ(text, "Close /" + Times(55, "p") + "\u2026" + Times(52, "p") + ".gb?");
}

// With nothing active, a box belongs to the main window only: another window left open
// (the main window gone first) does not take it.
TEST_F(MessageBoxTest, WithNoMainWindowABoxBelongsToNoOtherWindow)
{
    QWidget palette;
    palette.show();
    QApplication::processEvents();
    // As when the user has gone to another program.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(XvtDialogParent(), nullptr);

    QMainWindow main;
    main.show();
    QApplication::processEvents();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(XvtDialogParent(), &main);
}

// A fatal end takes the sockets the program listened at along, as its orderly end does.
TEST(FatalExitTest, AFatalEndRemovesTheSocketsKept)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("kept.socket");
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    struct stat status {};
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    const pid_t child = fork();
    if (child == 0) {
        OsLeftSockets::Keep(path, status.st_ino);
        xvt_dm_set_fatal_handler(nullptr);
        TestResponder::Global().AnswerPrompt("OK");
        xvt_dm_post_fatal_exit("The program cannot go on.");
        _exit(3);
    }
    int ended = 0;
    ASSERT_EQ(waitpid(child, &ended, 0), child);
    close(listener);
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == EXIT_FAILURE) << ended;
    EXPECT_FALSE(std::filesystem::exists(path)) << "the socket was left behind";
}

} // namespace
