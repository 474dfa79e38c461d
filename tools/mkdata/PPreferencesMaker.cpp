#include "mkdata/PPreferencesMaker.h"

#include "mkdata/PTextSource.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"

#include <functional>
#include <map>
#include <set>

namespace {

using Setter = std::function<bool(PPreferences&, const std::vector<double>&)>;

Setter One(std::function<void(PPreferences&, double)> set)
{
    return [set](PPreferences& preferences, const std::vector<double>& values) {
        if (values.size() != 1)
            return false;
        set(preferences, values[0]);
        return true;
    };
}

const std::map<std::string, Setter>& Setters()
{
    static const std::map<std::string, Setter> setters{
        {"defaultPrimerLength", One([](PPreferences& p, double v) { p.defaultPrimerLength = static_cast<int>(v); })},
        {"maxPairsSearched", One([](PPreferences& p, double v) { p.maxPairsSearched = static_cast<int>(v); })},
        {"nucleicAcidConcentration", One([](PPreferences& p, double v) { p.nucleicAcidConcentration = v; })},
        {"monovalentIonConcentration",
         One([](PPreferences& p, double v) { p.monovalentIonConcentration = static_cast<float>(v); })},
        {"freeMgConcentration", One([](PPreferences& p, double v) { p.freeMgConcentration = static_cast<float>(v); })},
        {"totalNaEquivalent", One([](PPreferences& p, double v) { p.totalNaEquivalent = static_cast<float>(v); })},
        {"freeEnergyTemperature",
         One([](PPreferences& p, double v) { p.freeEnergyTemperature = static_cast<float>(v); })},
        {"ratingWeights",
         [](PPreferences& p, const std::vector<double>& values) {
             if (values.size() != PPreferences::kWeightSlots)
                 return false;
             for (std::size_t i = 0; i < values.size(); ++i)
                 p.ratingWeights[i] = static_cast<float>(values[i]);
             return true;
         }},
    };
    return setters;
}

} // namespace

bool PPreferencesMaker::Parse(const PTextSource& source, PPreferences& preferences, std::string& error)
{
    std::set<std::string> given;
    for (const PTextSource::Line& line : source.GetLines()) {
        const std::string& key = line.fields.front();
        const auto setter = Setters().find(key);
        if (setter == Setters().end()) {
            error = source.Where(line, "unknown setting " + key);
            return false;
        }
        if (!given.insert(key).second) {
            error = source.Where(line, key + " is given twice");
            return false;
        }
        std::vector<double> values;
        for (std::size_t i = 1; i < line.fields.size(); ++i) {
            const auto value = PTextSource::ParseNumber(line.fields[i]);
            if (!value) {
                error = source.Where(line, "not a number: " + line.fields[i]);
                return false;
            }
            values.push_back(*value);
        }
        if (!setter->second(preferences, values)) {
            error = source.Where(line, "wrong count of values for " + key);
            return false;
        }
    }
    for (const auto& [key, setter] : Setters()) {
        if (!given.contains(key)) {
            error = source.GetName() + ": " + key + " is missing";
            return false;
        }
    }
    return true;
}

bool PPreferencesMaker::Make(const std::filesystem::path& sourceFolder, const std::filesystem::path& target,
                             std::string& error) const
{
    const auto source = PTextSource::Read(sourceFolder / "preferences.txt", error);
    if (!source)
        return false;
    PPreferences preferences;
    if (!Parse(*source, preferences, error))
        return false;
    return PPreferencesFile::Store(preferences, target.string(), error);
}
