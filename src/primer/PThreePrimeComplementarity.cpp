/*
 * Decides whether two primers could pair at a 3' end, either by counting letters or by comparing
 * an alignment's free energy with a limit. The counting path turns pairing into equality: one
 * strand is reverse-complemented, and the other is compared with it letter by letter. Both paths
 * stop at the first hit.
 */
#include "primer/PThreePrimeComplementarity.h"

#include <algorithm>

namespace {

constexpr char noBase = '*';

char ComplementBase(char letter)
{
    switch (letter) {
    case 'A': return 'T';
    case 'C': return 'G';
    case 'G': return 'C';
    case 'T': return 'A';
    default: return noBase;
    }
}

}  // namespace

bool PThreePrimeComplementarity::SameBase(char base, char complementLetter)
{
    // Without the first check, a '*' in a sequence would equal the placeholder and count as a
    // pair.
    return complementLetter != noBase && base == complementLetter;
}

std::string PThreePrimeComplementarity::ReverseComplement(std::string_view sequence)
{
    std::string result;
    for (auto letter = sequence.rbegin(); letter != sequence.rend(); ++letter)
        result += ComplementBase(*letter);
    return result;
}

// A primer shorter than six bases leaves the missing places pairing with nothing.
std::string PThreePrimeComplementarity::TerminalReverseComplement(std::string_view sequence)
{
    // The 3' base comes out first: a primer ending in AAGCTC gives GAGCTT, and ACG alone gives
    // CGT***.
    const std::size_t count = std::min<std::size_t>(terminalBases, sequence.size());
    std::string terminal = ReverseComplement(sequence.substr(sequence.size() - count));
    terminal.resize(terminalBases, noBase);
    return terminal;
}

int PThreePrimeComplementarity::CountMatches(std::string_view sequence, int offset, std::string_view terminal)
{
    int matches = 0;
    for (int k = 0; k < terminalBases; ++k) {
        // A negative offset hangs the terminal over the sequence's start: at -3 only k = 3 to 5
        // are compared, so at most three can match.
        const int place = offset + k;
        if (place >= 0 && place < int(sequence.size()) && SameBase(sequence[std::size_t(place)], terminal[std::size_t(k)]))
            ++matches;
    }
    return matches;
}

bool PThreePrimeComplementarity::Occurs(std::string_view window, std::string_view sequence)
{
    // Adding to start, rather than subtracting the sizes, keeps the unsigned bound from wrapping
    // when the window is the longer. An empty window occurs in any sequence.
    for (std::size_t start = 0; start + window.size() <= sequence.size(); ++start) {
        std::size_t k = 0;
        while (k < window.size() && SameBase(sequence[start + k], window[k]))
            ++k;
        if (k == window.size())
            return true;
    }
    return false;
}

bool PThreePrimeComplementarity::TestAligned(std::string_view primer, std::string_view other,
                                             AlignedStructureSearch& search, float limit)
{
    for (const AlignedStructureSearch::Mode mode :
         {AlignedStructureSearch::Mode::endOfFirst, AlignedStructureSearch::Mode::endOfSecond}) {
        // A false answer skips the alignment for this mode alone; the other end is still tried.
        if (!search.DimerMayBeBelow(primer, other, mode, limit))
            continue;
        const std::optional<AlignedStructureSearch::Figure> dimer = search.Dimer(primer, other, mode);
        if (dimer && dimer->freeEnergy < limit)
            return true;
    }
    return false;
}

bool PThreePrimeComplementarity::Test(std::string_view primer, std::string_view other, int windowLength,
                                      int minimumMatches)
{
    // Signed, because offset starts at -3: three bases or fewer give no offsets, six give -3 to
    // -1.
    const int otherLength = int(other.size());
    const std::string terminal = TerminalReverseComplement(primer);
    for (int offset = -3; offset < otherLength - terminalBases; ++offset) {
        if (CountMatches(other, offset, terminal) >= minimumMatches)
            return true;
        if (offset < 0)
            continue;
        if (offset + windowLength - 1 >= otherLength)
            return false;
        // A negative windowLength cast to unsigned would make substr take all the rest.
        const std::string_view stretch =
            windowLength > 0 ? other.substr(std::size_t(offset), std::size_t(windowLength)) : std::string_view();
        if (Occurs(ReverseComplement(stretch), primer))
            return true;
    }
    // The first loop placed only primer's 3' end, so the other's is counted here, without windows.
    const std::string otherTerminal = TerminalReverseComplement(other);
    for (int offset = -3; offset < int(primer.size()) - terminalBases; ++offset)
        if (CountMatches(primer, offset, otherTerminal) >= minimumMatches)
            return true;
    return false;
}
