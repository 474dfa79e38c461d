/*
 * Derives the ranges a search is given from the record's regions and tests oligos and product
 * sizes against the record's limits. AcceptsPrimer and AcceptsProbe share AcceptsOligo, each with
 * its own limits, and only primers also face the end stability and clamp tests. Places are
 * compared as half-open stretches.
 */
#include "cli/PBoulderRequest.h"

#include "primer/PCPrimer.h"

#include <algorithm>

namespace {

bool IsStrong(char letter)
{
    // S is the IUPAC letter for G or C, so it is strong either way; the test expects upper case.
    return letter == 'G' || letter == 'C' || letter == 'S';
}

}  // namespace

// The left primer must end before the earliest target. With 0 to 499 included and a target at 200
// of length 50, this gives 0 to 199 and RightRange gives 250 to 499. A target at the very start
// leaves last below first.
std::pair<int, int> PBoulderRequest::LeftRange() const
{
    int last = included.End() - 1;
    for (const Span& target : targets)
        last = std::min(last, target.start - 1);
    return {included.start, last};
}

std::pair<int, int> PBoulderRequest::RightRange() const
{
    int first = included.start;
    for (const Span& target : targets)
        first = std::max(first, target.End());
    return {first, included.End() - 1};
}

std::pair<int, int> PBoulderRequest::ProductSpan() const
{
    // Needs at least one range. 100-300 and 500-700 give 100 to 700, so a size in the gap still
    // has to be refused by AcceptsProductSize.
    int smallest = productSizes.front().first;
    int largest = productSizes.front().second;
    for (const auto& [low, high] : productSizes) {
        smallest = std::min(smallest, low);
        largest = std::max(largest, high);
    }
    return {smallest, largest};
}

bool PBoulderRequest::AcceptsPrimer(const PCPrimer& primer, double endStability) const
{
    return AcceptsOligo(primer, primerLimits) && endStability <= maxEndStability &&
           HasClamp(primer.GetSequence().str());
}

bool PBoulderRequest::AcceptsProbe(const PCPrimer& probe) const
{
    return AcceptsOligo(probe, probeLimits);
}

bool PBoulderRequest::AcceptsOligo(const PCPrimer& oligo, const OligoLimits& limits) const
{
    const std::string letters = oligo.GetSequence().str();
    const auto length = static_cast<int>(letters.size());
    // Under relaxation the Tm and GC bounds are the stringency level's, which the search keeps.
    const bool tmAndGc =
        relaxation || (oligo.GetTm() >= limits.minTm && oligo.GetTm() <= limits.maxTm &&
                       oligo.GetGcPercent() >= limits.minGc && oligo.GetGcPercent() <= limits.maxGc);
    return length >= limits.minSize && length <= limits.maxSize && tmAndGc && AvoidsExcluded(oligo) &&
           !HasRunOver(letters, limits.maxPolyX);
}

bool PBoulderRequest::AcceptsProductSize(int size) const
{
    return std::any_of(productSizes.begin(), productSizes.end(),
                       [size](const auto& range) { return size >= range.first && size <= range.second; });
}

bool PBoulderRequest::AvoidsExcluded(const PCPrimer& primer) const
{
    const int start = primer.GetPosition();
    const int end = start + static_cast<int>(primer.GetSequence().length());
    return std::none_of(excluded.begin(), excluded.end(),
                        [start, end](const Span& span) { return start < span.End() && span.start < end; });
}

bool PBoulderRequest::HasRunOver(const std::string& letters, int maxPolyX)
{
    int run = 0;
    for (std::size_t index = 0; index < letters.size(); ++index) {
        // With a limit of 5, the sixth equal letter in a row is the one refused.
        run = index > 0 && letters[index] == letters[index - 1] ? run + 1 : 1;
        if (run > maxPolyX)
            return true;
    }
    return false;
}

bool PBoulderRequest::HasClamp(const std::string& letters) const
{
    const auto clamp = static_cast<std::size_t>(gcClamp);
    // The length test comes first, as stepping back further than the string is long would be
    // undefined. A clamp of 0 tests no letters and passes.
    return letters.size() >= clamp && std::all_of(letters.end() - static_cast<std::ptrdiff_t>(clamp), letters.end(), IsStrong);
}
