#include "search/PClearStretchTable.h"

#include <algorithm>
#include <cmath>

namespace {

// Far more than a float value and its bucket's edges can differ by in the arithmetic of a look-up.
constexpr double kSlack = 1e-3;

std::size_t ReachedBy(std::span<const float> bounds, double value)
{
    return std::size_t(std::upper_bound(bounds.begin(), bounds.end(), value,
                                        [](double reached, float bound) { return reached < double(bound); }) -
                       bounds.begin());
}

}  // namespace

PClearStretchTable::PClearStretchTable(std::span<const float> bounds, float distance)
{
    std::vector<float> finite;
    std::copy_if(bounds.begin(), bounds.end(), std::back_inserter(finite), [](float bound) { return std::isfinite(bound); });
    if (finite.empty() || bounds.size() >= kUnclearStretch) {
        return;
    }
    const double lowest = std::floor(finite.front() - kReach);
    const auto buckets = std::size_t((finite.back() + kReach - lowest) * kBucketsPerDegree) + 1;
    itsLowest = float(lowest);
    itsEnd = float(buckets);
    itsStretches.resize(buckets);
    const double reach = double(distance) + kSlack;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
        const double from = lowest + double(bucket) / kBucketsPerDegree;
        const double to = from + 1 / double(kBucketsPerDegree);
        // No bound between the bucket's lowest value less the reach and its highest plus it.
        const std::size_t below = ReachedBy(bounds, from - reach);
        const std::size_t above = ReachedBy(bounds, to + reach);
        itsStretches[bucket] = below == above ? uint8_t(below) : kUnclearStretch;
    }
}
