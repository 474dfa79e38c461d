/*
 * Judges the bases a primer would cover and returns the first verdict that applies: gaps, then
 * variable positions at the 3' end, then degeneracy.
 */
#include "panel/PTilePrimerCheck.h"

#include <algorithm>

namespace {

int BasesOf(char letter)
{
    switch (letter) {
    case 'R': case 'Y': case 'K': case 'M': case 'S': case 'W': return 2;
    case 'B': case 'D': case 'H': case 'V': return 3;
    case 'N': return 4;
    default: return 1;
    }
}

}  // namespace

PTilePrimerCheck::PTilePrimerCheck(const PTileReference& reference, double threshold, int threePrimeBases,
                                   int maxDegeneracy)
    : itsReference(reference), itsThreshold(threshold), itsThreePrimeBases(threePrimeBases),
      itsMaxDegeneracy(maxDegeneracy)
{
}

PTilePrimerCheck::Verdict PTilePrimerCheck::Check(int32_t start, int32_t end, bool forward) const
{
    std::string letters;
    for (int32_t position = start; position < end; ++position) {
        if (itsReference.HasGap(position))
            return Verdict::kGapUnder;
        letters += itsReference.LetterAt(position, itsThreshold);
    }
    // With three 3' bases, a primer at 100-120 is tested at 117-119 when forward and at 100-102
    // when reverse. The max and min keep the stretch within a primer shorter than it.
    const int32_t endFirst = forward ? std::max(start, end - itsThreePrimeBases) : start;
    const int32_t endLast = forward ? end : std::min(end, start + itsThreePrimeBases);
    for (int32_t position = endFirst; position < endLast; ++position) {
        if (itsReference.IsVariable(position, itsThreshold))
            return Verdict::kVariableEnd;
    }
    return Degeneracy(letters) > itsMaxDegeneracy ? Verdict::kTooDegenerate : Verdict::kPasses;
}

int64_t PTilePrimerCheck::Degeneracy(std::string_view letters)
{
    int64_t ways = 1;
    for (const char letter : letters)
        ways = std::min<int64_t>(ways * BasesOf(letter), int64_t{1} << 40);
    return ways;
}
