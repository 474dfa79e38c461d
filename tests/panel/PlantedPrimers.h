#pragma once
// Seeded random primers of which every so many carry a stretch of an earlier one's reverse
// complement: pools with dimers of every strength, the same for a seed.

#include "store/PSequenceAlphabet.h"

#include <random>
#include <string>
#include <cstdint>
#include <vector>

struct PlantedPrimers {
    std::uint32_t seed;
    int count;
    std::size_t shortest;
    std::size_t lengths;
    // Every that many primers, from the first, carries a stretch.
    int every;
    std::size_t shortestStretch;
    std::size_t stretchLengths;

    std::vector<std::string> Make() const
    {
        std::mt19937 engine(seed);
        const auto letters = [&](std::size_t length) {
            std::string text(length, 'A');
            for (char& letter : text)
                letter = "ACGT"[engine() % 4];
            return text;
        };
        std::vector<std::string> primers;
        for (int i = 0; i < count; ++i) {
            std::string primer = letters(shortest + engine() % lengths);
            if (i % every == 0 && !primers.empty()) {
                const std::string other = PSequenceAlphabet::ReverseComplement(primers[engine() % primers.size()]);
                const std::size_t length = shortestStretch + engine() % stretchLengths;
                primer.replace(engine() % (primer.size() - length), length, other.substr(0, length));
            }
            primers.push_back(primer);
        }
        return primers;
    }
};
