/*
 * Decides whether a panel request can be designed at all, and supplies the default request and the
 * ranges to cover. Refusal runs its checks in a fixed order and returns the text of the first that
 * fails, so later checks may rely on values that earlier ones have passed. The regions come last,
 * through RegionsOf, which gives an empty list its meaning of the whole reference.
 */
#include "panel/PTileRequest.h"

#include <algorithm>

namespace {

constexpr int kMostPools = 8;

std::string RegionRefusal(const std::vector<PTileRequest::Range>& regions, int32_t referenceLength,
                          int32_t shortestAmplicon)
{
    for (const PTileRequest::Range& range : regions) {
        // Shown 1-based with both ends included, so the half-open [0, 400) reads 1-400.
        const std::string shown = std::to_string(range.start + 1) + "-" + std::to_string(range.end);
        if (range.start < 0 || range.end <= range.start || range.end > referenceLength)
            return "The region " + shown + " does not lie within the reference of " +
                   std::to_string(referenceLength) + " bases.";
        if (range.end - range.start < shortestAmplicon)
            return "The amplicon of at least " + std::to_string(shortestAmplicon) + " bases is longer than the region " +
                   shown + " of " + std::to_string(range.end - range.start) + " bases.";
    }
    return {};
}

}  // namespace

PTileRequest PTileRequest::MakeDefault()
{
    PTileRequest request;
    request.criteria = PSearchCriteria::MakeDefault();
    return request;
}

std::string PTileRequest::Refusal(int32_t referenceLength) const
{
    if (referenceLength <= 0)
        return "The reference is empty.";
    if (std::string refusal = primers.Refusal(); !refusal.empty())
        return refusal;
    // Read after the primers' own criteria have passed, as the length checks below build on it.
    const int32_t twoPrimers = 2 * LongestPrimer();
    // Keeps ShortestAmplicon above 0 for the checks that follow: 400 with a tolerance of 40 gives
    // 360.
    if (ampliconTolerance < 0 || ampliconTolerance >= ampliconLength)
        return "The amplicon length's tolerance " + std::to_string(ampliconTolerance) +
               " must be at least 0 and below the length " + std::to_string(ampliconLength) + ".";
    if (ShortestAmplicon() < twoPrimers)
        return "The amplicon of " + std::to_string(ShortestAmplicon()) + " bases is shorter than two primers (" +
               std::to_string(twoPrimers) + " bases).";
    if (overlap < 0 || overlap >= ShortestAmplicon())
        return "The overlap of " + std::to_string(overlap) + " bases must be at least 0 and shorter than the amplicon (" +
               std::to_string(ShortestAmplicon()) + " bases).";
    if (pools < 1 || pools > kMostPools)
        return "The number of pools " + std::to_string(pools) + " must be 1 to " + std::to_string(kMostPools) + ".";
    // Written as a negation so that NaN, for which both comparisons are false, is refused too.
    if (!(variationThreshold >= 0 && variationThreshold < 1))
        return "The variation threshold must be at least 0 and below 1.";
    // An empty region list stands for the whole reference here. Requests whose primers take the
    // search criteria are let through with one pool.
    if (pools == 1 && regions.empty() && !primers.fromSearchCriteria)
        return "One pool cannot tile a whole reference, as neighbouring amplicons overlap; it is for separate "
               "regions. Give two pools or more, or the regions.";
    if (threePrimeBases < 0 || threePrimeBases > ShortestPrimer())
        return "The 3' end of " + std::to_string(threePrimeBases) + " bases must be 0 to the shortest primer (" +
               std::to_string(ShortestPrimer()) + " bases).";
    if (scheme.empty() || scheme.find_first_of(" \t\r\n") != std::string::npos)
        return "The scheme name \"" + scheme + "\" must be one word.";
    if (maxDegeneracy < 1)
        return "The most degeneracy must be at least 1.";
    // With no regions given, this compares the whole reference with the shortest amplicon, so a
    // reference of 300 bases is refused when that amplicon is 360.
    return RegionRefusal(RegionsOf(referenceLength), referenceLength, ShortestAmplicon());
}

std::vector<PTileRequest::Range> PTileRequest::RegionsOf(int32_t referenceLength) const
{
    if (!regions.empty())
        return regions;
    return {Range{0, referenceLength}};
}
