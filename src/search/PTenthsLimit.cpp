#include "search/PTenthsLimit.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Far beyond any sum of pentamer energies, and inside the range of the result.
constexpr double kFarTenths = 1e6;

// The limit in tenths (exact: a float times ten fits a double), kept within reach.
double InTenths(float limit)
{
    return std::clamp(double(limit) * 10.0, -kFarTenths, kFarTenths);
}

// The tenth that the limit is the float of, if it is one.
std::optional<double> NamedTenth(float limit)
{
    const double nearest = std::nearbyint(InTenths(limit));
    if (static_cast<float>(nearest / 10.0) == limit) {
        return nearest;
    }
    return std::nullopt;
}

}  // namespace

int32_t PTenthsLimit::HighestAtMost(float limit)
{
    if (std::isnan(limit)) {
        return 0;
    }
    return static_cast<int32_t>(NamedTenth(limit).value_or(std::floor(InTenths(limit))));
}

int32_t PTenthsLimit::LowestAtLeast(float limit)
{
    if (std::isnan(limit)) {
        return 0;
    }
    return static_cast<int32_t>(NamedTenth(limit).value_or(std::ceil(InTenths(limit))));
}
