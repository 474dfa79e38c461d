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

} // namespace

PSeedSearch::PSeedSearch(const PSeedTable& table, std::vector<std::uint8_t> codes, std::uint64_t exact,
                         int maxMismatches)
    : itsTable(table), itsCodes(std::move(codes)), itsExact(exact)
{
    const int mismatches = std::max(maxMismatches, 0);
    itsCost = std::numeric_limits<double>::infinity();
    for (int pieces = 1; pieces <= mismatches + 1; ++pieces) {
        const int allowed = mismatches / pieces;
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
        const int width = std::min(PSeedTable::kWordBases, to - from - (PSeedTable::kStep - 1));
        if (width < PSeedTable::kMinWidth)
            return {};
        Stretch first{from, width}, last{to - width - (PSeedTable::kStep - 1), width};
        const double firstCost = CostOf(first, allowed), lastCost = CostOf(last, allowed);
        stretches.push_back(firstCost <= lastCost ? first : last);
        cost += std::min(firstCost, lastCost);
    }
    return stretches;
}

double PSeedSearch::CostOf(const Stretch& stretch, int allowed) const
{
    const double perLookup =
        static_cast<double>(itsTable.EntryCount()) / std::pow(4.0, stretch.width);
    double cost = 0;
    for (int shift = 0; shift < PSeedTable::kStep; ++shift) {
        const double variants = VariantCount(
            static_cast<int>(ShiftsThatMayDiffer(stretch.offset + shift, stretch.width).size()), allowed);
        cost += variants * (kLookupNs + perLookup * kCandidateNs);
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

template <typename Visit>
void PSeedSearch::Vary(std::uint32_t key, const std::vector<int>& shifts, std::size_t from, int left, Visit& visit)
{
    visit(key);
    if (left == 0)
        return;
    for (std::size_t i = from; i < shifts.size(); ++i)
        for (std::uint32_t change = 1; change < 4; ++change)
            Vary(key ^ (change << shifts[i]), shifts, i + 1, left - 1, visit);
}

void PSeedSearch::Candidates(std::vector<std::uint64_t>& starts) const
{
    for (const Stretch& piece : itsPieces)
        for (int shift = 0; shift < PSeedTable::kStep; ++shift) {
            const auto offset = static_cast<std::uint64_t>(piece.offset + shift);
            auto visit = [&](std::uint32_t key) {
                const PSeedTable::Range range = itsTable.Find(key, piece.width);
                for (std::uint64_t entry = range.from; entry < range.to; ++entry) {
                    const std::uint64_t at = itsTable.PositionOf(entry);
                    if (at >= offset)
                        starts.push_back(at - offset);
                }
            };
            Vary(KeyOf(piece.offset + shift, piece.width), ShiftsThatMayDiffer(piece.offset + shift, piece.width), 0,
                 itsAllowed, visit);
        }
}
