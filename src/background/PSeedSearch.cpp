#include "background/PSeedSearch.h"

#include "background/PSeedTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The variants of a stretch with at most `allowed` of `free` bases changed.
double VariantCount(int free, int allowed)
{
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

std::uint32_t BitsOfBases(int bases) { return bases >= 16 ? ~0u : (1u << (2 * bases)) - 1; }

} // namespace

PSeedSearch::PSeedSearch(const PSeedTable& table, std::vector<std::uint8_t> codes, std::uint64_t exact,
                         int maxMismatches)
    : itsTable(table), itsCodes(std::move(codes)), itsExact(exact)
{
    const int mismatches = std::max(maxMismatches, 0);
    itsCost = std::numeric_limits<double>::infinity();
    std::vector<Stretch> planned;
    for (int pieces = 1; pieces <= mismatches + 1; ++pieces) {
        const int allowed = mismatches / pieces;
        if (allowed > PSeedTable::kMostUnknown)
            continue;
        double cost = 0;
        std::vector<Stretch> stretches = Cut(pieces, allowed, cost);
        if (!stretches.empty() && cost < itsCost) {
            itsCost = cost;
            planned = std::move(stretches);
            itsAllowed = allowed;
        }
    }
    for (const Stretch& piece : planned)
        for (int shift = 0; shift < PSeedTable::kStep; ++shift)
            itsProbes.push_back(ProbeAt(piece.offset + shift, piece.width));
}

std::vector<PSeedSearch::Stretch> PSeedSearch::Cut(int pieces, int allowed, double& cost) const
{
    const int length = static_cast<int>(itsCodes.size());
    std::vector<Stretch> stretches;
    for (int piece = 0; piece < pieces; ++piece) {
        const int from = piece * length / pieces, to = (piece + 1) * length / pieces;
        // The four shifts need that many more bases than the stretch.
        const int widest = std::min(PSeedTable::kWordBases, to - from - (PSeedTable::kStep - 1));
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
                       std::uint8_t probe, std::vector<Lookup>& lookups)
{
    lookups.push_back({key, probe, static_cast<std::int8_t>(left)});
    if (left == 0)
        return;
    for (std::size_t i = from; i < shifts.size(); ++i)
        for (std::uint32_t change = 1; change < 4; ++change)
            Vary(key ^ (change << shifts[i]), shifts, i + 1, left - 1, probe, lookups);
}

PSeedSearch::Probe PSeedSearch::ProbeAt(int offset, int width) const
{
    const int head = std::min(width, itsTable.DirectoryBases()), tail = width - head;
    return {offset, head, tail, KeyOf(offset + head, tail), ExactBitsOf(offset + head, tail),
            ShiftsThatMayDiffer(offset, head)};
}

void PSeedSearch::Lookups(std::vector<Lookup>& lookups) const
{
    for (std::size_t probe = 0; probe < itsProbes.size(); ++probe)
        Vary(KeyOf(itsProbes[probe].offset, itsProbes[probe].head), itsProbes[probe].headShifts, 0, itsAllowed,
             static_cast<std::uint8_t>(probe), lookups);
}

std::uint64_t PSeedSearch::RunOf(const Lookup& lookup) const
{
    return std::uint64_t{lookup.head} << (2 * (itsTable.DirectoryBases() - itsProbes[lookup.probe].head));
}

void PSeedSearch::PrefetchWords(const Lookup& lookup) const
{
    itsTable.PrefetchEntry(itsTable.Find(lookup.head, itsProbes[lookup.probe].head).from);
}

// A word is kept when its tail, the bases past the directory's, differs in no base that must
// match and in no more bases than the look-up leaves.
void PSeedSearch::Read(const Lookup& lookup, std::vector<std::uint64_t>& starts) const
{
    const Probe& probe = itsProbes[lookup.probe];
    const PSeedTable::Range range = itsTable.Find(lookup.head, probe.head);
    const std::uint32_t even = 0x55555555u & BitsOfBases(probe.tail);
    const int tailFrom = 2 * (PSeedTable::kWordBases - probe.head - probe.tail);
    const auto back = static_cast<std::uint64_t>(probe.offset);
    for (std::uint64_t entry = range.from; entry < range.to; ++entry) {
        if (probe.tail > 0) {
            const std::uint32_t differ = (itsTable.LastBasesOf(entry) >> tailFrom) ^ probe.tailKey;
            const std::uint32_t wrong = (differ | (differ >> 1)) & even;
            if ((wrong & probe.tailExact) != 0 || EvenBitsIn(wrong) > lookup.left)
                continue;
        }
        const std::uint64_t at = itsTable.PositionOf(entry);
        if (at >= back)
            starts.push_back(at - back);
    }
}
