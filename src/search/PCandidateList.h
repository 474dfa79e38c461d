#pragma once

#include "search/PDefaultInitAllocator.h"

#include <cstdint>
#include <vector>

// Candidate windows of one strand as plain arrays: start position and length, in
// enumeration order (ascending start, then ascending length).
class PCandidateList {
public:
    void Reserve(std::size_t count)
    {
        starts.reserve(count);
        lengths.reserve(count);
    }
    void Clear()
    {
        starts.clear();
        lengths.clear();
    }
    void Add(int32_t start, int32_t length)
    {
        starts.push_back(start);
        lengths.push_back(length);
    }
    std::size_t Size() const { return starts.size(); }

    // The filters size their output to their input before they fill it.
    using Numbers = std::vector<int32_t, PDefaultInitAllocator<int32_t>>;
    Numbers starts;
    Numbers lengths;
};
