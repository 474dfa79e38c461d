#pragma once

#include <string>

// How long an oligonucleotide needs to hybridize: the half-time from its
// length and concentration, and the short duration texts that show it.
class PHybridizationTime {
public:
    static constexpr int halfLivesOfTotal = 5;

    // Seconds, for a length in bases and a concentration in pM.
    static double CalcHalfTime(int primerLength, float concentration);
    // " 59 sec", " 59 min 59 sec", " 1 hr", " 1 hr 1 min".
    static std::string DurationText(double seconds);
};
