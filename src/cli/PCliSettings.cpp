/*
 * Settles the home folder first, then the preferences and the path of the search criteria, since
 * both fall back on paths within that folder. A fallback file that is absent gives built-in
 * defaults, but one the user named must be readable. The preferences become the process-wide
 * current ones during construction, while the criteria are read only when LoadCriteria is called
 * and take their off-target default from those preferences.
 */
#include "cli/PCliSettings.h"

#include "cli/PCliArguments.h"
#include "cli/PConditionOptions.h"
#include "cli/PUsageError.h"
#include "platform/os/OsProcess.h"
#include "primer/PAnalysisSettings.h"
#include "search/PSearchCriteriaFile.h"
#include "store/PPreferences.h"
#include "store/PHomeFolder.h"
#include "store/PPreferencesFile.h"

#include <filesystem>

namespace {

bool Exists(const std::string& path)
{
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool IsFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// A folder the user named must hold the tables: the defaults in its place would give figures
// the user did not ask for, and nothing would tell.
void RequireTables(const std::string& namedBy, const std::filesystem::path& home)
{
    if (namedBy.empty())
        return;
    if (!IsFolder(home))
        throw PUsageError(namedBy + " names " + home.string() + ", which is no folder");
    if (!IsFolder(home / "data"))
        throw PUsageError(namedBy + " names " + home.string() + ", which holds no data/ folder of tables");
}

}  // namespace

PCliSettings::PCliSettings(const PCliArguments& arguments)
{
    std::string error;
    const std::optional<std::filesystem::path> home =
        PHomeFolder::Choose(arguments.Value(kHomeOption), OsProcess::CurrentExecutable(), error);
    if (!home)
        throw PUsageError("cannot use the home folder: " + error);
    RequireTables(PHomeFolder::NamedBy(arguments.Value(kHomeOption)), *home);
    itsHome = home->string();
    // File and folder names are appended to itsHome as plain text, so it has to end in a slash.
    if (itsHome.empty() || itsHome.back() != '/')
        itsHome += '/';
    const std::optional<std::string> criteria = arguments.Value(kCriteriaOption);
    itsCriteriaNamed = criteria.has_value();
    itsCriteriaPath = criteria.value_or(PSearchCriteriaFile::PathIn(itsHome));
    LoadPreferences(arguments);
}

PCliSettings::~PCliSettings() = default;

void PCliSettings::LoadPreferences(const PCliArguments& arguments)
{
    const std::optional<std::string> named = arguments.Value(kPreferencesOption);
    const std::string path = named.value_or(DataFolder() + "PREF.TBL");
    std::unique_ptr<PPreferences> preferences;
    // A named file is restored even if it does not exist, so that a mistyped path ends in an error
    // and not in silent defaults.
    if (named || Exists(path)) {
        preferences = PPreferencesFile::Restore(path);
        if (!preferences)
            throw PUsageError(path + ": the preferences cannot be read (missing or damaged)");
    } else {
        preferences = std::make_unique<PPreferences>(PPreferences::MakeDefaults());
    }
    // The options change the preferences before the analysis conditions are applied from them; in
    // the other order they would miss that step.
    PConditionOptions::Apply(arguments, *preferences);
    preferences->ApplyAnalysisConditions();
    AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    // Set after ApplyAnalysisConditions, so dna is true whatever the preferences left there.
    conditions.dna = true;
    PAnalysisSettings::Current().SetConditions(conditions);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty;
    // itsPreferences does not own the object.
    itsPreferences = preferences.get();
    PPreferences::SetCurrent(std::move(preferences));
}

PSearchCriteria PCliSettings::LoadCriteria() const
{
    if (!itsCriteriaNamed && !Exists(itsCriteriaPath)) {
        PSearchCriteria criteria = PSearchCriteria::MakeDefault();
        criteria.offTarget = itsPreferences->offTargetDefault;
        return criteria;
    }
    PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load(itsCriteriaPath, itsPreferences->offTargetDefault);
    // Any warning from the load is fatal here, even for a file the user did not name.
    if (!loaded.warning.empty())
        throw PUsageError(itsCriteriaPath + ": the search criteria cannot be read (missing or damaged)");
    return *loaded.criteria;
}
