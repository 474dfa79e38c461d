#pragma once

#include "panel/PTileReference.h"

#include <cstdint>
#include <string_view>

// Whether a primer's place suits the genomes behind the reference: no alignment gap (or
// unknown base) under any of its bases, no variable position under its 3' end, and no more
// degeneracy than allowed where it takes IUPAC letters.
class PTilePrimerCheck {
public:
    enum class Verdict { kPasses, kGapUnder, kVariableEnd, kTooDegenerate };

    PTilePrimerCheck(const PTileReference& reference, double threshold, int threePrimeBases, int maxDegeneracy);

    // The primer covers [start, end) of the reference; a forward primer's 3' end is at `end`,
    // a reverse one's at `start`.
    Verdict Check(int32_t start, int32_t end, bool forward) const;
    // The ways the letters can be read: the product of each IUPAC letter's bases.
    static int64_t Degeneracy(std::string_view letters);

private:
    const PTileReference& itsReference;
    double itsThreshold;
    int itsThreePrimeBases;
    int itsMaxDegeneracy;
};
