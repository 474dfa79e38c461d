#include "background/PPiecewiseHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

const SipHash::Key kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::uint64_t SipOf(std::string_view bytes)
{
    SipHash hash(kKey);
    hash.Add(bytes);
    return hash.Value();
}

std::string NumberBytes(std::uint64_t number) { return std::string(reinterpret_cast<const char*>(&number), 8); }

// Piece i hashes its number, then its bytes; the whole hashes the pieces' hashes in order.
std::uint64_t ByHand(const std::string& bytes)
{
    std::string values;
    for (std::size_t i = 0; i * PPiecewiseHash::kPiece < bytes.size(); ++i)
        values += NumberBytes(SipOf(NumberBytes(i) + bytes.substr(i * PPiecewiseHash::kPiece, PPiecewiseHash::kPiece)));
    return SipOf(values);
}

TEST(PiecewiseHash, HashesEachPieceUnderItsNumberThenThePiecesHashes)
{
    const std::size_t piece = PPiecewiseHash::kPiece;
    std::string bytes(2 * piece + 5, 'a');
    for (std::size_t i = 0; i < bytes.size(); i += 4093)
        bytes[i] = static_cast<char>(i % 251);
    for (std::size_t length : {std::size_t{0}, std::size_t{7}, piece, piece + 1, 2 * piece + 5}) {
        const std::string some = bytes.substr(0, length);
        const std::uint64_t expected = ByHand(some);
        EXPECT_EQ(PPiecewiseHash::Of(kKey, some), expected) << length;
        // Streamed in pieces that do not fall on the hash's own.
        PPiecewiseHash streamed(kKey);
        for (std::size_t at = 0; at < some.size(); at += 1000003)
            streamed.Add(std::string_view(some).substr(at, 1000003));
        EXPECT_EQ(streamed.Value(), expected) << length;
    }
    // Two pieces that trade places give another hash.
    std::string traded = bytes.substr(piece, piece) + bytes.substr(0, piece);
    EXPECT_NE(PPiecewiseHash::Of(kKey, traded), PPiecewiseHash::Of(kKey, bytes.substr(0, 2 * piece)));
}

// What is hashed is told a MiB at a time, within each piece, so that a caller may let it go:
// 35 MiB and 5 bytes are 32 steps of the first piece, 3 of the second and its last 5 bytes.
TEST(PiecewiseHash, TellsEachMibOnceWhenItIsHashed)
{
    const std::size_t mib = std::size_t{1} << 20;
    const std::string bytes(35 * mib + 5, 'c');
    std::mutex lock;
    std::vector<std::pair<std::size_t, std::size_t>> told;
    const std::uint64_t hash = PPiecewiseHash::Of(kKey, bytes, [&](std::size_t offset, std::size_t length) {
        std::lock_guard guard(lock);
        told.emplace_back(offset, length);
    });
    EXPECT_EQ(hash, ByHand(bytes));
    std::sort(told.begin(), told.end());
    std::vector<std::pair<std::size_t, std::size_t>> expected;
    for (std::size_t step = 0; step < 35; ++step)
        expected.emplace_back(step * mib, mib);
    expected.emplace_back(35 * mib, 5);
    EXPECT_EQ(told, expected);
}

} // namespace
