/*
 * Turns the reaction-condition options of a command line into changes to a PPreferences object.
 * AddTo registers the options with a subcommand before parsing; Apply later writes the given ones
 * into the preferences, first the model choices, then the concentrations. An option that is absent
 * leaves its preference as it was. Words and numbers are checked as they are read, so a bad later
 * option throws after earlier ones have already been stored.
 */
#include "cli/PConditionOptions.h"

#include "cli/PUsageError.h"
#include "store/PPreferences.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The preferences hold the strand concentration in picomolar, while --dna-conc is given in
// nanomolar.
constexpr double kPicomolarPerNanomolar = 1000.0;

// The code of the word among the choices; another word is a PUsageError that lists them.
int ChoiceOf(const std::string& option, const std::string& word,
             const std::vector<std::pair<std::string, int>>& choices)
{
    // Gathers the names passed so far; the list is complete only when no choice matched, which is
    // the one case that uses it.
    std::string names;
    for (const auto& [name, code] : choices) {
        if (name == word)
            return code;
        names += (names.empty() ? "" : ", ") + name;
    }
    throw PUsageError(option + " takes " + names + ", not \"" + word + "\"");
}

}  // namespace

void PConditionOptions::AddTo(PCliArguments::Spec& spec)
{
    spec.valued.insert({kModel, kSaltCorrection, kMonovalent, kMagnesium, kDntp, kStrands});
}

void PConditionOptions::Apply(const PCliArguments& arguments, PPreferences& preferences)
{
    ApplyModel(arguments, preferences);
    ApplyConcentrations(arguments, preferences);
}

void PConditionOptions::ApplyModel(const PCliArguments& arguments, PPreferences& preferences)
{
    if (const std::optional<std::string> model = arguments.Value(kModel))
        preferences.thermodynamicModel = ChoiceOf(
            kModel, *model, {{"classic", PPreferences::kClassicModel}, {"unified", PPreferences::kUnifiedModel}});
    if (const std::optional<std::string> salt = arguments.Value(kSaltCorrection))
        preferences.saltCorrection = ChoiceOf(kSaltCorrection, *salt,
                                              {{"santalucia", PPreferences::kSaltSantaLucia1998},
                                               {"owczarzy2004", PPreferences::kSaltOwczarzy2004},
                                               {"owczarzy2008", PPreferences::kSaltOwczarzy2008}});
}

void PConditionOptions::ApplyConcentrations(const PCliArguments& arguments, PPreferences& preferences)
{
    using Limits = PPreferences::Limits;
    const auto real = [&arguments](const char* option, const Limits& limits) {
        return arguments.Real(option, limits.lowest, limits.highest);
    };
    if (const std::optional<double> monovalent = real(kMonovalent, PPreferences::kMonovalentLimits))
        preferences.monovalentIonConcentration = static_cast<float>(*monovalent);
    if (const std::optional<double> magnesium = real(kMagnesium, PPreferences::kMagnesiumLimits))
        preferences.freeMgConcentration = static_cast<float>(*magnesium);
    // The sodium equivalent is derived from both ions, so giving either one makes it stale. It is
    // worked out after both are stored, so that with --mv alone the new monovalent value is
    // combined with the magnesium of the preferences.
    if (arguments.Has(kMonovalent) || arguments.Has(kMagnesium))
        preferences.totalNaEquivalent =
            PPreferences::TotalNaEquivalent(preferences.monovalentIonConcentration, preferences.freeMgConcentration);
    if (const std::optional<double> dntp = real(kDntp, PPreferences::kDntpLimits))
        preferences.dntpConcentration = static_cast<float>(*dntp);
    // The limits are brought to the option's unit, so that the range check is made on the number
    // as the user typed it.
    const Limits strands{PPreferences::kNucleicAcidLimits.lowest / kPicomolarPerNanomolar,
                         PPreferences::kNucleicAcidLimits.highest / kPicomolarPerNanomolar};
    // Stored back in picomolar: --dna-conc 50 becomes 50000.
    if (const std::optional<double> nanomolar = real(kStrands, strands))
        preferences.nucleicAcidConcentration = *nanomolar * kPicomolarPerNanomolar;
}
