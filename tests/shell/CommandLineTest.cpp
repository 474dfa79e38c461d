#include "ProgramRun.h"

#include "shell/PCommandLine.h"
#include "shell/PDisplayCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Action = PCommandLine::Action;

struct LineCase {
    std::vector<std::string> arguments;
    Action action;
    std::vector<std::string> files;
    std::string home;
    std::string error;
};

TEST(CommandLineTest, ReadsOptionsAndFiles)
{
    const std::vector<LineCase> cases{
        {{}, Action::Run, {}, "", ""},
        {{"a.gb", "b.sp"}, Action::Run, {"a.gb", "b.sp"}, "", ""},
        {{"--help"}, Action::ShowHelp, {}, "", ""},
        {{"-h", "a.gb"}, Action::ShowHelp, {}, "", ""},
        {{"--version"}, Action::ShowVersion, {}, "", ""},
        {{"-V"}, Action::ShowVersion, {}, "", ""},
        {{"--home", "/tmp/h", "a.gb"}, Action::Run, {"a.gb"}, "/tmp/h", ""},
        {{"--home=rel/h"}, Action::Run, {}, "rel/h", ""},
        // A lone dash and everything after "--" are files, however they look.
        {{"-", "--", "--help", "-x"}, Action::Run, {"-", "--help", "-x"}, "", ""},
        {{"--bogus", "a.gb"}, Action::Refuse, {}, "",
         "vantiro: unknown option '--bogus'\nTry 'vantiro --help' for more information.\n"},
        {{"a.gb", "-q"}, Action::Refuse, {}, "",
         "vantiro: unknown option '-q'\nTry 'vantiro --help' for more information.\n"},
        {{"--home"}, Action::Refuse, {}, "",
         "vantiro: option '--home' needs a folder\nTry 'vantiro --help' for more information.\n"},
        {{"--home="}, Action::Refuse, {}, "",
         "vantiro: option '--home' needs a folder\nTry 'vantiro --help' for more information.\n"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const PCommandLine line = PCommandLine::Parse(c.arguments);
        EXPECT_EQ(line.GetAction(), c.action);
        EXPECT_EQ(line.GetFiles(), c.files);
        EXPECT_EQ(line.GetHomeFolder().value_or(""), c.home);
        EXPECT_EQ(line.GetError(), c.error);
    }
}

TEST(CommandLineTest, HandsASubcommandItsWholeLine)
{
    const PCommandLine line = PCommandLine::Parse({"search", "--bogus", "a.gb"}, {"search"});
    EXPECT_EQ(line.GetAction(), Action::RunSubcommand);
    EXPECT_EQ(line.GetSubcommand(), "search");
    EXPECT_EQ(line.GetSubcommandArguments(), (std::vector<std::string>{"--bogus", "a.gb"}));
    // Only as the first word: later it is a file.
    EXPECT_EQ(PCommandLine::Parse({"a.gb", "search"}, {"search"}).GetFiles(),
              (std::vector<std::string>{"a.gb", "search"}));
}

// The program answers without any display: none is named and the window system is never asked.
TEST(CommandLineTest, TheProgramAnswersWithoutADisplay)
{
    const std::vector<std::string> noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    const ProgramRun help = ProgramRun::Of(VANTIRO_PROGRAM, {"--help"}, noDisplay);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vantiro [OPTION]... [FILE]...\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    const ProgramRun version = ProgramRun::Of(VANTIRO_PROGRAM, {"--version"}, noDisplay);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vantiro 5.0\n");

    const ProgramRun wrong = ProgramRun::Of(VANTIRO_PROGRAM, {"--colour", "a.gb"}, noDisplay);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, "vantiro: unknown option '--colour'\nTry 'vantiro --help' for more information.\n");
}

struct DisplayCase {
    const char* platform;
    const char* x;
    const char* wayland;
    PDisplayCheck::Outcome outcome;
};

// Which platform can run on which display, as QT_QPA_PLATFORM names them; the X display ":9"
// does not answer, the others do.
TEST(CommandLineTest, KnowsWhetherTheWindowsHaveADisplay)
{
    using enum PDisplayCheck::Outcome;
    const DisplayCase cases[] = {
        {nullptr, nullptr, nullptr, NoneSet},
        {"", "", "", NoneSet},
        {nullptr, ":0", nullptr, Reachable},
        {nullptr, nullptr, "wayland-0", Reachable},
        {"xcb", nullptr, "wayland-0", NoneSet},
        {"xcb", ":1", nullptr, Reachable},
        {"wayland", ":0", nullptr, NoneSet},
        {"wayland-egl", nullptr, "wayland-0", Reachable},
        {"wayland;xcb", ":0", nullptr, Reachable},
        {"wayland;xcb", nullptr, nullptr, NoneSet},
        {"offscreen", nullptr, nullptr, Reachable},
        {"minimal:enable_fonts", nullptr, nullptr, Reachable},
        {"linuxfb", nullptr, nullptr, Reachable},
        {";", nullptr, nullptr, NoneSet},
        {nullptr, ":9", nullptr, NotAnswering},
        {"xcb", ":9", nullptr, NotAnswering},
        {"xcb:nomitshm", ":9", "wayland-0", NotAnswering},
        {"xcb;offscreen", ":9", nullptr, Reachable},
        {"wayland;xcb", ":9", "wayland-0", Reachable},
        {nullptr, ":9", "wayland-0", Reachable},
        {"offscreen", ":9", nullptr, Reachable},
    };
    const PDisplayCheck::XProbe answers = [](const char* display) { return std::string(display) != ":9"; };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(PDisplayCheck::Check(c.platform, c.x, c.wayland, answers), c.outcome)
            << (c.platform ? c.platform : "(none)") << " " << (c.x ? c.x : "-") << " " << (c.wayland ? c.wayland : "-");
}

// A display named that nobody serves: the program says that none could be opened and what runs
// without one, where the window system would abort with advice to reinstall.
TEST(CommandLineTest, ADisplayThatDoesNotAnswerIsNamedAndTheSubcommandsToo)
{
    // A display number that no server of this machine takes, its socket checked to be absent.
    std::string display;
    for (int number = 987; display.empty(); ++number) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
            display = ":" + std::to_string(number);
    }
    for (const std::string platform : {"", "xcb"}) {
        SCOPED_TRACE(platform);
        std::vector<std::string> environment{"DISPLAY=" + display, "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
        environment.push_back(platform.empty() ? "QT_QPA_PLATFORM" : "QT_QPA_PLATFORM=" + platform);
        const ProgramRun run = ProgramRun::Of(VANTIRO_PROGRAM, {"--home", VANTIRO_FIXTURES}, environment);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vantiro: no display could be opened: the X display '" + display +
                               "' does not answer.\nThe subcommands run without one: see 'vantiro --help'.\n");
    }
}

// Started for its windows with no display, the program says what it needs and what runs
// without one, before the window system is asked anything.
TEST(CommandLineTest, WithoutADisplayTheWindowsAreRefusedAndTheSubcommandsNamed)
{
    const ProgramRun run = ProgramRun::Of(
        VANTIRO_PROGRAM, {"--home", VANTIRO_FIXTURES}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vantiro: the windows need a display, and none is set (neither DISPLAY nor WAYLAND_DISPLAY).\n"
                       "The subcommands run without one: see 'vantiro --help'.\n");
}

} // namespace
