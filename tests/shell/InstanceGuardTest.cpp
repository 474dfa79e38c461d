#include "ShellFixture.h"

#include <filesystem>

#include "shell/PInstanceGuard.h"
#include "store/PPreferencesFile.h"
#include "store/PPreferences.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/toolkit/xvt_dm.h"

#include <QWidget>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process: a copy of this program that waits, or another program.
class ChildProcess {
public:
    static ChildProcess CopyOfThisProgram()
    {
        const pid_t pid = fork();
        if (pid == 0) {
            pause();
            _exit(0);
        }
        return ChildProcess(pid);
    }
    static ChildProcess OtherProgram()
    {
        const pid_t pid = fork();
        if (pid == 0) {
            execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
            _exit(1);
        }
        usleep(200000);
        return ChildProcess(pid);
    }
    static pid_t EndedProcessId()
    {
        const pid_t pid = fork();
        if (pid == 0)
            _exit(0);
        waitpid(pid, nullptr, 0);
        return pid;
    }
    ~ChildProcess()
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept : pid(other.pid) { other.pid = -1; }
    pid_t Id() const { return pid; }

private:
    explicit ChildProcess(pid_t id) : pid(id) {}
    pid_t pid;
};

using Result = PInstanceGuard::Result;
using InstanceGuardTest = ShellTest;

TEST_F(InstanceGuardTest, OnlyARunningCopyOfThisProgramRefuses)
{
    const ChildProcess copy = ChildProcess::CopyOfThisProgram();
    const ChildProcess other = ChildProcess::OtherProgram();
    EXPECT_TRUE(PInstanceGuard::IsOtherInstance(copy.Id()));
    EXPECT_FALSE(PInstanceGuard::IsOtherInstance(other.Id()));
    EXPECT_FALSE(PInstanceGuard::IsOtherInstance(ChildProcess::EndedProcessId()));
    EXPECT_FALSE(PInstanceGuard::IsOtherInstance(0));
    EXPECT_FALSE(PInstanceGuard::IsOtherInstance(getpid()));
}

TEST_F(InstanceGuardTest, ADeadOrReusedIdIsReplacedByOurs)
{
    const ChildProcess other = ChildProcess::OtherProgram();
    for (const unsigned stored : {0u, static_cast<unsigned>(ChildProcess::EndedProcessId()),
                                  static_cast<unsigned>(other.Id())}) {
        StoreProcessId(stored);
        EXPECT_EQ(PInstanceGuard(PreferencesPath()).Claim(), Result::MayRun) << stored;
        EXPECT_EQ(StoredProcessId(), static_cast<unsigned>(getpid()));
    }
    EXPECT_EQ(PInstanceGuard(PreferencesPath()).Release(), Result::MayRun);
    EXPECT_EQ(StoredProcessId(), 0u);
}

TEST_F(InstanceGuardTest, ARefusedStartWritesNoTableAndBuildsNoDocument)
{
    const ChildProcess copy = ChildProcess::CopyOfThisProgram();
    StoreProcessId(static_cast<unsigned>(copy.Id()));
    const std::string before = ReadWhole(PreferencesPath());
    const std::string enzymesBefore = ReadWhole(Home("data/ENZYME.TBL"));
    const std::string motifsBefore = ReadWhole(Home("data/MOTIF.TBL"));
    responder.AnswerPrompt("OK");
    StartProgram();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Only one copy of the program can run at a time.");
    EXPECT_FALSE(app->GetTaskWindow()->GetFrameWidget()->isVisible()) << "an empty main window behind the note";
    EXPECT_FALSE(app->MayRun());
    EXPECT_TRUE(app->IsTerminating());
    EXPECT_EQ(app->GetSequenceDocument(), nullptr);
    EXPECT_TRUE(app->DoClose());
    EndProgram();
    EXPECT_EQ(ReadWhole(PreferencesPath()), before);
    EXPECT_EQ(ReadWhole(Home("data/ENZYME.TBL")), enzymesBefore);
    EXPECT_EQ(ReadWhole(Home("data/MOTIF.TBL")), motifsBefore);
}

TEST_F(InstanceGuardTest, AMissingTableEndsTheStartWithTheFatalMessage)
{
    std::filesystem::remove(PreferencesPath());
    responder.AnswerPrompt("OK");
    StartProgram();
    ASSERT_EQ(responder.GetFatalMessages().size(), 1u);
    EXPECT_EQ(responder.GetFatalMessages()[0],
              "Some of the required files have been missing or corrupted. Please reinstall the application.");
    EndProgram();
    EXPECT_FALSE(std::filesystem::exists(PreferencesPath()));
}

} // namespace
