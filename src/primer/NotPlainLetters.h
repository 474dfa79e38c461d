#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Where a strand holds a letter the thermodynamic alignment refuses (any but A, C, G and T in
// either case), a bit a letter, so that a stretch of it is checked in a word or two.
class NotPlainLetters {
public:
    explicit NotPlainLetters(std::string_view strand);

    // Whether the stretch of length letters from start holds one; the stretch lies in the strand.
    bool AnyIn(std::size_t start, std::size_t length) const;

private:
    static constexpr std::size_t wordBits = 64;

    std::vector<std::uint64_t> words;
};
