#include "ProgramRun.h"
#include "ShellFixture.h"

#include "shell/PHandOverAddress.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CWindow.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceWindow.h"
#include "support/ButtonImages.h"
#include "support/TemporaryFolder.h"
#include "platform/os/OsHandOverClient.h"
#include "platform/os/OsHandOverServer.h"
#include "support/TestResponder.h"
#include "WindowProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <thread>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the event loop until the condition holds or the time (ten seconds) has passed.
bool EventsUntil(const std::function<bool()>& condition, int milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

TEST(HandOverAddressTest, OneAddressForEachHomeFolderInAPrivateRuntimeFolder)
{
    const TemporaryFolder runtime;
    chmod(runtime.Folder().c_str(), 0700);
    std::string why;
    const std::string first = PHandOverAddress::For("/home/u/.local/share/vantiro", runtime.Folder().c_str(), why);
    EXPECT_EQ(fs::path(first).parent_path(), runtime.Folder());
    EXPECT_EQ(first, PHandOverAddress::For("/home/u/.local/share/vantiro/", runtime.Folder().c_str(), why));
    EXPECT_NE(first, PHandOverAddress::For("/media/stick/vantiro", runtime.Folder().c_str(), why));

    EXPECT_EQ(PHandOverAddress::For("/h", nullptr, why), "");
    EXPECT_EQ(why, "XDG_RUNTIME_DIR is not set");
    chmod(runtime.Folder().c_str(), 0750);
    EXPECT_EQ(PHandOverAddress::For("/h", runtime.Folder().c_str(), why), "");
    EXPECT_EQ(why, "XDG_RUNTIME_DIR (" + runtime.Folder().string() + ") is not a folder of this user's alone");
}

TEST(HandOverMessageTest, TakesOnlyAMessageThatBeginsWithTheGreeting)
{
    using namespace std::string_literals;
    EXPECT_EQ(OsHandOverServer::PathsOf("vantiro-files-1\n/a b\0\0/c\n d\0"s),
              (std::vector<std::string>{"/a b", "/c\n d"}));
    EXPECT_TRUE(OsHandOverServer::PathsOf("vantiro-files-2\n/a\0"s).empty());
    // A path cut off before its end is not taken.
    EXPECT_EQ(OsHandOverServer::PathsOf("vantiro-files-1\n/a\0/b"s), (std::vector<std::string>{"/a"}));
}

// A path has fewer than PATH_MAX (4096) bytes: a longer name is no file's and is left out.
TEST(HandOverMessageTest, ANameOfPathMaxBytesOrMoreIsLeftOut)
{
    const std::string longest = "/" + std::string(4094, 'a');
    const std::string tooLong = "/" + std::string(4095, 'b');
    const std::string message = std::string(OsHandOverServer::kGreeting) + longest + '\0' + tooLong + '\0' + "/c" + '\0';
    EXPECT_EQ(OsHandOverServer::PathsOf(message), (std::vector<std::string>{longest, "/c"}));
}

class FileHandOverTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        chmod(runtime.Folder().c_str(), 0700);
        std::string why;
        address = PHandOverAddress::For(Home(), runtime.Folder().c_str(), why);
    }

    // A second start of the real program on the same home folder.
    ProgramRun SecondStart(const std::vector<std::string>& files) const
    {
        std::vector<std::string> arguments{"--home", Home()};
        arguments.insert(arguments.end(), files.begin(), files.end());
        return ProgramRun::Of(VANTIRO_PROGRAM, arguments,
                              {"XDG_RUNTIME_DIR=" + runtime.Folder().string(), "QT_QPA_PLATFORM=offscreen"});
    }

    TemporaryFolder runtime;
    std::string address;
};

TEST_F(FileHandOverTest, FilesOfTheCommandLineOpenAtStartAndThoseOfASecondStartInTheRunningProgram)
{
    app->TakeStartFiles({FixtureFile("pvtr12.gb")}, address);
    StartProgram();
    EXPECT_EQ(OpenSequenceNames(), (std::vector<std::string>{"PVTR12"}));
    EXPECT_EQ(Doc().GetOriginalKind(), PSequenceDoc::kDNA);

    // The fixture's stop sign is no amino acid; the program says so.
    TestResponder::Global().AnswerPrompt("OK");
    const ProgramRun second = SecondStart({FixtureFile("swissprot.sp")});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err, "");
    // The close question of the open sequence comes first, as before any File > Open.
    ASSERT_TRUE(EventsUntil([this] { return OpenSequenceNames() == std::vector<std::string>{"TEST_HUMAN"}; }));
    EXPECT_EQ(Doc().GetOriginalKind(), PSequenceDoc::kProtein);
}

// Each file of the command line that cannot be opened is named with the reason; the rest open.
TEST_F(FileHandOverTest, CommandLineFilesThatCannotBeOpenedAreNamedWithTheReason)
{
    std::filesystem::create_directory(Home("folder.gb"));
    app->TakeStartFiles({Home("missing.gb"), Home("folder.gb"), FixtureFile("pvtr12.gb")}, address);
    TestResponder::Global().AnswerPrompt("OK");
    TestResponder::Global().AnswerPrompt("OK");
    StartProgram();
    std::vector<std::string> notes;
    for (const auto& prompt : TestResponder::Global().GetPrompts())
        notes.push_back(prompt.text);
    EXPECT_EQ(notes, (std::vector<std::string>{"Unable to open file " + Home("missing.gb") + ". It does not exist.",
                                               "Unable to open file " + Home("folder.gb") + ". It is a folder."}));
    EXPECT_EQ(OpenSequenceNames(), (std::vector<std::string>{"PVTR12"}));
}

// A name of three megabytes handed over is no path: nothing is said about it, and the next
// hand-over opens as ever.
TEST_F(FileHandOverTest, AHandedOverNameLongerThanAnyPathIsRefused)
{
    app->TakeStartFiles({}, address);
    StartProgram();
    // Sent beside the program's loop, which takes it in pieces.
    std::atomic<bool> sent{false};
    std::thread second([this, &sent] { sent = OsHandOverClient::Send(address, {"/" + std::string(3 << 20, 'n')}); });
    EventsUntil([&sent] { return sent.load(); });
    second.join();
    ASSERT_TRUE(sent);
    ASSERT_TRUE(OsHandOverClient::Send(address, {FixtureFile("pvtr12.gb")}));
    EXPECT_TRUE(EventsUntil([this] { return OpenSequenceNames() == std::vector<std::string>{"PVTR12"}; }));
    EXPECT_TRUE(TestResponder::Global().GetPrompts().empty());
}

// A long path that cannot be opened is named by its beginning and its end: the note stays
// one a box can show.
TEST_F(FileHandOverTest, TheNoteOnALongPathShowsItsTwoEnds)
{
    std::string path = Home("missing");
    while (path.size() < 4000)
        path += "/" + std::string(99, 'd');
    path += "/x.gb";
    app->TakeStartFiles({}, address);
    StartProgram();
    TestResponder::Global().AnswerPrompt("OK");
    ASSERT_TRUE(OsHandOverClient::Send(address, {path}));
    ASSERT_TRUE(EventsUntil([] { return !TestResponder::Global().GetPrompts().empty(); }));
    EXPECT_EQ(TestResponder::Global().GetPrompts().front().text,
              "Unable to open file " + path.substr(0, 56) + "\u2026" + path.substr(path.size() - 55) +
                  ". It does not exist.");
}

// The task window comes forward to take a second start's files, but the editor made for them
// ends in front, with its own menu bar, as if the user had clicked it.
TEST_F(FileHandOverTest, TheEditorOfHandedOverFilesIsTheActiveWindowWithItsOwnMenus)
{
    app->TakeStartFiles({FixtureFile("pvtr12.gb")}, address);
    StartProgram();
    const ProgramRun second = SecondStart({FixtureFile("embl.embl")});
    EXPECT_EQ(second.status, 0) << second.err;
    ASSERT_TRUE(EventsUntil([this] {
        const std::vector<std::string> names = OpenSequenceNames();
        return names.size() == 1 && names.front() != "PVTR12";
    }));
    WindowProbe::Settle();
    auto* editor = dynamic_cast<PWR_CWindow*>(Doc().GetWindow());
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor->GetTitle().find(OpenSequenceNames().front()), std::string::npos) << editor->GetTitle();
    EXPECT_EQ(PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow(), editor);
    ASSERT_NE(editor->GetMenuBar(), nullptr);
    EXPECT_EQ(app->GetTaskWindow()->GetShownMenuBar(), editor->GetMenuBar());
}

TEST_F(FileHandOverTest, FilesGivenWhileADialogIsOpenWaitForItsClose)
{
    app->TakeStartFiles({}, address);
    StartProgram();
    TestResponder::Global().DriveModal([this](PWR_CWindow& window) {
        EXPECT_TRUE(OsHandOverClient::Send(address, {FixtureFile("pvtr12.gb")}));
        // Well past the moment the files came and their first retry.
        EventsUntil([] { return false; }, 1500);
        EXPECT_TRUE(OpenSequenceNames().empty());
        WindowProbe::ClickImage(window, kCancelImage);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    EXPECT_TRUE(EventsUntil([this] { return OpenSequenceNames() == std::vector<std::string>{"PVTR12"}; }));
}

TEST_F(FileHandOverTest, TheRunningProgramIsFoundNoLongerOnceItHasEnded)
{
    app->TakeStartFiles({}, address);
    StartProgram();
    EXPECT_TRUE(OsHandOverClient::Send(address, {}));
    EndProgram();
    EXPECT_FALSE(OsHandOverClient::Send(address, {FixtureFile("pvtr12.gb")}));
    EXPECT_FALSE(fs::exists(address));
}

// While the note on a handed-over file that cannot be opened (a pipe, a missing path, a folder)
// is open, a second hand-over arrives: it waits for the note to close, then opens.
class HandOverDuringNoteTest : public FileHandOverTest, public testing::WithParamInterface<std::string> {};

TEST_P(HandOverDuringNoteTest, FilesHandedOverWhileANoteIsOpenWaitForItsClose)
{
    const std::string unopenable = Home(GetParam());
    if (GetParam() == "pipe.gb") {
        ASSERT_EQ(mkfifo(unopenable.c_str(), 0600), 0);
    }
    if (GetParam() == "folder.gb")
        fs::create_directory(unopenable);
    app->TakeStartFiles({}, address);
    StartProgram();
    bool handedOver = false;
    TestResponder::Global().AnswerPromptAfter(
        [this, &handedOver] {
            handedOver = OsHandOverClient::Send(address, {FixtureFile("pvtr12.gb")});
            // Well past the moment the files came and their first retry.
            EventsUntil([] { return false; }, 1500);
            EXPECT_TRUE(OpenSequenceNames().empty());
        },
        "OK");
    ASSERT_TRUE(OsHandOverClient::Send(address, {unopenable}));
    ASSERT_TRUE(EventsUntil([] { return !TestResponder::Global().GetPrompts().empty(); }));
    EXPECT_EQ(TestResponder::Global().GetPrompts().front().text.rfind("Unable to open file " + unopenable + ".", 0), 0u);
    EXPECT_TRUE(handedOver);
    EXPECT_TRUE(EventsUntil([this] { return OpenSequenceNames() == std::vector<std::string>{"PVTR12"}; }));
    EXPECT_EQ(TestResponder::Global().GetPrompts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PipeMissingFolder, HandOverDuringNoteTest,
                         testing::Values("pipe.gb", "missing.gb", "folder.gb"));

// A server of its own in a private folder, collecting what it is handed.
class HandOverServerTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        chmod(runtime.Folder().c_str(), 0700);
        address = runtime.PathOf("hand-over.socket");
    }

    bool Listen(OsHandOverServer& server)
    {
        std::string error;
        const bool listening = server.Listen(address, error);
        EXPECT_TRUE(listening) << error;
        return listening;
    }

    // A caller that connects and then sends nothing; -1 when it could not.
    int IdleCaller() const
    {
        const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (descriptor < 0)
            return -1;
        sockaddr_un peer{};
        peer.sun_family = AF_UNIX;
        std::snprintf(peer.sun_path, sizeof(peer.sun_path), "%s", address.c_str());
        if (connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) != 0 && errno != EINPROGRESS &&
            errno != EAGAIN) {
            close(descriptor);
            return -1;
        }
        return descriptor;
    }

    OsHandOverServer::Receiver Collect()
    {
        return [this](const std::vector<std::string>& paths) {
            received.push_back(paths);
            return true;
        };
    }

    TemporaryFolder runtime;
    std::string address;
    std::vector<std::vector<std::string>> received;
};

// Callers that fill every descriptor the program may have make it rest, not give up: the
// socket stays, and the next real hand-over arrives.
TEST_F(HandOverServerTest, ACallerFloodPastTheDescriptorLimitLeavesTheListenerListening)
{
    OsHandOverServer server(Collect());
    ASSERT_TRUE(Listen(server));
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit kept = limit;
    int highest = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    limit.rlim_cur = static_cast<rlim_t>(highest + 48);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    // The callers take every descriptor before the program turns to them: it has none left to
    // take them with.
    std::vector<int> flood;
    for (int descriptor = IdleCaller(); descriptor >= 0 && flood.size() < 200; descriptor = IdleCaller())
        flood.push_back(descriptor);
    EventsUntil([] { return false; }, 500);
    for (const int descriptor : flood)
        close(descriptor);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &kept), 0);
    EXPECT_GT(flood.size(), 20u);
    struct stat status {};
    ASSERT_EQ(lstat(address.c_str(), &status), 0) << "the socket was removed";
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    ASSERT_TRUE(OsHandOverClient::Send(address, {"/a.gb"}));
    EXPECT_TRUE(EventsUntil([this] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/a.gb"}}));
}

// More idle callers than are served at once: those served are cut off when idle too long, and
// a real hand-over behind them all still arrives.
TEST_F(HandOverServerTest, IdleCallersBeyondTheCapAreCutOffInTurn)
{
    OsHandOverServer server(Collect());
    ASSERT_TRUE(Listen(server));
    std::vector<int> idle;
    for (std::size_t i = 0; i < OsHandOverServer::kMaxCallers + 4; ++i) {
        idle.push_back(IdleCaller());
        ASSERT_GE(idle.back(), 0);
    }
    EventsUntil([] { return false; }, 200);
    ASSERT_TRUE(OsHandOverClient::Send(address, {"/b.gb"}));
    EXPECT_TRUE(EventsUntil([this] { return !received.empty(); }, 4 * OsHandOverServer::kIdleMilliseconds));
    EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/b.gb"}}));
    for (const int descriptor : idle)
        close(descriptor);
}

// Callers that send a part of a message and go, and callers cut off for sending too much,
// leave nothing held: together well past what all callers may hold at once, they keep no
// later hand-over out.
TEST_F(HandOverServerTest, WhatCallersThatWentHeldIsFreeAgain)
{
    OsHandOverServer server(Collect());
    ASSERT_TRUE(Listen(server));
    const std::string part = std::string(OsHandOverServer::kGreeting) + std::string(1 << 20, 'x');
    const std::string tooMuch = std::string(OsHandOverServer::kMaxMessage + 1, 'y');
    std::atomic<int> sent{0};
    std::atomic<int> gone{0};
    std::thread callers([this, &part, &tooMuch, &sent, &gone] {
        for (int i = 0; i < 12; ++i) {
            const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un peer{};
            peer.sun_family = AF_UNIX;
            std::snprintf(peer.sun_path, sizeof(peer.sun_path), "%s", address.c_str());
            if (connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0) {
                const std::string& bytes = i % 4 == 3 ? tooMuch : part;
                std::size_t written = 0;
                for (ssize_t now = 0; written < bytes.size() && now >= 0; written += static_cast<std::size_t>(now))
                    now = send(descriptor, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
                if (written >= part.size())
                    ++sent;
            }
            close(descriptor);
            ++gone;
        }
    });
    EventsUntil([&gone] { return gone == 12; }, 30000);
    callers.join();
    // Twelve callers, each of a megabyte or more: over eight megabytes in all.
    EXPECT_EQ(sent, 12);
    EventsUntil([] { return false; }, 300);
    received.clear();
    ASSERT_TRUE(OsHandOverClient::Send(address, {"/f.gb"}));
    EXPECT_TRUE(EventsUntil([this] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/f.gb"}}));
}

// A link put at the socket's name is never followed by a second start, nor taken over or
// removed by a first; a file of another kind there is left alone as well.
TEST_F(HandOverServerTest, ALinkAtTheSocketNameIsRefused)
{
    const std::string elsewhere = runtime.PathOf("elsewhere.socket");
    OsHandOverServer real(Collect());
    std::string error;
    ASSERT_TRUE(real.Listen(elsewhere, error)) << error;
    fs::create_symlink(elsewhere, address);
    EXPECT_FALSE(OsHandOverClient::Send(address, {"/c.gb"}));
    EventsUntil([] { return false; }, 300);
    EXPECT_TRUE(received.empty());

    OsHandOverServer second(Collect());
    EXPECT_FALSE(second.Listen(address, error));
    EXPECT_EQ(error, address + ": something else is there already");
    EXPECT_TRUE(fs::is_symlink(address));
    EXPECT_EQ(fs::read_symlink(address), elsewhere);

    fs::remove(address);
    TemporaryFolder::WriteAll(address, "kept");
    EXPECT_FALSE(OsHandOverClient::Send(address, {"/c.gb"}));
    EXPECT_FALSE(second.Listen(address, error));
    EXPECT_EQ(TemporaryFolder::ReadAll(address), "kept");
}

// A program of another user, at either end, is never trusted with the paths. It takes a
// second user id, so only a test run by root can make one.
TEST_F(HandOverServerTest, APeerOfAnotherUserIsRefusedAtEitherEnd)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making a process of another user needs root";
    constexpr uid_t kOther = 65534;
    // A folder the other user may reach (the tests' own temporary folder is closed to others),
    // with a socket left open to others.
    std::string pattern = "/tmp/vantiro-peer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string open = pattern;
    chmod(open.c_str(), 0755);
    address = open + "/hand-over.socket";
    OsHandOverServer server(Collect());
    ASSERT_TRUE(Listen(server));
    chmod(address.c_str(), 0666);
    // Another user's program calls in with a whole message.
    const pid_t caller = fork();
    if (caller == 0) {
        if (setgid(kOther) != 0 || setuid(kOther) != 0)
            _exit(3);
        const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un peer{};
        peer.sun_family = AF_UNIX;
        std::snprintf(peer.sun_path, sizeof(peer.sun_path), "%s", address.c_str());
        const std::string message = std::string(OsHandOverServer::kGreeting) + "/d.gb" + std::string(1, '\0');
        const bool sent = connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0 &&
                          write(descriptor, message.data(), message.size()) == static_cast<ssize_t>(message.size());
        close(descriptor);
        _exit(sent ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(caller, &status, 0), caller);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user could not call in: " << status;
    EventsUntil([] { return false; }, 500);
    EXPECT_TRUE(received.empty());
    fs::remove_all(open);

    // Another user's program listens at a socket file of this user.
    const std::string foreign = runtime.PathOf("foreign.socket");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t listener = fork();
    if (listener == 0) {
        const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un own{};
        own.sun_family = AF_UNIX;
        std::snprintf(own.sun_path, sizeof(own.sun_path), "%s", foreign.c_str());
        if (bind(descriptor, reinterpret_cast<const sockaddr*>(&own), sizeof(own)) != 0 || setgid(kOther) != 0 ||
            setuid(kOther) != 0 || listen(descriptor, 4) != 0)
            _exit(3);
        if (write(ready[1], "r", 1) != 1)
            _exit(3);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    EXPECT_FALSE(OsHandOverClient::Send(foreign, {"/e.gb"}));
    kill(listener, SIGKILL);
    waitpid(listener, nullptr, 0);
}

} // namespace
