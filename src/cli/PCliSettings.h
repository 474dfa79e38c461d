#pragma once

#include "search/PSearchCriteria.h"

#include <memory>
#include <string>

class PCliArguments;
class PPreferences;

// The tables a subcommand works with: those of the home folder, chosen as the windows choose it
// (--home, VANTIRO_HOME, the user's data folder of an installed program, the current folder),
// or the files that --preferences and --criteria name. A home folder without a table gives the
// defaults; a folder that --home or VANTIRO_HOME names but that is missing or holds no data/,
// and a table that is named or present but cannot be read, are a PUsageError, so that a run
// never goes on with settings the user did not mean. The reaction conditions given as options
// (PConditionOptions) override those of the preferences.
class PCliSettings {
public:
    explicit PCliSettings(const PCliArguments& arguments);
    ~PCliSettings();
    PCliSettings(const PCliSettings&) = delete;
    PCliSettings& operator=(const PCliSettings&) = delete;

    // Ends in '/'.
    const std::string& HomeFolder() const { return itsHome; }
    std::string DataFolder() const { return itsHome + "data/"; }
    // Made current and applied to the analysis conditions (DNA), as primer design does.
    PPreferences& Preferences() { return *itsPreferences; }
    PSearchCriteria LoadCriteria() const;

    // The options every subcommand that reads the tables takes.
    static constexpr const char* kHomeOption = "--home";
    static constexpr const char* kPreferencesOption = "--preferences";
    static constexpr const char* kCriteriaOption = "--criteria";

private:
    void LoadPreferences(const PCliArguments& arguments);

    std::string itsHome;
    std::string itsCriteriaPath;
    bool itsCriteriaNamed = false;
    PPreferences* itsPreferences = nullptr;
};
