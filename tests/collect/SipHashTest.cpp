#include "platform/collect/SipHash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SipHash::Key CountingKey()
{
    SipHash::Key key;
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(i);
    return key;
}

std::string CountingBytes(std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

// The values the authors give for the key 00 01 ... 0f: the message 00 01 ... 0e in their
// paper's appendix, the empty one in their table of test values.
TEST(SipHash, GivesTheAuthorsValues)
{
    SipHash empty(CountingKey());
    EXPECT_EQ(empty.Value(), 0x726fdb47dd0e0e31ull);
    SipHash fifteen(CountingKey());
    fifteen.Add(CountingBytes(15));
    EXPECT_EQ(fifteen.Value(), 0xa129ca6149be45e5ull);
}

TEST(SipHash, GivesTheSameValueHoweverTheBytesAreCutAndAnotherUnderAnotherKey)
{
    const std::string bytes = CountingBytes(37);
    SipHash whole(CountingKey());
    whole.Add(bytes);
    for (std::size_t first = 0; first <= bytes.size(); ++first)
        for (std::size_t second = first; second <= bytes.size(); second += 5) {
            SipHash pieces(CountingKey());
            pieces.Add(std::string_view(bytes).substr(0, first));
            pieces.Add(std::string_view(bytes).substr(first, second - first));
            pieces.Add(std::string_view(bytes).substr(second));
            EXPECT_EQ(pieces.Value(), whole.Value()) << first << " " << second;
        }
    SipHash otherKey(SipHash::Key{});
    otherKey.Add(bytes);
    EXPECT_NE(otherKey.Value(), whole.Value());
}

} // namespace
