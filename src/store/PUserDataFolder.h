#pragma once
// The writable home folder of an installed program, one for each user: data/ holds the user's
// own tables, made on the first start from the shipped defaults and never overwritten later;
// help/, Waves/ and data/clustalw point into the shipped folders, which stay read-only.
#include "store/PInstalledData.h"

#include <filesystem>
#include <string>

class PUserDataFolder {
public:
    // $XDG_DATA_HOME/vantiro, or ~/.local/share/vantiro when it is unset or not absolute; empty
    // when neither variable gives a place.
    static std::filesystem::path Locate(const char* xdgDataHome, const char* home);

    // The folder, or its subfolder "user" when it is the shipped folder itself (a program
    // installed with the prefix ~/.local), so that installing again never replaces a table.
    static std::filesystem::path ApartFrom(const PInstalledData& installed, const std::filesystem::path& folder);

    // Makes the folder (the user's alone) and gives it every table it lacks. False when that
    // failed, with the folder or file and the reason in error; a table that could not be
    // written whole is not left behind.
    static bool Prepare(const PInstalledData& installed, const std::filesystem::path& folder, std::string& error);

private:
    static bool MakeFolder(const std::filesystem::path& folder, std::string& error);
    static bool CopyMissingTables(const std::filesystem::path& from, const std::filesystem::path& to,
                                  std::string& error);
    static bool CopyTable(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    static bool PointTo(const std::filesystem::path& link, const std::filesystem::path& target, std::string& error);
};
