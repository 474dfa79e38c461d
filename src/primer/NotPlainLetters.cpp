#include "primer/NotPlainLetters.h"

#include "primer/BaseCode.h"

#include <algorithm>

NotPlainLetters::NotPlainLetters(std::string_view strand) : words((strand.size() + wordBits - 1) / wordBits)
{
    for (std::size_t at = 0; at < strand.size(); ++at)
        if (BaseCode(char(strand[at] & ~0x20)) < 0)
            words[at / wordBits] |= std::uint64_t(1) << (at % wordBits);
}

bool NotPlainLetters::AnyIn(std::size_t start, std::size_t length) const
{
    if (length == 0)
        return false;
    const std::size_t last = start + length - 1;
    const std::uint64_t fromStart = ~std::uint64_t(0) << (start % wordBits);
    const std::uint64_t toLast = ~std::uint64_t(0) >> (wordBits - 1 - last % wordBits);
    const std::size_t firstWord = start / wordBits;
    const std::size_t lastWord = last / wordBits;
    if (firstWord == lastWord)
        return (words[firstWord] & fromStart & toLast) != 0;
    return (words[firstWord] & fromStart) != 0 ||
           std::any_of(words.begin() + std::ptrdiff_t(firstWord + 1), words.begin() + std::ptrdiff_t(lastWord),
                       [](std::uint64_t word) { return word != 0; }) ||
           (words[lastWord] & toLast) != 0;
}
