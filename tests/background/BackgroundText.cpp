/*
 * Makes up backgrounds for tests: repeatable filler, reverse complements and copies with chosen
 * bases replaced, so that primer sites can be planted at known places.
 */
#include "background/BackgroundText.h"

#include "platform/collect/FileIdentity.h"

#include <cstdint>
#include <thread>

namespace BackgroundText {

std::string Filler(std::size_t length, unsigned seed)
{
    std::string bases;
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (std::size_t i = 0; i < length; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top two bits pick the letter; the low bits of such a generator repeat after short
        // periods.
        bases += "ACGT"[state >> 30];
    }
    return bases;
}

std::string ReverseComplement(const std::string& bases)
{
    std::string out(bases.rbegin(), bases.rend());
    for (char& base : out)
        base = base == 'A' ? 'T' : base == 'T' ? 'A' : base == 'C' ? 'G' : base == 'G' ? 'C' : base;
    return out;
}

std::string MismatchAt(std::string bases, std::size_t index)
{
    bases[index] = bases[index] == 'A' ? 'C' : 'A';
    return bases;
}

std::string WithMismatches(std::string bases, const std::vector<std::size_t>& at)
{
    // An index listed twice can undo itself: A becomes C, then A again.
    for (std::size_t index : at)
        bases = MismatchAt(bases, index);
    return bases;
}

void WaitUntilOlderThanTheClock(const std::string& path)
{
    const std::optional<FileIdentity> identity = FileIdentity::Of(path);
    // A file without an identity ends the wait at once.
    while (identity && identity->IsRecent(FileIdentity::ClockNs()))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace BackgroundText
