#pragma once

#include "support/SeededBases.h"

#include <random>
#include <string>

// A primer's partner with one loop put in at a random place inside it: firstGap of the primer's
// bases left without their partners, secondGap other bases put in across them (a bulge where one
// gap is none, a single mismatch where both are one), and up to two bases dangling past each end.
// The bases put in never pair with the primer's across them, so that the loop has the length asked.
inline std::string LoopedPartner(std::mt19937& random, const std::string& primer, int firstGap, int secondGap,
                                 const char* loopBases = "ACGT")
{
    const std::string partner = PairedStrandOf(primer);
    const std::size_t place = 2 + random() % (partner.size() - 3 - std::size_t(firstGap));
    std::string loop = BasesFrom(random, secondGap, loopBases);
    for (std::size_t k = 0; k < loop.size() && k < std::size_t(firstGap); ++k)
        if (loop[k] == partner[place + k])
            loop[k] = loop[k] == 'G' ? 'A' : 'G';
    return BasesFrom(random, int(random() % 3)) + partner.substr(0, place) + loop +
           partner.substr(place + std::size_t(firstGap)) + BasesFrom(random, int(random() % 3));
}
