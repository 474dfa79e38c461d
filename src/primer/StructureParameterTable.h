#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The nearest-neighbour values of DNA structural motifs collected by
// SantaLucia & Hicks (2004) at 1 M Na+, in cal/mol and cal/(K mol): stacks of
// two pairs or of a pair and a mismatch, terminal mismatches, dangling ends,
// loops by length and the bonuses of tri- and tetraloops. Bases are 0..3 for
// A, C, G, T; a motif 5'-wx-3'/3'-yz-5' is read with w over y and x over z.
class StructureParameterTable {
public:
    struct Energy {
        double enthalpy = 0;  // cal/mol
        double entropy = 0;   // cal/(K mol)
        Energy& operator+=(const Energy& other)
        {
            enthalpy += other.enthalpy;
            entropy += other.entropy;
            return *this;
        }
        friend Energy operator+(Energy a, const Energy& b) { return a += b; }
    };

    static constexpr int longestLoop = 30;
    static constexpr Energy initiation{200, -5.7};
    static constexpr Energy terminalAt{2200, 6.9};

    static const StructureParameterTable& Get();

    static constexpr bool Pairs(int x, int y) { return x + y == 3; }

    // Two pairs, or a pair and a single mismatch inside a duplex.
    const Energy& Stack(int w, int x, int y, int z) const { return stacks[Index(w, x, y, z)]; }
    // A pair and the mismatch that ends a helix, the pair on either side.
    const Energy& TerminalMismatch(int w, int x, int y, int z) const { return terminalMismatches[Index(w, x, y, z)]; }
    // An unpaired base beside a pair; the absent base is -1.
    const Energy& DanglingEnd(int w, int x, int y, int z) const { return dangles[DangleIndex(w, x, y, z)]; }
    const Energy& TerminalPair(int x, int y) const
    {
        static constexpr Energy none{};
        return (x == 0 || x == 3) && Pairs(x, y) ? terminalAt : none;
    }

    const Energy& HairpinLoop(int length) const { return hairpinLoops[std::size_t(length)]; }
    const Energy& BulgeLoop(int length) const { return bulgeLoops[std::size_t(length)]; }
    const Energy& InternalLoop(int length) const { return internalLoops[std::size_t(length)]; }
    Energy InternalLoopAsymmetry(int difference) const { return {0, difference * asymmetryEntropy}; }
    // The bonus of a loop of three or four bases with its closing pair, read 5' to 3'; none if not listed.
    // Inline: hairpin searches ask for it at every short loop.
    Energy LoopBonus(const int* bases, int length) const
    {
        if (length != 3 && length != 4)
            return {};
        std::size_t code = 0;
        for (int i = 0; i < length + 2; ++i)
            code = 4 * code + std::size_t(bases[i]);
        const auto& listed = loopBonusListed[std::size_t(length - 3)];
        if ((listed[code / 64] >> (code % 64) & 1) == 0)
            return {};
        return loopBonusTable[std::size_t(length - 3)][code];
    }

private:
    StructureParameterTable();
    static constexpr std::size_t Index(int w, int x, int y, int z) { return std::size_t(64 * w + 16 * x + 4 * y + z); }
    static constexpr std::size_t DangleIndex(int w, int x, int y, int z)
    {
        return std::size_t(125 * (w + 1) + 25 * (x + 1) + 5 * (y + 1) + (z + 1));
    }
    static std::size_t LoopCode(std::string_view motif);
    void SetStackPair(std::string_view motif, Energy energy, std::array<Energy, 256>& table);
    void SetDangle(std::string_view motif, Energy energy);
    static std::array<Energy, longestLoop + 1> LoopTable(const std::array<double, longestLoop + 1>& freeEnergies);

    static constexpr double asymmetryFreeEnergy = 300;  // cal/mol per base of difference
    static const double asymmetryEntropy;

    std::array<Energy, 256> stacks{};
    std::array<Energy, 256> terminalMismatches{};
    std::array<Energy, 625> dangles{};
    std::array<Energy, longestLoop + 1> hairpinLoops{};
    std::array<Energy, longestLoop + 1> bulgeLoops{};
    std::array<Energy, longestLoop + 1> internalLoops{};
    // By the loop's letters with the closing pair, two bits each: triloops, tetraloops.
    std::array<std::array<Energy, 4096>, 2> loopBonusTable{};
    // A bit a code, set where the loop is listed: few are, and the bits stay in cache where the
    // table, read at random codes, does not.
    std::array<std::array<std::uint64_t, 4096 / 64>, 2> loopBonusListed{};
};
