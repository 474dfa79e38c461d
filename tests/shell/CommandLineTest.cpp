#include "ProgramRun.h"

#include "shell/PCommandLine.h"

#include <gtest/gtest.h>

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

} // namespace
