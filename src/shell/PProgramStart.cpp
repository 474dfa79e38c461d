#include "shell/PProgramStart.h"

#include "shell/PDisplayCheck.h"
#include "shell/PHandOverAddress.h"
#include "shell/PMainApp.h"
#include "store/PHomeFolder.h"
#include "cli/PSubcommands.h"
#include "common/CommandIds.h"
#include "platform/os/OsHandOverClient.h"
#include "platform/os/OsProcess.h"
#include "platform/os/OsXDisplay.h"

#include <cstdlib>
#include <iostream>

namespace {

const char* Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

} // namespace

int PProgramStart::Run(int argc, char** argv)
{
    const PCommandLine line = PCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), PSubcommands::Names());
    switch (line.GetAction()) {
    case PCommandLine::Action::ShowHelp:
        std::cout << PCommandLine::HelpText();
        return EXIT_SUCCESS;
    case PCommandLine::Action::ShowVersion:
        std::cout << PCommandLine::VersionText();
        return EXIT_SUCCESS;
    case PCommandLine::Action::Refuse:
        std::cerr << line.GetError();
        return PCommandLine::kUsageStatus;
    case PCommandLine::Action::RunSubcommand:
        // The engines alone, before anything of the window system exists.
        return PSubcommands::Run(argc, argv);
    case PCommandLine::Action::Run:
        break;
    }
    std::string error;
    const std::optional<std::filesystem::path> home = ChooseHome(line, error);
    const std::vector<std::string> files = AbsolutePaths(line.GetFiles());
    std::error_code moved;
    if (home)
        std::filesystem::current_path(*home, moved);
    if (!home || moved) {
        std::cerr << "vantiro: cannot use the home folder: " << (home ? home->string() + ": " + moved.message() : error)
                  << "\n";
        return kNoHomeStatus;
    }
    std::string why;
    const std::string address = PHandOverAddress::For(*home, Environment("XDG_RUNTIME_DIR"), why);
    if (!address.empty() && OsHandOverClient::Send(address, files))
        return EXIT_SUCCESS;
    switch (PDisplayCheck::Check(Environment("QT_QPA_PLATFORM"), Environment("DISPLAY"), Environment("WAYLAND_DISPLAY"),
                                 &OsXDisplay::Answers)) {
    case PDisplayCheck::Outcome::Reachable:
        break;
    case PDisplayCheck::Outcome::NoneSet:
        std::cerr << PDisplayCheck::kNoDisplay;
        return kNoDisplayStatus;
    case PDisplayCheck::Outcome::NotAnswering:
        std::cerr << PDisplayCheck::NotAnsweringText(Environment("DISPLAY"));
        return kNoDisplayStatus;
    }
    if (address.empty())
        std::cerr << "vantiro: " << why << "; a second start cannot hand its files to this one.\n";
    return RunApplication(argv[0], files, address);
}

int PProgramStart::RunApplication(char* programName, const std::vector<std::string>& files, const std::string& address)
{
    PMainApp application;
    application.TakeStartFiles(files, address);
    // The window system sees none of the arguments: a file name must not pass for one of its
    // options.
    char* arguments[] = {programName, nullptr};
    application.Go(1, arguments, CommandIds::kMainMenuBar, 0, "Vantiro", "Vantiro", "Vantiro");
    return EXIT_SUCCESS;
}

std::optional<std::filesystem::path> PProgramStart::ChooseHome(const PCommandLine& line, std::string& error)
{
    return PHomeFolder::Choose(line.GetHomeFolder(), OsProcess::CurrentExecutable(), error);
}

std::vector<std::string> PProgramStart::AbsolutePaths(const std::vector<std::string>& files)
{
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(file, error);
        paths.push_back(error ? file : absolute.lexically_normal().string());
    }
    return paths;
}
