#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The stretch between sorted bounds that a value lies in, where no bound lies within a distance
// of it: looked up by the value's bucket of a sixteenth of a degree, where halving over the
// bounds and testing both neighbours takes many more operations. A bucket near a bound, and a
// value beyond the buckets or no number, leave the answer to the caller.
class PClearStretchTable {
public:
    static constexpr std::size_t kUnclear = SIZE_MAX;

    // bounds ascending; a value reaches the bounds it equals or passes.
    PClearStretchTable(std::span<const float> bounds, float distance);

    // The number of bounds the value has reached, when every bound lies farther than the distance
    // from it; kUnclear when one may not.
    std::size_t Of(float value) const
    {
        const float place = (value - itsLowest) * kBucketsPerDegree;
        if (!(place >= 0 && place < itsEnd)) {
            return kUnclear;
        }
        const uint8_t stretch = itsStretches[std::size_t(int32_t(place))];
        return stretch == kUnclearStretch ? kUnclear : stretch;
    }

private:
    static constexpr float kBucketsPerDegree = 16;
    // How far the buckets reach past the outer bounds, in degrees.
    static constexpr double kReach = 64;
    static constexpr uint8_t kUnclearStretch = UINT8_MAX;

    float itsLowest = 0;
    float itsEnd = 0;
    std::vector<uint8_t> itsStretches;
};
