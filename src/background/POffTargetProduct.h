#pragma once
// One product a primer pair makes in the background. Positions count from 1 on the record's
// plus strand; strand '+' when the forward primer anneals on the plus strand, '-' when the
// reverse primer does.

#include <cstdint>
#include <string>

struct POffTargetProduct {
    std::string sequenceName;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    char strand = '+';
    std::uint64_t length = 0;
    int forwardMismatches = 0;
    int reverseMismatches = 0;

    bool operator==(const POffTargetProduct&) const = default;
};
