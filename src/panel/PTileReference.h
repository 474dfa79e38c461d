#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The reference a panel tiles and, when it came from an alignment of genomes, what the genomes
// hold at each of its bases: the count of each base and of gaps in the alignment's column.
// Columns where the reference itself has a gap are left out, so position i is the reference's
// base i (0-based).
class PTileReference {
public:
    struct Column {
        // A, C, G, T; other letters (N, IUPAC codes) count toward no base.
        std::array<int32_t, 4> bases{};
        int32_t gaps = 0;
    };

    PTileReference() = default;
    // A single genome: no variation anywhere.
    PTileReference(std::string name, std::string letters);
    // The reference's letters (gaps taken out) with the columns of the alignment.
    PTileReference(std::string name, std::string letters, std::vector<Column> columns, int32_t genomes);

    const std::string& GetName() const { return itsName; }
    const std::string& GetLetters() const { return itsLetters; }
    int32_t GetLength() const { return static_cast<int32_t>(itsLetters.size()); }
    // 1 for a single genome.
    int32_t GetGenomeCount() const { return itsGenomes; }
    bool HasVariation() const { return !itsColumns.empty(); }

    // The fraction of genomes (0..1) whose base at the position is not the commonest one,
    // gaps counted as differing; 0 for a single genome.
    double MinorFraction(int32_t position) const;
    // Whether some genome has a gap (or the reference is unknown, N) at the position.
    bool HasGap(int32_t position) const;
    // The letter a primer takes at the position: the reference's base, or the IUPAC code of
    // every base held by more than `threshold` of the genomes when the position is variable.
    char LetterAt(int32_t position, double threshold) const;
    // Whether the position is variable: MinorFraction above the threshold.
    bool IsVariable(int32_t position, double threshold) const { return MinorFraction(position) > threshold; }

private:
    std::string itsName;
    std::string itsLetters;
    std::vector<Column> itsColumns;
    int32_t itsGenomes = 1;
};
