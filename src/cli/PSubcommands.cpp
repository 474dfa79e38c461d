/*
 * Routes a command line to the subcommand named by its first word and turns the outcome into an
 * exit status. The argv form of Run binds the process's standard streams and passes the words to
 * the other form, which checks the name, calls Dispatch and turns exceptions into messages.
 * Dispatch answers --version and --help itself, and otherwise parses the remaining words by the
 * entry's own options and runs it. Name checks, help and dispatch all draw on one table.
 */
#include "cli/PSubcommands.h"

#include "cli/PAnalyzeCommand.h"
#include "cli/PBatchCommand.h"
#include "cli/PCliStreams.h"
#include "cli/PConditionOptions.h"
#include "cli/PExitStatus.h"
#include "cli/PPcrCommand.h"
#include "cli/PPrimer3Command.h"
#include "cli/PSearchCommand.h"
#include "cli/PSitesCommand.h"
#include "cli/PTileCommand.h"
#include "cli/PUsageError.h"

#include <algorithm>
#include <iostream>
#include <unistd.h>

namespace {

struct Entry {
    std::string_view name;
    const char* help;
    // The options of the reaction conditions, for a subcommand that takes them.
    bool takesConditions;
    PCliArguments::Spec (*options)();
    int (*run)(const PCliArguments&, PCliStreams&);
};

// A new subcommand needs a row here, and its line in kSummary has to be added by hand. The flag
// for conditions only lengthens the help text; the options accepted come from the Options
// function.
const Entry kEntries[] = {
    {"search", PSearchCommand::kHelp, true, PSearchCommand::Options, PSearchCommand::Run},
    {"analyze", PAnalyzeCommand::kHelp, true, PAnalyzeCommand::Options, PAnalyzeCommand::Run},
    {"sites", PSitesCommand::kHelp, false, PSitesCommand::Options, PSitesCommand::Run},
    {"batch", PBatchCommand::kHelp, true, PBatchCommand::Options, PBatchCommand::Run},
    {"pcr", PPcrCommand::kHelp, false, PPcrCommand::Options, PPcrCommand::Run},
    {"primer3", PPrimer3Command::kHelp, false, PPrimer3Command::Options, PPrimer3Command::Run},
    {"tile", PTileCommand::kHelp, true, PTileCommand::Options, PTileCommand::Run},
};

const Entry* Find(std::string_view name)
{
    const auto found = std::find_if(std::begin(kEntries), std::end(kEntries),
                                    [name](const Entry& entry) { return entry.name == name; });
    return found == std::end(kEntries) ? nullptr : found;
}

}  // namespace

std::vector<std::string> PSubcommands::Names()
{
    std::vector<std::string> names;
    for (const Entry& entry : kEntries)
        names.emplace_back(entry.name);
    return names;
}

bool PSubcommands::IsSubcommand(std::string_view word)
{
    return Find(word) != nullptr;
}

int PSubcommands::Run(int argc, char** argv)
{
    // This has to come before any use of the standard streams. Afterwards, output through C stdio
    // would no longer keep its order with theirs.
    std::ios::sync_with_stdio(false);
    PCliStreams streams{std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) == 1};
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc), streams);
    // Buffered output may fail only when it is flushed, for instance on a full disk, so the stream
    // is tested after this. A failed write overrides the status, even that of a successful run.
    std::cout.flush();
    if (!std::cout)
        std::cerr << "vantiro: standard output could not be written\n";
    return std::cout ? status : kExitBadUse;
}

int PSubcommands::Run(const std::vector<std::string>& words, PCliStreams& streams)
{
    const std::string name = words.empty() ? std::string() : words.front();
    if (!IsSubcommand(name)) {
        streams.err << "vantiro: " << (name.empty() ? "no subcommand given" : "no subcommand \"" + name + "\"")
                    << "; the subcommands are:\n" << kSummary;
        return kExitBadUse;
    }
    // A usage error has its own clause ahead of the general one, so that only it adds the hint to
    // --help. Both end in the same status.
    try {
        return Dispatch(name, std::vector<std::string>(words.begin() + (words.empty() ? 0 : 1), words.end()), streams);
    } catch (const PUsageError& error) {
        streams.err << "vantiro " << name << ": " << error.what() << "\nTry 'vantiro " << name << " --help'.\n";
    } catch (const std::exception& error) {
        streams.err << "vantiro " << name << ": " << error.what() << '\n';
    }
    return kExitBadUse;
}

int PSubcommands::Dispatch(const std::string& name, const std::vector<std::string>& words, PCliStreams& streams)
{
    // The result is used unchecked below: Run has already passed the name through IsSubcommand,
    // and any other caller must do the same.
    const Entry* entry = Find(name);
    // Both words are looked for anywhere and before parsing, so "--help" next to an unknown option
    // still prints the help. With both present, --version wins.
    if (std::find(words.begin(), words.end(), "--version") != words.end()) {
        streams.out << "vantiro " << VANTIRO_VERSION << '\n';
        return kExitDone;
    }
    if (std::find(words.begin(), words.end(), "--help") != words.end()) {
        streams.out << entry->help;
        if (entry->takesConditions)
            streams.out << '\n' << PConditionOptions::kHelp;
        return kExitDone;
    }
    return entry->run(PCliArguments(words, entry->options()), streams);
}
