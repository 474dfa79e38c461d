#pragma once
// The home folder whose tables the program uses, chosen by one rule for the windows and the
// subcommands alike: the folder named on the command line (--home), else VANTIRO_HOME, else
// for an installed program the user's data folder (made from the shipped defaults when it
// lacks them), else the folder the program was started in.
#include <filesystem>
#include <optional>
#include <string>

class PInstalledData;

class PHomeFolder {
public:
    // named: the folder of --home, if given; program: the program file that runs. A relative
    // folder is taken from the current one. Nothing, with the folder or file and the reason in
    // error, when the user's data folder cannot be made.
    static std::optional<std::filesystem::path> Choose(const std::optional<std::string>& named,
                                                       const std::filesystem::path& program, std::string& error);
    // What names the folder Choose takes: "--home" when named is given, else "VANTIRO_HOME" when
    // that is set; empty when the folder is chosen without a name.
    static std::string NamedBy(const std::optional<std::string>& named);

private:
    // The user's data folder of the installation, prepared.
    static std::optional<std::filesystem::path> UsersDataFolder(const PInstalledData& installed, std::string& error);
};
