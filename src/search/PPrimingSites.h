#pragma once
// The arithmetic of the Edit Primer window's false-priming sites: the number of a site, the
// site a structure display or a move to a more stable site picks among equally stable ones,
// and how stably the primer binds its own place on the template.
#include <cstdint>
#include <optional>
#include <string_view>

class PStructure;
class RWSortedVector;

class PPrimingSites {
public:
    // Runs of matching columns shorter than this do not bind, except one of kEndRun at the 3' end.
    static constexpr int kBindingRun = 7;
    static constexpr int kEndRun = 6;

    // The user's number of the template base at which a site starts (the second word of its
    // second line, between brackets); nothing when the line holds none.
    static std::optional<long> SiteNumber(const PStructure& site);
    // The number a primer's own start is compared with.
    static long PrimerStart(std::int32_t position, std::int32_t length, bool sense, long firstBaseNumber);
    // The 0-based template index of the base with the user's number.
    static std::int32_t PositionOfNumber(long number, long firstBaseNumber);
    // A free energy as shown with one decimal.
    static float Rounded(float freeEnergy);

    // Among the sites at the head of the list as stable as the first (exactly, or after
    // rounding), the first whose number less slack lies beyond start; else 0.
    static std::size_t ChooseSite(const RWSortedVector& sites, long start, bool rounded, long slack);

    // The primer's own binding energy (negative kcal/mol, rounded) on the sense strand at
    // position: the last run of matching columns that binds; 0 when none does. fivePrime: the
    // primer 5' to 3'.
    static float OwnBinding(std::string_view fivePrime, bool sense, std::int32_t position, std::string_view senseStrand);
};
