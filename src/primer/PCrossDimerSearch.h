#pragma once

#include "primer/AnalysisConditions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PStructure;

// Finds the duplexes that the sense primer of a pair can form with the
// anti-sense primer. Classic model: for every placement that overlaps at
// least three bases, the first run of complementary bases that qualifies.
// Unified model: the thermodynamic alignment's most stable dimer, and the
// most stable ones pairing either 3' end where those are others.
class PCrossDimerSearch {
public:
    static constexpr std::size_t minimumLength = 10;

    // Both sequences 5' to 3'; the strand flags go to the records' markers.
    PCrossDimerSearch(std::string_view sense, std::string_view antisense, std::int16_t senseStrand,
                      std::int16_t antisenseStrand, const AnalysisConditions& conditions);

    // Classic: in the order of the offsets; empty when a primer is under 10 bases.
    std::vector<std::unique_ptr<PStructure>> Find() const;
    // The free energy of the most stable duplex Find gives (none where it gives none), without
    // making its records.
    std::optional<float> MostStableEnergy() const;

private:
    std::optional<float> MostStableAlignedEnergy() const;
    std::vector<std::unique_ptr<PStructure>> FindAligned() const;
    std::unique_ptr<PStructure> FindAtOffset(int offset) const;
    std::unique_ptr<PStructure> MakeRecord(int offset, int end, int run, bool threePrime) const;
    bool Pairs(int senseIndex, int offset) const;

    std::string sense;
    std::string reversed;    // the anti-sense primer 3' to 5'
    std::string complement;  // its complement; '*' pairs with nothing
    std::int16_t senseStrand;
    std::int16_t antisenseStrand;
    AnalysisConditions conditions;
};
