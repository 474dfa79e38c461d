/*
 * Plans how to look a primer up in a seed table and gives the places where it may sit. The
 * constructor tries the cuts of the primer into pieces, lets Cut choose a stretch of each piece by
 * CostOf, and keeps the cheapest plan; Candidates then runs that plan at the four shifts. Keys
 * hold two bits a base with the first base highest, as the table files its words, and the shift
 * lists and exact masks follow the same layout. The table is held by reference and must outlive
 * the search.
 */
#include "background/PSeedSearch.h"

#include "background/PSeedTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How many look-ups ahead the directory, and then the first entry of a run, are asked for: a read
// of memory waits long enough for this many others to be started.
constexpr std::size_t kDirectoryAhead = 16;
constexpr std::size_t kEntriesAhead = 8;

// The variants of a stretch with at most `allowed` of `free` bases changed.
double VariantCount(int free, int allowed)
{
    // Sums the ways to change 0, 1, 2 and more bases, each term derived from the one before: 10
    // free bases with 2 allowed give 1 + 30 + 405 = 436. Vary makes just as many variants, which
    // lets CostOf foresee the look-ups.
    double count = 0, choices = 1;
    for (int changed = 0; changed <= allowed && changed <= free; ++changed) {
        count += choices;
        choices = choices * (free - changed) / (changed + 1) * 3;
    }
    return count;
}

// The bits set in a word whose odd bits are clear.
int EvenBitsIn(std::uint32_t bits)
{
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0fu;
    return static_cast<int>((bits * 0x01010101u) >> 24);
}

// A shift by 32 is undefined for a 32-bit value, so 16 bases get their full mask apart; 2 bases
// give 0xf.
std::uint32_t BitsOfBases(int bases) { return bases >= 16 ? ~0u : (1u << (2 * bases)) - 1; }

} // namespace

PSeedSearch::PSeedSearch(const PSeedTable& table, std::vector<std::uint8_t> codes, std::uint64_t exact,
                         int maxMismatches)
    : itsTable(table), itsCodes(std::move(codes)), itsExact(exact)
{
    const int mismatches = std::max(maxMismatches, 0);
    itsCost = std::numeric_limits<double>::infinity();
    for (int pieces = 1; pieces <= mismatches + 1; ++pieces) {
        // Three mismatches over 1, 2, 3 or 4 pieces leave 3, 1, 1 or 0 to a piece. More pieces
        // mean fewer variants but shorter stretches with more chance hits, so the cost decides.
        const int allowed = mismatches / pieces;
        // The table leaves out words with more unknown bases than this, so a larger allowance
        // could miss sites; 4 mismatches therefore rule out a single piece.
        if (allowed > PSeedTable::kMostUnknown)
            continue;
        double cost = 0;
        std::vector<Stretch> stretches = Cut(pieces, allowed, cost);
        if (!stretches.empty() && cost < itsCost) {
            itsCost = cost;
            itsPieces = std::move(stretches);
            itsAllowed = allowed;
        }
    }
}

std::vector<PSeedSearch::Stretch> PSeedSearch::Cut(int pieces, int allowed, double& cost) const
{
    const int length = static_cast<int>(itsCodes.size());
    std::vector<Stretch> stretches;
    for (int piece = 0; piece < pieces; ++piece) {
        const int from = piece * length / pieces, to = (piece + 1) * length / pieces;
        // The four shifts need that many more bases than the stretch.
        const int widest = std::min(PSeedTable::kWordBases, to - from - (PSeedTable::kStep - 1));
        // A piece needs 10 + 3 = 13 bases. A shorter one voids the whole cut, since the piece that
        // holds few mismatches may be any of them; the cost added up so far then means nothing.
        if (widest < PSeedTable::kMinWidth)
            return {};
        Stretch cheapest{from, widest};
        double least = std::numeric_limits<double>::infinity();
        for (int width = PSeedTable::kMinWidth; width <= widest; ++width)
            for (int offset = from; offset + width + PSeedTable::kStep - 1 <= to; ++offset)
                if (const double each = CostOf({offset, width}, allowed); each < least) {
                    least = each;
                    cheapest = {offset, width};
                }
        stretches.push_back(cheapest);
        cost += least;
    }
    return stretches;
}

// Random sequence's hits: each variant of the whole stretch matches entries / 4^width words.
double PSeedSearch::CostOf(const Stretch& stretch, int allowed) const
{
    const int head = std::min(stretch.width, itsTable.DirectoryBases());
    const auto entries = static_cast<double>(itsTable.EntryCount());
    // With 2^24 entries, a 12-base head meets one entry a run and a 14-base word is met 1/16
    // times.
    const double perRun = entries / std::pow(4.0, head), perWord = entries / std::pow(4.0, stretch.width);
    double cost = 0;
    for (int shift = 0; shift < PSeedTable::kStep; ++shift) {
        const int offset = stretch.offset + shift;
        const double runs = VariantCount(static_cast<int>(ShiftsThatMayDiffer(offset, head).size()), allowed);
        const double hits =
            VariantCount(static_cast<int>(ShiftsThatMayDiffer(offset, stretch.width).size()), allowed) * perWord;
        cost += runs * (kLookupNs + perRun * kEntryNs) + hits * kCandidateNs;
    }
    return cost;
}

std::uint32_t PSeedSearch::KeyOf(int offset, int width) const
{
    std::uint32_t key = 0;
    for (int i = 0; i < width; ++i)
        key = (key << 2) | itsCodes[static_cast<std::size_t>(offset + i)];
    return key;
}

std::vector<int> PSeedSearch::ShiftsThatMayDiffer(int offset, int width) const
{
    std::vector<int> shifts;
    for (int i = 0; i < width; ++i)
        if (((itsExact >> (offset + i)) & 1) == 0)
            shifts.push_back(2 * (width - 1 - i));
    return shifts;
}

std::uint32_t PSeedSearch::ExactBitsOf(int offset, int width) const
{
    std::uint32_t bits = 0;
    for (int i = 0; i < width; ++i)
        if (((itsExact >> (offset + i)) & 1) != 0)
            bits |= 1u << (2 * (width - 1 - i));
    return bits;
}

void PSeedSearch::Vary(std::uint32_t key, const std::vector<int>& shifts, std::size_t from, int left,
                       std::vector<Variant>& variants)
{
    // The unchanged key counts as a variant too. Changes go on from the base after the last one
    // changed, so no set of them comes twice; an XOR with 1, 2 or 3 gives the three other bases.
    variants.push_back({key, left});
    if (left == 0)
        return;
    for (std::size_t i = from; i < shifts.size(); ++i)
        for (std::uint32_t change = 1; change < 4; ++change)
            Vary(key ^ (change << shifts[i]), shifts, i + 1, left - 1, variants);
}

void PSeedSearch::Candidates(std::vector<std::uint64_t>& starts) const
{
    // The table samples positions divisible by four, so one shift puts the stretch on a sampled
    // word: for a site at 993 and a stretch at offset 5, shift 2 reaches 1000.
    for (const Stretch& piece : itsPieces)
        for (int shift = 0; shift < PSeedTable::kStep; ++shift)
            CandidatesAt(piece.offset + shift, piece.width, starts);
}

// The directory is read for each variant of the head, and the words of its run are kept when
// their tail bases, past the directory's, differ in no base that must match and in no more
// bases than the variant leaves. Reads are asked for ahead, so that they overlap.
void PSeedSearch::CandidatesAt(int offset, int width, std::vector<std::uint64_t>& starts) const
{
    const int head = std::min(width, itsTable.DirectoryBases()), tail = width - head;
    const std::uint32_t key = KeyOf(offset, width);
    std::vector<Variant> variants;
    Vary(key >> (2 * tail), ShiftsThatMayDiffer(offset, head), 0, itsAllowed, variants);
    const std::uint32_t tailKey = key & BitsOfBases(tail), tailExact = ExactBitsOf(offset + head, tail);
    const std::uint32_t tailEven = 0x55555555u & BitsOfBases(tail);
    // The table's last bases run to the end of the 16-base word, so those past the stretch are
    // shifted off: with a 12-base directory and a width of 14, the low 4 bits go and two tail
    // bases stay.
    const int tailFrom = 2 * (PSeedTable::kWordBases - width);
    const auto back = static_cast<std::uint64_t>(offset);
    std::vector<PSeedTable::Range> runs(variants.size());
    const std::size_t count = variants.size();
    // Three stages run staggered: at i = 16 the directory is asked for variant 16 and read for
    // variant 8, and the run of variant 0 is scanned. The extra kDirectoryAhead rounds finish the
    // last variants.
    for (std::size_t i = 0; i < count + kDirectoryAhead; ++i) {
        if (i < count)
            itsTable.PrefetchFind(variants[i].head, head);
        if (i >= kDirectoryAhead - kEntriesAhead && i - (kDirectoryAhead - kEntriesAhead) < count) {
            const std::size_t ahead = i - (kDirectoryAhead - kEntriesAhead);
            runs[ahead] = itsTable.Find(variants[ahead].head, head);
            itsTable.PrefetchEntry(runs[ahead].from);
        }
        if (i < kDirectoryAhead)
            continue;
        const std::size_t now = i - kDirectoryAhead;
        for (std::uint64_t entry = runs[now].from; entry < runs[now].to; ++entry) {
            if (tail > 0) {
                const std::uint32_t differ = (itsTable.LastBasesOf(entry) >> tailFrom) ^ tailKey;
                // A base differs when either of its bits does, so both are folded onto the even
                // one and each wrong base counts once.
                const std::uint32_t wrong = (differ | (differ >> 1)) & tailEven;
                if ((wrong & tailExact) != 0 || EvenBitsIn(wrong) > variants[now].left)
                    continue;
            }
            const std::uint64_t at = itsTable.PositionOf(entry);
            // The site starts offset bases before the word; for a word nearer the beginning than
            // that, the unsigned difference would wrap.
            if (at >= back)
                starts.push_back(at - back);
        }
    }
}
