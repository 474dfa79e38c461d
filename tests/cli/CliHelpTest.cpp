#include "CliProcess.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kSubcommands = {"search", "analyze", "sites", "batch", "pcr", "primer3", "tile"};

// Every long option a text names, wherever it stands.
std::set<std::string> OptionsNamedIn(const std::string& text)
{
    std::set<std::string> options;
    const std::regex option("--[a-z][a-z0-9-]*");
    for (auto found = std::sregex_iterator(text.begin(), text.end(), option); found != std::sregex_iterator(); ++found)
        options.insert(found->str());
    return options;
}

}  // namespace

// What a subcommand's --help names, the user may type: each option is taken (alone it may lack
// its value or the command its operands, but it is never unknown). The bash completion offers
// the options of these texts.
TEST(CliHelp, EveryOptionAHelpTextNamesIsTakenByItsSubcommand)
{
    TemporaryFolder work;
    for (const std::string& subcommand : kSubcommands) {
        const CliProcess::Outcome help = CliProcess::Run({subcommand, "--help"});
        ASSERT_EQ(help.status, 0) << subcommand;
        const std::set<std::string> options = OptionsNamedIn(help.out);
        EXPECT_EQ(options.count("--help"), 1u) << subcommand;
        for (const std::string& option : options) {
            const CliProcess::Outcome run = CliProcess::Run({subcommand, option}, "", work.Folder().string());
            EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << subcommand << " " << option << ": " << run.err;
        }
    }
}

// The manual pages are made of these texts: help2man takes the words of an option's line up to
// two spaces for its item, so one space after the option and its value runs the text into it.
TEST(CliHelp, EachOptionsTextStandsTwoSpacesApartFromIt)
{
    const std::regex optionLine("  (-[a-zA-Z], )?--[a-z0-9-]+( [^ ]+)?(  +[^ ].*)?");
    for (const std::string& subcommand : kSubcommands) {
        std::istringstream lines(CliProcess::Run({subcommand, "--help"}).out);
        int options = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("  -", 0) != 0)
                continue;
            ++options;
            EXPECT_TRUE(std::regex_match(line, optionLine)) << subcommand << ": " << line;
        }
        EXPECT_GT(options, 0) << subcommand;
    }
}

TEST(CliHelp, EverySubcommandTellsTheProgramsVersion)
{
    for (const std::string& subcommand : kSubcommands) {
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{subcommand, "--version"}, {subcommand, "x.fa", "--version"}}) {
            const CliProcess::Outcome run = CliProcess::Run(words);
            EXPECT_EQ(run.status, 0) << subcommand;
            EXPECT_EQ(run.out, "vantiro 5.0\n") << subcommand;
            EXPECT_EQ(run.err, "") << subcommand;
        }
    }
}
