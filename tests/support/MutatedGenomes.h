#pragma once
// Copies of a genome with planted differences, made from a seed and written as an aligned
// multi-FASTA whose first record is the genome itself. Every site lies at its own position: a
// substitution carried by `rareCarriers` or `commonCarriers` copies, or a three-base deletion in
// one copy, which the alignment shows as gaps. The raw engine output is taken modulo, never
// through a distribution, so that the same seed plants the same sites everywhere.

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class MutatedGenomes {
public:
    struct Substitution {
        int32_t position = 0;
        char base = 'A';
        int carriers = 0;
    };

    MutatedGenomes(const std::string& genome, int copies, std::uint32_t seed, int32_t spacing)
        : itsGenome(genome), itsRows(std::size_t(copies), genome)
    {
        std::mt19937 engine(seed);
        const auto below = [&engine](std::uint32_t limit) { return int32_t(engine() % limit); };
        for (int32_t from = 0; from + spacing <= int32_t(genome.size()); from += spacing) {
            const int32_t position = from + 3 + below(std::uint32_t(spacing - 6));
            if (below(5) == 0) {
                PlantDeletion(position, below(std::uint32_t(copies)));
                continue;
            }
            const int carriers = below(2) == 0 ? kRareCarriers : kCommonCarriers;
            // Drawn one by one: the order a call's arguments are worked out in differs by compiler.
            const int32_t firstCopy = below(std::uint32_t(copies));
            const int32_t shift = below(3);
            PlantSubstitution(position, carriers, shift, firstCopy);
        }
    }

    static constexpr int kRareCarriers = 1;
    static constexpr int kCommonCarriers = 6;

    std::string AlignedFasta(const std::string& referenceName) const
    {
        std::string text = ">" + referenceName + "\n" + itsGenome + "\n";
        for (std::size_t row = 0; row < itsRows.size(); ++row)
            text += ">copy" + std::to_string(row + 1) + "\n" + itsRows[row] + "\n";
        return text;
    }
    const std::vector<Substitution>& Substitutions() const { return itsSubstitutions; }
    // The reference positions where some copy has a gap.
    const std::set<int32_t>& Gaps() const { return itsGaps; }

private:
    void PlantSubstitution(int32_t position, int carriers, int32_t shift, int32_t firstCopy)
    {
        static constexpr char kBases[] = "ACGT";
        const char original = itsGenome[std::size_t(position)];
        if (std::string_view("ACGT").find(original) == std::string_view::npos)
            return;
        int32_t index = 0;
        while (kBases[index] != original)
            ++index;
        const char base = kBases[(index + 1 + shift) % 4];
        for (int carrier = 0; carrier < carriers; ++carrier)
            itsRows[std::size_t(firstCopy + carrier) % itsRows.size()][std::size_t(position)] = base;
        itsSubstitutions.push_back({position, base, carriers});
    }

    void PlantDeletion(int32_t position, int32_t copy)
    {
        for (int32_t at = position; at < position + 3; ++at) {
            itsRows[std::size_t(copy)][std::size_t(at)] = '-';
            itsGaps.insert(at);
        }
    }

    std::string itsGenome;
    std::vector<std::string> itsRows;
    std::vector<Substitution> itsSubstitutions;
    std::set<int32_t> itsGaps;
};
