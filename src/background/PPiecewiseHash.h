#pragma once
// A keyed hash of bytes that can be checked on all cores at once: the bytes are cut in pieces of
// kPiece, each piece hashed with SipHash under the key (its number first, so that pieces cannot
// trade places), and the pieces' hashes hashed again under the key. Written as a stream, checked
// from a mapping.

#include "platform/collect/SipHash.h"

#include <cstdint>
#include <functional>
#include <string_view>

class PPiecewiseHash {
public:
    static constexpr std::size_t kPiece = std::size_t{32} << 20;
    static constexpr std::size_t kDoneStep = std::size_t{1} << 20;

    explicit PPiecewiseHash(const SipHash::Key& key);
    void Add(std::string_view bytes);
    // Of every byte added so far.
    std::uint64_t Value() const;
    // The same of the bytes given at once, their pieces hashed on all cores; done(offset, length)
    // after each kDoneStep of a piece is hashed, from the thread that hashed it, so that a caller
    // letting go of what is done holds a few steps a core rather than a few pieces.
    static std::uint64_t Of(const SipHash::Key& key, std::string_view bytes,
                            const std::function<void(std::size_t, std::size_t)>& done = {});

private:
    static SipHash PieceHash(const SipHash::Key& key, std::uint64_t number);

    SipHash::Key itsKey;
    SipHash itsPieces;
    SipHash itsPiece;
    std::uint64_t itsPieceNumber = 0;
    std::size_t itsPieceFill = 0;
};
