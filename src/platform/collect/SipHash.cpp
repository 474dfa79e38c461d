#include "platform/collect/SipHash.h"

#include <bit>
#include <cstring>

namespace {

std::uint64_t LittleEndianWord(const unsigned char* bytes)
{
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i)
        word = (word << 8) | bytes[i];
    return word;
}

} // namespace

SipHash::SipHash(const Key& key)
{
    const std::uint64_t k0 = LittleEndianWord(key.data()), k1 = LittleEndianWord(key.data() + 8);
    itsState[0] = k0 ^ 0x736f6d6570736575ull;
    itsState[1] = k1 ^ 0x646f72616e646f6dull;
    itsState[2] = k0 ^ 0x6c7967656e657261ull;
    itsState[3] = k1 ^ 0x7465646279746573ull;
}

void SipHash::Round(std::uint64_t (&v)[4])
{
    v[0] += v[1];
    v[1] = std::rotl(v[1], 13) ^ v[0];
    v[0] = std::rotl(v[0], 32);
    v[2] += v[3];
    v[3] = std::rotl(v[3], 16) ^ v[2];
    v[0] += v[3];
    v[3] = std::rotl(v[3], 21) ^ v[0];
    v[2] += v[1];
    v[1] = std::rotl(v[1], 17) ^ v[2];
    v[2] = std::rotl(v[2], 32);
}

void SipHash::Compress(std::uint64_t word)
{
    itsState[3] ^= word;
    Round(itsState);
    Round(itsState);
    itsState[0] ^= word;
}

void SipHash::Add(std::string_view bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    // Fill up a word begun by an earlier piece, then take whole words straight from the bytes.
    while (left > 0 && itsLength % 8 != 0) {
        itsPending |= static_cast<std::uint64_t>(*at++) << (8 * (itsLength % 8));
        ++itsLength;
        --left;
        if (itsLength % 8 == 0) {
            Compress(itsPending);
            itsPending = 0;
        }
    }
    for (; left >= 8; left -= 8, at += 8, itsLength += 8)
        Compress(LittleEndianWord(at));
    for (; left > 0; --left, ++itsLength)
        itsPending |= static_cast<std::uint64_t>(*at++) << (8 * (itsLength % 8));
}

std::uint64_t SipHash::Value() const
{
    std::uint64_t v[4];
    std::memcpy(v, itsState, sizeof v);
    const std::uint64_t last = itsPending | (itsLength << 56);
    v[3] ^= last;
    Round(v);
    Round(v);
    v[0] ^= last;
    v[2] ^= 0xff;
    for (int i = 0; i < 4; ++i)
        Round(v);
    return v[0] ^ v[1] ^ v[2] ^ v[3];
}
