#pragma once
// The program from its command line to its end: the options that need no display, the choice
// and first-start preparation of the home folder, the hand-over of files to a program that
// already runs on the same home folder, and otherwise the application itself.
#include "shell/PCommandLine.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class PProgramStart {
public:
    // The exit status when the home folder cannot be made.
    static constexpr int kNoHomeStatus = 1;
    // The exit status when the windows have no display.
    static constexpr int kNoDisplayStatus = 2;

    int Run(int argc, char** argv);

    // The home folder, by the rule the subcommands follow too (PHomeFolder).
    static std::optional<std::filesystem::path> ChooseHome(const PCommandLine& line, std::string& error);
    // The files as absolute paths, so that they survive the move into the home folder.
    static std::vector<std::string> AbsolutePaths(const std::vector<std::string>& files);

private:
    int RunApplication(char* programName, const std::vector<std::string>& files, const std::string& address);
};
