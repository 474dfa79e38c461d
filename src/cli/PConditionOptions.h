#pragma once

#include "cli/PCliArguments.h"

class PPreferences;

// The reaction conditions of a subcommand's Tm and free energies as options, named as users of
// primer3's oligotm know them. Each one given overrides the value of the preferences the run
// works under, so that every figure of the run is made under the conditions chosen.
class PConditionOptions {
public:
    static constexpr const char* kModel = "--tm-model";
    static constexpr const char* kSaltCorrection = "--salt-correction";
    static constexpr const char* kMonovalent = "--mv";
    static constexpr const char* kMagnesium = "--dv";
    static constexpr const char* kDntp = "--dntp";
    static constexpr const char* kStrands = "--dna-conc";

    static constexpr const char* kHelp =
        "Reaction conditions (default: those of the preferences):\n"
        "  --tm-model classic|unified  the nearest-neighbour values and Tm formula: the classic\n"
        "                          model, or the unified values of SantaLucia (1998)\n"
        "  --salt-correction santalucia|owczarzy2004|owczarzy2008\n"
        "                          how the unified model's Tm follows the ions: SantaLucia\n"
        "                          (1998) or Owczarzy et al. (2004), each with Mg2+ as the Na+\n"
        "                          equivalent of von Ahsen et al. (2001), mv + 120 x sqrt(dv -\n"
        "                          dntp); or Owczarzy et al. (2008), which reads Mg2+ and dNTPs\n"
        "                          apart\n"
        "  --mv MM                 monovalent ions (Na+, K+), 0 to 10000 mM\n"
        "  --dv MM                 free Mg2+, 0.1 to 100 mM\n"
        "  --dntp MM               dNTPs, 0 to 100 mM\n"
        "  --dna-conc NM           primer (strand) concentration, 0.001 to 1000000 nM\n"
        "The classic model takes the ions as their total Na+ equivalent, mv + 4 x sqrt(1000 x dv).\n";

    // The options added to a subcommand's.
    static void AddTo(PCliArguments::Spec& spec);
    // The conditions given into the preferences; a value out of its range is a PUsageError.
    static void Apply(const PCliArguments& arguments, PPreferences& preferences);

private:
    static void ApplyModel(const PCliArguments& arguments, PPreferences& preferences);
    static void ApplyConcentrations(const PCliArguments& arguments, PPreferences& preferences);
};
