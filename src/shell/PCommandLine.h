#pragma once
// What the program was asked on its command line, read before anything of the window system
// exists, so that --help, --version and a wrong option work without a display.
#include <optional>
#include <string>
#include <vector>

class PCommandLine {
public:
    enum class Action { Run, ShowHelp, ShowVersion, RunSubcommand, Refuse };

    // arguments: argv without the program name. A first word found among subcommands is handed
    // on whole: everything after it belongs to the subcommand.
    static PCommandLine Parse(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& subcommands = {});

    Action GetAction() const { return action; }
    // The files to open, in the order given.
    const std::vector<std::string>& GetFiles() const { return files; }
    // The home folder named by --home, if any.
    const std::optional<std::string>& GetHomeFolder() const { return homeFolder; }
    // The subcommand's name and its own arguments.
    const std::string& GetSubcommand() const { return subcommand; }
    const std::vector<std::string>& GetSubcommandArguments() const { return subcommandArguments; }
    // Why the line was refused, for the error stream.
    const std::string& GetError() const { return error; }

    static std::string HelpText();
    static std::string VersionText();
    // The exit status of a refused command line.
    static constexpr int kUsageStatus = 2;

private:
    bool ReadOption(const std::vector<std::string>& arguments, std::size_t& at);
    void Refuse(const std::string& why);

    Action action = Action::Run;
    std::vector<std::string> files;
    std::optional<std::string> homeFolder;
    std::string subcommand;
    std::vector<std::string> subcommandArguments;
    std::string error;
};
