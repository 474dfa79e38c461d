#pragma once

#include "support/DefaultTables.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <string>

// A home folder with the program's default tables, as a user's first start leaves it; no
// search criteria table, so the default criteria are used.
class CliHome {
public:
    CliHome()
    {
        std::filesystem::create_directories(folder.Folder() / "data");
        for (const char* table : {"PREF.TBL", "ENZYME.TBL", "MOTIF.TBL"})
            DefaultTables::CopyTo(table, folder.Folder() / "data");
    }

    std::string Path() const { return folder.Folder().string(); }
    std::string DataFile(const std::string& name) const { return (folder.Folder() / "data" / name).string(); }
    // A file beside the tables, for the inputs of a test.
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = folder.PathOf(name);
        TemporaryFolder::WriteAll(path, text);
        return path;
    }

private:
    TemporaryFolder folder;
};
