/*
 * Collects the numbers of the set bits, word by word from the lowest, clearing each bit once read.
 */
#include "primer/PStartMarks.h"

#include <bit>

std::vector<int> PStartMarks::MarkedStarts() const
{
    std::vector<int> starts;
    for (std::size_t word = 0; word < words.size(); ++word) {
        for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1)
            starts.push_back(int(word * 64) + std::countr_zero(bits));
    }
    return starts;
}
