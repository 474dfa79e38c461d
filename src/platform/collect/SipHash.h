#pragma once
// SipHash-2-4 (Aumasson and Bernstein, 2012): a keyed 64-bit hash, fed in pieces of any size.
// Without the 16-byte key nobody can work out the hash of given bytes, so a hash kept beside
// the bytes tells that whoever wrote them held the key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class SipHash {
public:
    static constexpr std::size_t kKeySize = 16;
    using Key = std::array<unsigned char, kKeySize>;

    explicit SipHash(const Key& key);

    void Add(std::string_view bytes);
    // The hash of every byte added so far; more may be added after.
    std::uint64_t Value() const;

private:
    void Compress(std::uint64_t word);
    static void Round(std::uint64_t (&state)[4]);

    std::uint64_t itsState[4];
    std::uint64_t itsPending = 0;  // the bytes past the last whole word, lowest first
    std::uint64_t itsLength = 0;
};
