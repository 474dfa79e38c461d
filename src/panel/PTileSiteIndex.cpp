/*
 * Finds where a primer anneals by looking up short words of it instead of scanning the sequence.
 * The constructor files each place of the sequence under its word by a counting sort; LookUp then
 * takes the primer for the plus strand and its reverse complement for the minus strand through
 * StartsOf. The words yield mere candidates, and AnnealsAt judges each against the letters
 * themselves. CanLookUp must be true for a primer before LookUp is called, since WordAt reads
 * kWord letters without a bounds check.
 */
#include "panel/PTileSiteIndex.h"

#include "common/PBaseCode.h"
#include "store/PSequenceAlphabet.h"

#include <algorithm>
#include <cctype>

namespace {

std::uint32_t WordAt(const std::string& letters, std::size_t at)
{
    // Two bits a base, the first letter highest; StartsOf relies on this layout when it changes
    // one base.
    std::uint32_t word = 0;
    for (std::size_t i = at; i < at + PTileSiteIndex::kWord; ++i)
        word = word << 2 | std::uint32_t(std::max(0, PBaseCode::Of(letters[i])));
    return word;
}

}  // namespace

PTileSiteIndex::PTileSiteIndex(const std::string& letters, POffTargetLimits limits)
    : itsLetters(letters), itsLimits(limits), itsFirst((std::size_t{1} << (2 * kWord)) + 1, 0)
{
    for (char& letter : itsLetters)
        letter = char(std::toupper(static_cast<unsigned char>(letter)));
    const std::size_t words = itsLetters.size() < std::size_t(kWord) ? 0 : itsLetters.size() - kWord + 1;
    std::vector<std::uint32_t> wordAt(words);
    for (std::size_t at = 0; at < words; ++at) {
        wordAt[at] = WordAt(itsLetters, at);
        // Counted one slot further on, so that the running sum below turns itsFirst[w] into the
        // first place of word w and the last slot into the total.
        ++itsFirst[wordAt[at] + 1];
    }
    for (std::size_t word = 1; word < itsFirst.size(); ++word)
        itsFirst[word] += itsFirst[word - 1];
    itsPlaces.resize(words);
    std::vector<std::uint32_t> next(itsFirst.begin(), itsFirst.end() - 1);
    // Going through the sequence in order leaves the places of each word ascending.
    for (std::size_t at = 0; at < words; ++at)
        itsPlaces[next[wordAt[at]]++] = std::uint32_t(at);
}

bool PTileSiteIndex::CanLookUp(const std::string& primer) const
{
    // Two mismatches make (2 + 2) / 2 = 2 pieces, so a primer needs at least 18 bases.
    return int(primer.size()) >= Pieces() * kWord;
}

PTileSiteIndex::Sites PTileSiteIndex::LookUp(const std::string& primer) const
{
    if (!std::all_of(primer.begin(), primer.end(), [](char letter) { return PBaseCode::Of(letter) >= 0; }))
        return {};
    return {StartsOf(primer, false), StartsOf(PSequenceAlphabet::ReverseComplement(primer), true)};
}

std::vector<int64_t> PTileSiteIndex::StartsOf(const std::string& pattern, bool minusStrand) const
{
    std::vector<int64_t> candidates;
    const std::size_t pieceLength = pattern.size() / std::size_t(Pieces());
    for (std::size_t offset = 0; offset + pieceLength <= pattern.size(); offset += pieceLength) {
        const std::uint32_t word = WordAt(pattern, offset);
        // Base -1 looks up the word unchanged; for the others, XOR with 1 to 3 gives the three
        // other bases. That is 1 + 9 * 3 = 28 words a piece.
        for (int base = -1; base < kWord; ++base) {
            for (std::uint32_t change = base < 0 ? 0 : 1; change < (base < 0 ? 1u : 4u); ++change) {
                const std::uint32_t looked = word ^ (change << (2 * (kWord - 1 - base)));
                for (std::uint32_t p = itsFirst[looked]; p < itsFirst[looked + 1]; ++p) {
                    // A word nearer the sequence's start than its offset in the primer would put
                    // the site before base 0, and the unsigned subtraction would wrap.
                    if (itsPlaces[p] >= offset)
                        candidates.push_back(int64_t(itsPlaces[p] - offset));
                }
            }
        }
    }
    // A candidate found twice is rare: the few sites, not the many candidates, are put in order.
    std::vector<int64_t> starts;
    for (const int64_t start : candidates) {
        if (AnnealsAt(pattern, minusStrand, start))
            starts.push_back(start);
    }
    std::sort(starts.begin(), starts.end());
    // One site may be reached through several pieces: a perfect one is found by each of them.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

bool PTileSiteIndex::AnnealsAt(const std::string& pattern, bool minusStrand, int64_t start) const
{
    const std::size_t length = pattern.size();
    if (std::size_t(start) + length > itsLetters.size())
        return false;
    // The 3' end reads last on the plus strand, first on the minus strand.
    const std::size_t exact = std::min(length, std::size_t(std::max(0, itsLimits.threePrimeExact)));
    const std::size_t exactFrom = minusStrand ? 0 : length - exact;
    const auto matches = [&](std::size_t i) {
        const char letter = itsLetters[std::size_t(start) + i];
        // The second test keeps an N in the sequence from matching, even though its word was filed
        // as A.
        return letter == pattern[i] && PBaseCode::Of(letter) >= 0;
    };
    // The 3' end first: it turns most candidates away.
    for (std::size_t i = exactFrom; i < exactFrom + exact; ++i) {
        if (!matches(i))
            return false;
    }
    int mismatches = 0;
    const auto fewMismatches = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (!matches(i) && ++mismatches > itsLimits.maxMismatches)
                return false;
        }
        return true;
    };
    // Skips the 3' bases already matched. One of the two ranges is empty, depending on the strand,
    // and both share one mismatch count.
    return fewMismatches(0, exactFrom) && fewMismatches(exactFrom + exact, length);
}
