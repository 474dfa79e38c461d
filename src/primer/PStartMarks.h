#pragma once

#include <cstdint>
#include <vector>

// A set of template starts kept as bits, read back in ascending order in
// time proportional to the words of the set and the starts marked.
class PStartMarks {
public:
    explicit PStartMarks(int size) : size(size), words((std::size_t(size) + 63) / 64) {}

    int Size() const { return size; }
    void Set(int start) { words[start / 64] |= std::uint64_t(1) << (start % 64); }
    void Clear(int start) { words[start / 64] &= ~(std::uint64_t(1) << (start % 64)); }
    std::vector<int> MarkedStarts() const;

private:
    int size;
    std::vector<std::uint64_t> words;
};
