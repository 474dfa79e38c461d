#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The figures of alignments already made at one set of conditions, by the oligos and the kind
// of alignment: a search meets the same candidates at each stringency and again when it rates
// the primers it keeps, and aligns each once. Bounded: it starts afresh when full.
class AlignedFigureMemo {
public:
    static constexpr std::size_t capacity = std::size_t{1} << 15;

    // What one alignment gave: its free energy (kcal/mol) and Tm (°C), or its bound alone.
    struct Entry {
        bool formed = false;
        float freeEnergy = 0;
        float meltingTemperature = 0;
        double bound = 0;
    };

    // kind tells the alignments apart: a hairpin, a dimer or a bound, and the dimer's mode.
    static std::string KeyOf(char kind, std::string_view first, std::string_view second);

    std::optional<Entry> Find(const std::string& key) const;
    void Keep(std::string key, const Entry& entry);
    std::size_t Size() const { return entries.size(); }

private:
    std::unordered_map<std::string, Entry> entries;
};
