#pragma once

#include <memory>
#include <string>

class PPreferences;
class RWFile;

// data/PREF.TBL: one stored PPreferences object in the collectable binary file form, read and
// written in binary mode; written whole or not at all.
class PPreferencesFile {
public:
    // Nothing when the file is missing, empty, damaged or holds values no setting can have.
    static std::unique_ptr<PPreferences> Restore(const std::string& path);
    static std::unique_ptr<PPreferences> RestoreFromBytes(std::string bytes);
    // False, with the cause in error, when the file could not be written; the old file stays.
    static bool Store(const PPreferences& preferences, const std::string& path, std::string& error);

private:
    static std::unique_ptr<PPreferences> RestoreFrom(RWFile& file);
    static bool IsSound(const PPreferences& preferences);
};
