#include "shell/PCommandLine.h"

#include "cli/PSubcommands.h"

#include <algorithm>

#ifndef VANTIRO_VERSION
#error "VANTIRO_VERSION must name the program's version"
#endif

namespace {

constexpr const char* kHomeOption = "--home";

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

PCommandLine PCommandLine::Parse(const std::vector<std::string>& arguments, const std::vector<std::string>& subcommands)
{
    PCommandLine line;
    if (!arguments.empty() &&
        std::find(subcommands.begin(), subcommands.end(), arguments.front()) != subcommands.end()) {
        line.action = Action::RunSubcommand;
        line.subcommand = arguments.front();
        line.subcommandArguments.assign(arguments.begin() + 1, arguments.end());
        return line;
    }
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size() && line.action == Action::Run; ++at) {
        const std::string& argument = arguments[at];
        if (optionsEnded || argument.size() < 2 || argument.front() != '-')
            line.files.push_back(argument);
        else if (argument == "--")
            optionsEnded = true;
        else if (!line.ReadOption(arguments, at))
            return line;
    }
    return line;
}

bool PCommandLine::ReadOption(const std::vector<std::string>& arguments, std::size_t& at)
{
    const std::string& option = arguments[at];
    if (option == "--help" || option == "-h") {
        action = Action::ShowHelp;
    } else if (option == "--version" || option == "-V") {
        action = Action::ShowVersion;
    } else if (option == kHomeOption) {
        if (at + 1 >= arguments.size() || arguments[at + 1].empty()) {
            Refuse("option '--home' needs a folder");
            return false;
        }
        homeFolder = arguments[++at];
    } else if (StartsWith(option, std::string(kHomeOption) + "=")) {
        homeFolder = option.substr(std::string(kHomeOption).size() + 1);
        if (homeFolder->empty()) {
            Refuse("option '--home' needs a folder");
            return false;
        }
    } else {
        Refuse("unknown option '" + option + "'");
        return false;
    }
    return true;
}

void PCommandLine::Refuse(const std::string& why)
{
    action = Action::Refuse;
    files.clear();
    error = "vantiro: " + why + "\nTry 'vantiro --help' for more information.\n";
}

std::string PCommandLine::HelpText()
{
    return "Usage: vantiro [OPTION]... [FILE]...\n"
           "Design PCR primers, sequencing primers and hybridization probes, and analyse DNA and\n"
           "protein sequences.\n"
           "\n"
           "Each FILE opens as File > Open would open it: a CLUSTAL file as an alignment, other\n"
           "sequence files as DNA or protein by what they hold. When Vantiro already runs for\n"
           "the same home folder, the files open in the running program.\n"
           "\n"
           "Options:\n"
           "  --home FOLDER  keep the tables, help and Waves in FOLDER (data/, help/, Waves/)\n"
           "                 instead of the user's data folder; VANTIRO_HOME does the same\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n"
           "  --             treat every later argument as a file\n"
           "\n"
           "Subcommands, which need no display:\n" +
           std::string(PSubcommands::kSummary) +
           "\n"
           "An installed Vantiro keeps the user's tables in $XDG_DATA_HOME/vantiro\n"
           "(~/.local/share/vantiro by default).\n";
}

std::string PCommandLine::VersionText()
{
    return std::string("vantiro ") + VANTIRO_VERSION + "\n";
}
