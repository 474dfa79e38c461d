/*
 * Hashes bytes in pieces of kPiece: each piece has a hash of its own, and the result is the hash
 * of those values in order. Add and Value do this for bytes that arrive in parts, Of for bytes all
 * at hand, its pieces run through PAllCores. Both must cut and number the pieces alike to agree.
 */
#include "background/PPiecewiseHash.h"

#include "background/PAllCores.h"

#include <algorithm>
#include <vector>

namespace {

void AddNumber(SipHash& hash, std::uint64_t number)
{
    // Takes the bytes as they lie in memory, so the result depends on the machine's byte order.
    hash.Add(std::string_view(reinterpret_cast<const char*>(&number), sizeof number));
}

} // namespace

PPiecewiseHash::PPiecewiseHash(const SipHash::Key& key)
    : itsKey(key), itsPieces(key), itsPiece(PieceHash(key, 0))
{
}

SipHash PPiecewiseHash::PieceHash(const SipHash::Key& key, std::uint64_t number)
{
    SipHash hash(key);
    // Ties the value to the piece's place as well as its bytes.
    AddNumber(hash, number);
    return hash;
}

void PPiecewiseHash::Add(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t taken = std::min(bytes.size(), kPiece - itsPieceFill);
        itsPiece.Add(bytes.substr(0, taken));
        itsPieceFill += taken;
        bytes.remove_prefix(taken);
        if (itsPieceFill == kPiece) {
            AddNumber(itsPieces, itsPiece.Value());
            itsPiece = PieceHash(itsKey, ++itsPieceNumber);
            itsPieceFill = 0;
        }
    }
}

std::uint64_t PPiecewiseHash::Value() const
{
    // A copy, so that Add can go on afterwards. A piece just begun but empty is left out, as in
    // Of.
    SipHash pieces = itsPieces;
    if (itsPieceFill > 0)
        AddNumber(pieces, itsPiece.Value());
    return pieces.Value();
}

std::uint64_t PPiecewiseHash::Of(const SipHash::Key& key, std::string_view bytes,
                                 const std::function<void(std::size_t, std::size_t)>& done)
{
    // Rounds up: two and a half pieces give 3, no bytes give 0.
    const std::size_t count = (bytes.size() + kPiece - 1) / kPiece;
    std::vector<std::uint64_t> values(count);
    PAllCores::Run(count, [&](std::uint64_t i) {
        SipHash piece = PieceHash(key, i);
        const std::size_t end = std::min(bytes.size(), (i + 1) * kPiece);
        for (std::size_t at = i * kPiece; at < end; at += kDoneStep) {
            const std::size_t length = std::min(kDoneStep, end - at);
            piece.Add(bytes.substr(at, length));
            if (done)
                done(at, length);
        }
        values[i] = piece.Value();
    });
    SipHash pieces(key);
    for (std::uint64_t value : values)
        AddNumber(pieces, value);
    return pieces.Value();
}
