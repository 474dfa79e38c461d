// The program ended from outside, as a lost display, a logout or the system going down end it:
// a real session in a child process, with a typed sequence not saved and a modal dialog open,
// or with a GenBank file and the design windows open and primers not saved to the database.
#include "SessionProcess.h"
#include "ShellFixture.h"

#include "support/DefaultTables.h"

#include "database/PPrimerDatabaseTable.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kTypedLinesEnd = "    1 ACGTACGTAC GGGCCCTTTA ATG\n//\n";

// Waits up to the limit for the child to end; a child still running then is killed, and the
// result is empty.
std::optional<int> WaitForEnd(pid_t child, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return std::nullopt;
}

bool WaitForFile(const std::string& path, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        std::error_code error;
        if (fs::exists(path, error))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string FindXvfb()
{
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/"}) {
        if (access((std::string(folder) + "Xvfb").c_str(), X_OK) == 0)
            return std::string(folder) + "Xvfb";
    }
    return {};
}

class EndFromOutsideTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vantiro-ended-XXXXXX").string();
        home = std::string(mkdtemp(pattern.data())) + "/";
        fs::create_directories(home + "data");
        for (const char* table : {"PREF.TBL", "CODON.TBL", "ENZYME.TBL", "MOTIF.TBL", "SRCHCRIT.TBL"})
            DefaultTables::CopyTo(table, home + "data");
    }

    void TearDown() override
    {
        if (session > 0) {
            kill(session, SIGKILL);
            waitpid(session, nullptr, 0);
        }
        if (displayServer > 0)
            StopDisplay();
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }

    void StartDisplay()
    {
        const std::string xvfb = FindXvfb();
        ASSERT_FALSE(xvfb.empty()) << "Xvfb is missing: scripts/install-deps installs it";
        int numberPipe[2];
        ASSERT_EQ(pipe(numberPipe), 0);
        displayServer = Spawn({xvfb, "-displayfd", std::to_string(numberPipe[1]), "-nolisten", "tcp", "-screen",
                               "0", "1280x1024x24"},
                              home, {}, numberPipe[1]);
        close(numberPipe[1]);
        std::string number;
        char c = 0;
        while (read(numberPipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(numberPipe[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display = ":" + number;
    }

    void StopDisplay()
    {
        kill(displayServer, SIGKILL);
        waitpid(displayServer, nullptr, 0);
        displayServer = 0;
    }

    // The session runs with its unsaved work; a GenBank file makes it the design's.
    void StartSession(const std::vector<std::string>& environment, const std::string& genBankFile = "",
                      const std::vector<std::string>& options = {})
    {
        const std::string ready = home + "ready";
        std::vector<std::string> arguments = {VANTIRO_ENDED_SESSION, ready};
        if (!genBankFile.empty())
            arguments.push_back(genBankFile);
        arguments.insert(arguments.end(), options.begin(), options.end());
        session = Spawn(arguments, home, environment);
        ASSERT_GT(session, 0);
        ASSERT_TRUE(WaitForFile(ready, std::chrono::seconds(60))) << "the session did not come up";
    }

    // The session ended of itself, not by a signal or the watchdog, and left owner-only copies
    // of these names only.
    void ExpectEndedWithRecoveryCopies(const std::string& copyName)
    {
        const auto begun = std::chrono::steady_clock::now();
        const std::optional<int> status = WaitForEnd(std::exchange(session, 0), std::chrono::seconds(10));
        ASSERT_TRUE(status.has_value()) << "the session did not end";
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
        RecordProperty("end_milliseconds", std::to_string(took.count()));
        EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
        const std::string folder = home + "data/recovery";
        EXPECT_EQ(ModeOf(folder), 0700u);
        std::vector<std::string> names;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            if (!entry.path().filename().string().starts_with("."))
                names.push_back(entry.path().filename().string());
        ASSERT_EQ(names, std::vector<std::string>{copyName});
        EXPECT_EQ(ModeOf(folder + "/" + copyName), 0600u);
    }

    // The session ended of itself and left its typed sequence.
    void ExpectEndedWithRecoveryCopy()
    {
        ExpectEndedWithRecoveryCopies("NewSequence.seq");
        const std::string copy = home + "data/recovery/NewSequence.seq";
        const std::string text = ReadWhole(copy);
        const std::string end = kTypedLinesEnd;
        ASSERT_GE(text.size(), end.size());
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
    }

    std::string home;
    pid_t displayServer = 0;
    std::string display;
    pid_t session = 0;
};

TEST_F(EndFromOutsideTest, ASessionWhoseDisplayGoesEndsAndKeepsItsUnsavedSequence)
{
    StartDisplay();
    ASSERT_FALSE(display.empty());
    const std::string socket = home + "hand-over.socket";
    StartSession({"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display, "HOME=" + home}, "", {"--listen=" + socket});
    ASSERT_TRUE(fs::exists(socket));
    StopDisplay();
    ExpectEndedWithRecoveryCopy();
    EXPECT_FALSE(fs::exists(socket)) << "the hand-over socket was left behind";
}

// A session whose event loop is held (a long computation) does not end on SIGTERM in time: the
// watchdog ends it, and the hand-over socket goes with it, so no later start finds it.
TEST_F(EndFromOutsideTest, TheWatchdogsEndTakesTheHandOverSocketAlong)
{
    const std::string socket = home + "hand-over.socket";
    StartSession({"QT_QPA_PLATFORM=offscreen", "HOME=" + home}, "", {"--listen=" + socket, "--stuck"});
    ASSERT_TRUE(fs::exists(socket));
    kill(session, SIGTERM);
    const std::optional<int> status = WaitForEnd(std::exchange(session, 0), std::chrono::seconds(60));
    ASSERT_TRUE(status.has_value()) << "the watchdog did not end the session";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGALRM) << *status;
    EXPECT_FALSE(fs::exists(socket)) << "the hand-over socket was left behind";
}

// The windows of a working design session: a GenBank file, the design window, a search with its
// Search Results, Multiplex, a graph and the Primer Database with the pair not saved.
TEST_F(EndFromOutsideTest, ADesignSessionWhoseDisplayGoesEndsAndKeepsItsUnsavedPrimers)
{
    StartDisplay();
    ASSERT_FALSE(display.empty());
    StartSession({"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display, "HOME=" + home},
                 std::string(VANTIRO_FIXTURES) + "/search/genbank/pUCA1.gb");
    StopDisplay();
    ExpectEndedWithRecoveryCopies("PRIMERDB.TBL");
    const PPrimerDatabaseTable::Loaded kept = PPrimerDatabaseTable::Read(home + "data/recovery/PRIMERDB.TBL");
    ASSERT_EQ(kept.databases.size(), 1u);
    EXPECT_EQ(kept.databases[0].GetCount(), 2u) << "the pair's two primers";
}

class EndSignalTest : public EndFromOutsideTest, public testing::WithParamInterface<int> {};

TEST_P(EndSignalTest, ASessionEndsOnTheSignalAndKeepsItsUnsavedSequence)
{
    StartSession({"QT_QPA_PLATFORM=offscreen", "HOME=" + home});
    kill(session, GetParam());
    ExpectEndedWithRecoveryCopy();
    // An orderly end: the instance guard let go.
    const auto preferences = PPreferencesFile::Restore(home + "data/PREF.TBL");
    ASSERT_TRUE(preferences);
    EXPECT_EQ(preferences->runningProcessId, 0u);
}

INSTANTIATE_TEST_SUITE_P(TerminateAndHangUp, EndSignalTest, testing::Values(SIGTERM, SIGHUP));

// The program itself, ended while it starts up (its splash, then the question about the copies
// kept last time, which nobody answers): it ends of itself, and the copies stay for next time.
TEST_F(EndFromOutsideTest, TheProgramEndedWhileItStartsKeepsTheCopiesOfLastTime)
{
    StartSession({"QT_QPA_PLATFORM=offscreen", "HOME=" + home});
    kill(session, SIGTERM);
    ExpectEndedWithRecoveryCopy();
    session = Spawn({VANTIRO_PROGRAM, "--home", home}, home, {"QT_QPA_PLATFORM=offscreen", "HOME=" + home});
    ASSERT_GT(session, 0);
    // Up once it holds the instance guard, at the start of its start-up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        const auto preferences = PPreferencesFile::Restore(home + "data/PREF.TBL");
        if (preferences && preferences->runningProcessId == static_cast<unsigned>(session))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(session, SIGTERM);
    ExpectEndedWithRecoveryCopy();
}

} // namespace
