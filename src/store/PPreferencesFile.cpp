#include "store/PPreferencesFile.h"

#include "store/PPreferences.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"

#include <cmath>

std::unique_ptr<PPreferences> PPreferencesFile::Restore(const std::string& path)
{
    RWFile file(path.c_str(), "rb");
    if (!file.isValid() || file.IsEmpty())
        return nullptr;
    return RestoreFrom(file);
}

std::unique_ptr<PPreferences> PPreferencesFile::RestoreFromBytes(std::string bytes)
{
    if (bytes.empty())
        return nullptr;
    RWFile file = RWFile::fromMemory(std::move(bytes), "PREF.TBL");
    return RestoreFrom(file);
}

std::unique_ptr<PPreferences> PPreferencesFile::RestoreFrom(RWFile& file)
{
    std::unique_ptr<PPreferences> preferences;
    try {
        PPreferences* restored = nullptr;
        file >> restored;
        preferences.reset(restored);
    } catch (const RWExternalErr&) {
        return nullptr;
    }
    if (preferences == nullptr || !file.Eof() || !IsSound(*preferences))
        return nullptr;
    return preferences;
}

bool PPreferencesFile::IsSound(const PPreferences& preferences)
{
    const bool listsMatch = preferences.recentFilePaths.has_value() == preferences.recentFileKinds.has_value() &&
                            (!preferences.recentFilePaths ||
                             preferences.recentFilePaths->size() == preferences.recentFileKinds->size());
    bool finite = std::isfinite(preferences.nucleicAcidConcentration) &&
                  std::isfinite(preferences.monovalentIonConcentration) &&
                  std::isfinite(preferences.freeMgConcentration) && std::isfinite(preferences.totalNaEquivalent) &&
                  std::isfinite(preferences.freeEnergyTemperature) && std::isfinite(preferences.dntpConcentration) &&
                  preferences.dntpConcentration >= 0;
    const bool knownModel = preferences.thermodynamicModel >= PPreferences::kClassicModel &&
                            preferences.thermodynamicModel <= PPreferences::kUnifiedModel &&
                            preferences.saltCorrection >= PPreferences::kSaltSantaLucia1998 &&
                            preferences.saltCorrection <= PPreferences::kSaltOwczarzy2008;
    for (float weight : preferences.ratingWeights)
        finite = finite && std::isfinite(weight);
    return listsMatch && finite && knownModel;
}

bool PPreferencesFile::Store(const PPreferences& preferences, const std::string& path, std::string& error)
{
    try {
        RWFile file(path.c_str(), "wb");
        file << static_cast<const RWCollectable*>(&preferences);
        if (file.Flush())
            return true;
        error = file.ErrorText();
    } catch (const RWExternalErr& failure) {
        error = failure.what();
    }
    return false;
}
