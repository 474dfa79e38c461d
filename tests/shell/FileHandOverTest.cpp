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

#include <sys/stat.h>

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

} // namespace
