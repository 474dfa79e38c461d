#pragma once

#include "primer/NearestNeighborTable.h"

#include <array>
#include <string_view>

// SantaLucia (1998) unified nearest-neighbour values of the sixteen ordered
// dinucleotide steps, as positive magnitudes in whole units, so that sums over
// any window, slid or grown, are exact.
class UnifiedNearestNeighborTable {
public:
    static int Enthalpy(int step) { return enthalpy[std::size_t(step)]; }            // cal/mol
    static int EntropyTenths(int step) { return entropyTenths[std::size_t(step)]; }  // 0.1 cal/(K mol)

    // The free energy of a step at 37 °C in whole tenths of kcal/mol, negative.
    static int FreeEnergyTenths37(int step) { return freeEnergyTenths37[std::size_t(step)]; }

    // What a melting temperature needs to know of a base string.
    struct Duplex {
        int enthalpy = 0;       // sum over the steps, cal/mol
        int entropyTenths = 0;  // sum over the steps, 0.1 cal/(K mol)
        int length = 0;
        int gcCount = 0;
        bool firstGc = false;
        bool lastGc = false;
        bool selfComplementary = false;
    };

    static Duplex Describe(std::string_view bases);
    static bool IsGc(char letter)
    {
        const int base = NearestNeighborTable::BaseIndex(letter);
        return base == 1 || base == 2;
    }
    // Inline, as the search asks for it for every window; an odd strand never pairs with itself.
    static bool IsSelfComplementary(std::string_view bases)
    {
        if (bases.size() % 2 != 0)
            return false;
        for (std::size_t i = 0, j = bases.size(); i < j--; ++i) {
            if (NearestNeighborTable::BaseIndex(bases[i]) + NearestNeighborTable::BaseIndex(bases[j]) != 3)
                return false;
        }
        return true;
    }

private:
    // Order AA AC AG AT CA CC CG CT GA GC GG GT TA TC TG TT.
    static constexpr std::array<int, 16> enthalpy = {7900, 8400, 7800, 7200, 8500, 8000, 10600, 7800,
                                                     8200, 9800, 8000, 8400, 7200, 8200, 8500, 7900};
    static constexpr std::array<int, 16> entropyTenths = {222, 224, 210, 204, 227, 199, 272, 210,
                                                          222, 244, 199, 224, 213, 222, 227, 222};
    static constexpr std::array<int, 16> freeEnergyTenths37 = [] {
        std::array<int, 16> tenths{};
        for (std::size_t step = 0; step < 16; ++step) {
            const double kcal = (enthalpy[step] - 310.15 * entropyTenths[step] / 10.0) / 1000.0;
            tenths[step] = -int(kcal * 10 + 0.5);
        }
        return tenths;
    }();
};
