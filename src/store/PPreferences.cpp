#include "store/PPreferences.h"

#include "store/PMessageSink.h"
#include "platform/collect/RWCollectableInt.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWOrdered.h"
#include "primer/IonEquivalent.h"
#include "primer/PAnalysisSettings.h"

#include <algorithm>
#include <cmath>

namespace {

const auto preferencesRegistration = RWFactoryRegistration::of<PPreferences>(PPreferences::kClassId, "PPreferences");

std::unique_ptr<PPreferences>& CurrentPreferences()
{
    static std::unique_ptr<PPreferences> current;
    return current;
}

template <class Entry>
std::unique_ptr<Entry> RestoreAs(RWFile& file, bool allowNil)
{
    RWCollectable* object = nullptr;
    file >> object;
    std::unique_ptr<RWCollectable> owned(object);
    if (owned == nullptr && allowNil)
        return nullptr;
    auto* entry = dynamic_cast<Entry*>(owned.get());
    if (entry == nullptr)
        throw RWExternalErr(std::string("File ") + file.GetName() + " holds damaged preferences");
    owned.release();
    return std::unique_ptr<Entry>(entry);
}

// The store knows objects by address, so every object of one stored graph must stay alive,
// at its own address, until the whole graph is written.
template <class Entry, class Value>
class StoredList {
public:
    explicit StoredList(const std::optional<std::vector<Value>>& values) : present(values.has_value())
    {
        if (present)
            for (const Value& value : *values)
                list.insert(new Entry(value));
    }
    ~StoredList() { list.clearAndDestroy(); }
    StoredList(const StoredList&) = delete;
    StoredList& operator=(const StoredList&) = delete;

    const RWCollectable* Get() const { return present ? &list : nullptr; }

private:
    bool present;
    RWOrdered list;
};

template <class Entry, class Value>
std::optional<std::vector<Value>> RestoreList(RWFile& file, Value (*valueOf)(const Entry&))
{
    // A failed restore deletes every object it made, the list's entries included.
    std::unique_ptr<RWOrdered> list = RestoreAs<RWOrdered>(file, true);
    if (list == nullptr)
        return std::nullopt;
    std::vector<Value> values;
    for (const RWCollectable* item : *list) {
        const auto* entry = dynamic_cast<const Entry*>(item);
        if (entry == nullptr)
            throw RWExternalErr(std::string("File ") + file.GetName() + " holds damaged preferences");
        values.push_back(valueOf(*entry));
    }
    list->clearAndDestroy();
    return values;
}

std::string TextOf(const RWCollectableString& entry)
{
    return std::string(entry.data(), entry.length());
}

int ValueOf(const RWCollectableInt& entry)
{
    return entry.value();
}

} // namespace

PPreferences PPreferences::MakeDefaults()
{
    PPreferences defaults;
    defaults.defaultPrimerLength = 25;
    defaults.maxPairsSearched = 100;
    defaults.nucleicAcidConcentration = 250.0;
    defaults.monovalentIonConcentration = 50.0f;
    defaults.freeMgConcentration = 1.5f;
    defaults.totalNaEquivalent = 204.9f;
    defaults.freeEnergyTemperature = 25.0f;
    defaults.ratingWeights = {1.7f, 0, 1.4f, 0, 1.5f, 0, 0, 1.3f};
    return defaults;
}

PPreferences* PPreferences::GetCurrent()
{
    return CurrentPreferences().get();
}

void PPreferences::SetCurrent(std::unique_ptr<PPreferences> preferences)
{
    CurrentPreferences() = std::move(preferences);
}

RWCollectable* PPreferences::newSpecies() const
{
    return new PPreferences;
}

RWCollectable* PPreferences::copy() const
{
    return new PPreferences(*this);
}

RWClassID PPreferences::isA() const
{
    return kClassId;
}

void PPreferences::saveGuts(RWFile& file) const
{
    file.Write(defaultPrimerLength);
    file.Write(maxPairsSearched);
    file.Write(nucleicAcidConcentration);
    file.Write(monovalentIonConcentration);
    file.Write(freeMgConcentration);
    file.Write(totalNaEquivalent);
    file.Write(freeEnergyTemperature);
    for (int value : reservedInts)
        file.Write(value);
    for (float weight : ratingWeights)
        file.Write(weight);
    const StoredList<RWCollectableString, std::string> paths(recentFilePaths);
    const StoredList<RWCollectableInt, int> kinds(recentFileKinds);
    const std::array<RWCollectableString, kReservedTexts> texts{RWCString(reservedTexts[0]),
                                                                RWCString(reservedTexts[1]),
                                                                RWCString(reservedTexts[2])};
    file << paths.Get();
    file << kinds.Get();
    for (const RWCollectableString& text : texts)
        file << static_cast<const RWCollectable*>(&text);
    file.Write(reservedLong);
    file.Write(reservedShort);
    file.Write(runningProcessId);
    file.Write(kFormatVersion);
    file.Write(thermodynamicModel);
    file.Write(saltCorrection);
    file.Write(dntpConcentration);
    offTargetDefault.WriteTagged(file);
}

void PPreferences::restoreGuts(RWFile& file)
{
    file.Read(defaultPrimerLength);
    file.Read(maxPairsSearched);
    file.Read(nucleicAcidConcentration);
    file.Read(monovalentIonConcentration);
    file.Read(freeMgConcentration);
    file.Read(totalNaEquivalent);
    file.Read(freeEnergyTemperature);
    for (int& value : reservedInts)
        file.Read(value);
    for (float& weight : ratingWeights)
        file.Read(weight);
    recentFilePaths = RestoreList<RWCollectableString, std::string>(file, &TextOf);
    recentFileKinds = RestoreList<RWCollectableInt, int>(file, &ValueOf);
    for (std::string& text : reservedTexts)
        text = TextOf(*RestoreAs<RWCollectableString>(file, false));
    file.Read(reservedLong);
    file.Read(reservedShort);
    file.Read(runningProcessId);
    RestoreModelFields(file);
}

// A file of format 1 ends here: the model fields keep their defaults. The background default
// follows only when it is not the default.
void PPreferences::RestoreModelFields(RWFile& file)
{
    const PPreferences defaults;
    thermodynamicModel = defaults.thermodynamicModel;
    saltCorrection = defaults.saltCorrection;
    dntpConcentration = defaults.dntpConcentration;
    offTargetDefault = defaults.offTargetDefault;
    if (file.Eof())
        return;
    unsigned short version = 0;
    file.Read(version);
    if (version != kFormatVersion)
        throw RWExternalErr(std::string("File ") + file.GetName() + " holds preferences of an unknown format");
    file.Read(thermodynamicModel);
    file.Read(saltCorrection);
    file.Read(dntpConcentration);
    offTargetDefault.ReadTagged(file, defaults.offTargetDefault);
}

void PPreferences::CopySettings(const PPreferences& source)
{
    defaultPrimerLength = source.defaultPrimerLength;
    maxPairsSearched = source.maxPairsSearched;
    nucleicAcidConcentration = source.nucleicAcidConcentration;
    monovalentIonConcentration = source.monovalentIonConcentration;
    freeMgConcentration = source.freeMgConcentration;
    totalNaEquivalent = source.totalNaEquivalent;
    freeEnergyTemperature = source.freeEnergyTemperature;
    reservedInts = source.reservedInts;
    ratingWeights = source.ratingWeights;
    reservedTexts = source.reservedTexts;
    runningProcessId = source.runningProcessId;
    reservedLong = source.reservedLong;
    reservedShort = source.reservedShort;
    thermodynamicModel = source.thermodynamicModel;
    saltCorrection = source.saltCorrection;
    dntpConcentration = source.dntpConcentration;
    offTargetDefault = source.offTargetDefault;
}

bool PPreferences::Change(long /*changeId*/, const PPreferences& source)
{
    if (&source != this)
        CopySettings(source);
    ApplyAnalysisConditions();
    return true;
}

void PPreferences::ApplyAnalysisConditions() const
{
    PAnalysisSettings& settings = PAnalysisSettings::Current();
    settings.SetConditions(AnalysisConditionsFrom(settings.GetConditions()));
    settings.SetCrossDimerWeight(ratingWeights[kCrossDimerWeightSlot]);
}

AnalysisConditions PPreferences::AnalysisConditionsFrom(AnalysisConditions conditions) const
{
    conditions.nucleicAcidMolar = static_cast<float>(nucleicAcidConcentration * 1e-12);
    conditions.monovalentIonMolar = totalNaEquivalent * 0.001f;
    conditions.freeEnergyKelvin = freeEnergyTemperature + 273.15f;
    conditions.model = thermodynamicModel == kUnifiedModel ? ThermodynamicModel::unified : ThermodynamicModel::classic;
    conditions.saltCorrection = saltCorrection == kSaltOwczarzy2008   ? SaltCorrection::owczarzy2008
                                : saltCorrection == kSaltOwczarzy2004 ? SaltCorrection::owczarzy2004
                                                                      : SaltCorrection::santaLucia1998;
    conditions.monovalentMolar = double(monovalentIonConcentration) / 1000;
    conditions.magnesiumMolar = double(freeMgConcentration) / 1000;
    conditions.dntpMolar = double(dntpConcentration) / 1000;
    return conditions;
}

float PPreferences::TotalNaEquivalent(float monovalent, float magnesium)
{
    return static_cast<float>(IonEquivalent::ClassicMillimolar(monovalent, magnesium));
}

void PPreferences::AddRecentFile(const std::string& path, int kind, PMessageSink& messages)
{
    if (recentFileKinds && recentFileKinds->size() > kRecentFileCount)
        messages.Note("filetypes entry is more than 4");
    if (!recentFilePaths)
        recentFilePaths.emplace();
    if (!recentFileKinds)
        recentFileKinds.emplace();
    auto& paths = *recentFilePaths;
    auto& kinds = *recentFileKinds;
    kinds.resize(paths.size());
    const auto found = std::find(paths.begin(), paths.end(), path);
    if (found != paths.end()) {
        kinds.erase(kinds.begin() + (found - paths.begin()));
        paths.erase(found);
    } else if (paths.size() >= kRecentFileCount) {
        paths.erase(paths.begin());
        kinds.erase(kinds.begin());
    }
    paths.push_back(path);
    kinds.push_back(kind);
}
