#pragma once
// The program's default tables, made afresh from res/data once per test program in its own
// temporary places, so that what a user does in the staged home folder (recent files, edited
// enzymes, preferences) never changes what a test starts from.

#include <filesystem>
#include <string>

class DefaultTables {
public:
    // The folder that holds every default table; made on the first call.
    static const std::filesystem::path& Folder();
    // Copies the named table (e.g. "PREF.TBL") into the folder.
    static void CopyTo(const std::string& table, const std::filesystem::path& folder);
};
