#pragma once

#include <filesystem>
#include <string>

// Makes one default table of the data folder from its text source in res/data/.
class PTableMaker {
public:
    virtual ~PTableMaker() = default;

    // The table's file name in the data folder, e.g. "PREF.TBL".
    virtual std::string GetFileName() const = 0;
    // Reads the source from the source folder and writes the table to the target path. False,
    // with the cause in error, when the source is wrong or the table cannot be written.
    virtual bool Make(const std::filesystem::path& sourceFolder, const std::filesystem::path& target,
                      std::string& error) const = 0;
};
