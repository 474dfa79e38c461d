#pragma once

#include "mkdata/PTableMaker.h"

class PPreferences;
class PTextSource;

// PREF.TBL from preferences.txt: the default settings, no recent files, no running instance.
class PPreferencesMaker : public PTableMaker {
public:
    std::string GetFileName() const override { return "PREF.TBL"; }
    bool Make(const std::filesystem::path& sourceFolder, const std::filesystem::path& target,
              std::string& error) const override;

    // The settings that the source gives; false, with the cause in error, when a setting is
    // unknown, missing, given twice or not a number.
    static bool Parse(const PTextSource& source, PPreferences& preferences, std::string& error);
};
