#pragma once
// EMBOSS primersearch, an independent program, run on a FASTA file and primer pairs, with its
// products read back as rows to set beside ours. It allows mismatches as a percentage of each
// primer, rounded down, and has no 3'-end rule and no length limit.

#include "background/POffTargetFinder.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class PrimersearchRun {
public:
    using Row = std::tuple<std::string, std::uint64_t, std::uint64_t, char, int, int>;  // name, start, length,
                                                                                       // strand, mismatches
    static constexpr const char* kProgram = "/usr/bin/primersearch";

    // The products of each pair, or nothing when the program could not be run.
    static std::optional<std::vector<std::set<Row>>> Of(const std::string& fasta,
                                                        const std::vector<POffTargetFinder::PrimerPair>& pairs,
                                                        int mismatchPercent, const std::string& folder);
    static std::set<Row> RowsOf(const std::vector<POffTargetProduct>& products);

private:
    static std::vector<std::set<Row>> Read(const std::string& report,
                                           const std::vector<POffTargetFinder::PrimerPair>& pairs);
};
