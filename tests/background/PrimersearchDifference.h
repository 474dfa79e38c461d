#pragma once
// Why a product primersearch finds is not one of ours. It lacks two of our rules, so a product
// only it finds is explained where the product's own bases show one of them; any other
// difference, and any product only we find, is not.

#include "background/POffTargetFinder.h"
#include "background/POffTargetLimits.h"
#include "background/PrimersearchRun.h"

#include <array>
#include <map>
#include <set>
#include <string>

namespace PrimersearchDifference {

enum class Kind { same, longerThanTheLimit, mismatchAtAThreePrimeEnd, unexplained };

inline constexpr std::array<const char*, 4> kNames = {
    "the same", "longer than our product length limit", "a mismatch among a primer's last bases (our 3'-end rule)",
    "unexplained"};

// The rules the user's search keeps by default, as written here: products up to 3000 bases,
// three mismatches in each primer, none among its last two bases.
inline constexpr POffTargetLimits kOurRules{3000, 3, 2};

// Records by name, their bases as read.
using Records = std::map<std::string, std::string>;

// The one of our rules that leaves the product out, shown on its bases; `same` where none does.
Kind RuleLeavingOut(const PrimersearchRun::Row& row, const Records& records, const POffTargetFinder::PrimerPair& pair,
                    const POffTargetLimits& limits);

// Each row of either set, classed; counts[kind] grows by one per row. A product of ours that one
// of our rules should have left out is unexplained, even where primersearch finds it too.
void Count(const std::set<PrimersearchRun::Row>& ours, const std::set<PrimersearchRun::Row>& theirs,
           const Records& records, const POffTargetFinder::PrimerPair& pair, const POffTargetLimits& limits,
           std::array<int, 4>& counts);

}  // namespace PrimersearchDifference
