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
    const std::size_t end = start + length;
    for (std::size_t at = start; at < end;) {
        const std::size_t bit = at % wordBits;
        const std::size_t count = std::min(wordBits - bit, end - at);
        const std::uint64_t ones = count == wordBits ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1;
        if (words[at / wordBits] & ones << bit)
            return true;
        at += count;
    }
    return false;
}
