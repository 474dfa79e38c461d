#pragma once

#include "primer/ByteTable.h"

#include <array>
#include <string_view>

// Breslauer et al. (1986) nearest-neighbour values of the sixteen ordered
// dinucleotide steps, as positive magnitudes.
class NearestNeighborTable {
public:
    // Position of a letter in "ACGT"; every other letter counts as T.
    static constexpr int BaseIndex(char letter) { return baseIndices[static_cast<unsigned char>(letter)]; }

    static constexpr int StepIndex(char first, char second) { return 4 * BaseIndex(first) + BaseIndex(second); }

    static constexpr double gasConstant = 1.987;  // cal/(K mol)

    static float Enthalpy(int step) { return enthalpy[step]; }  // cal/mol
    static float Entropy(int step) { return entropy[step]; }    // cal/(K mol)

    struct Sums {
        float enthalpy = 0;
        float entropy = 0;
    };

    // Sums over the steps of a base string, accumulated in single precision.
    static Sums SumSteps(std::string_view bases)
    {
        Sums sums;
        for (std::size_t i = 1; i < bases.size(); ++i) {
            const int step = StepIndex(bases[i - 1], bases[i]);
            sums.enthalpy += enthalpy[step];
            sums.entropy += entropy[step];
        }
        return sums;
    }

private:
    static constexpr std::array<unsigned char, 256> baseIndices =
        ByteTable<unsigned char>(3, {{'A', 0}, {'C', 1}, {'G', 2}});
    static constexpr std::array<float, 16> enthalpy = {9100, 6500, 7800, 8600, 5800, 11000, 11900, 7800,
                                                       5600, 11100, 11000, 6500, 6000, 5600, 5800, 9100};
    static constexpr std::array<float, 16> entropy = {24.0f, 17.3f, 20.8f, 23.9f, 12.9f, 26.6f, 27.8f, 20.8f,
                                                      13.5f, 26.7f, 26.6f, 17.3f, 16.9f, 13.5f, 12.9f, 24.0f};
};
