#include "primer/HairpinBound.h"

#include "primer/BaseCode.h"
#include "primer/IonEquivalent.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

using Energy = StructureParameterTable::Energy;

double FreeAt(double kelvin, const Energy& energy)
{
    return energy.enthalpy - kelvin * energy.entropy;
}

}  // namespace

HairpinBound::HairpinBound(const AnalysisConditions& conditions)
    : table(StructureParameterTable::Get()), kelvin(conditions.freeEnergyKelvin)
{
    PrepareMotifs(conditions);
    PrepareEnds();
}

// As the alignment counts them: each pair after the first adds its phosphates' salt entropy.
void HairpinBound::PrepareMotifs(const AnalysisConditions& conditions)
{
    hasIons = IonEquivalent::VonAhsenMillimolar(conditions) > 0;
    const Energy salt{0, IonEquivalent::PairSaltEntropy(conditions)};
    for (int w = 0; w < 4; ++w)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                for (int z = 0; z < 4; ++z) {
                    const std::size_t code = Code(w, x, y, z);
                    stackFree[code] = float(FreeAt(kelvin, salt + table.Stack(w, x, y, z)));
                    shortBulgeFree[code] = float(FreeAt(kelvin, salt + table.BulgeLoop(1) + table.Stack(w, x, y, z)));
                    terminalMismatchFree[code] = float(FreeAt(kelvin, table.TerminalMismatch(w, x, y, z)));
                }
    for (std::size_t code = 0; code < mismatchFree.size(); ++code) {
        const auto base = [code](int place) { return int(code >> (2 * place)) & 3; };
        mismatchFree[code] = base(4) + base(1) == 3
                                 ? unreached
                                 : float(FreeAt(kelvin, salt + table.Stack(base(5), base(4), base(2), base(1)) +
                                                            table.Stack(base(4), base(3), base(1), base(0))));
    }
    for (int length = 3; length <= StructureParameterTable::longestLoop; ++length)
        hairpinLoopFree[std::size_t(length)] =
            float(FreeAt(kelvin, Energy{0, -salt.entropy} + table.HairpinLoop(length)));
    leastBulge = unreached;
    leastInternalLoop = unreached;
    for (int loop = 2; loop <= StructureParameterTable::longestLoop; ++loop) {
        leastBulge = std::min(leastBulge, float(FreeAt(kelvin, salt + table.BulgeLoop(loop))));
        for (int topGap = 1; topGap < loop && loop >= 3; ++topGap) {
            const Energy internal =
                salt + table.InternalLoop(loop) + table.InternalLoopAsymmetry(std::abs(loop - 2 * topGap));
            leastInternalLoop = std::min(leastInternalLoop, float(FreeAt(kelvin, internal)));
        }
    }
    leastInternalLoop += *std::min_element(terminalMismatchFree.begin(), terminalMismatchFree.end());
}

// A longer bulge adds the terminal A-T terms of its two pairs: the inner one at least the least.
void HairpinBound::PrepareEnds()
{
    float leastTerminalPair = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            terminalPairFree[std::size_t(4 * x + y)] = float(FreeAt(kelvin, table.TerminalPair(x, y)));
            leastTerminalPair = std::min(leastTerminalPair, terminalPairFree[std::size_t(4 * x + y)]);
        }
    leastBulge += leastTerminalPair;
    // The outer end: bare, or with a dangling base on either side, both, or a terminal mismatch.
    for (int x = 0; x < 4; ++x) {
        const int y = 3 - x;
        float top = 0, under = 0, mismatch = 0;
        for (int neighbour = 0; neighbour < 4; ++neighbour) {
            top = std::min(top, float(FreeAt(kelvin, table.DanglingEnd(neighbour, x, -1, y))));
            under = std::min(under, float(FreeAt(kelvin, table.DanglingEnd(-1, x, neighbour, y))));
            for (int other = 0; other < 4; ++other)
                mismatch = std::min(mismatch, float(FreeAt(kelvin, table.TerminalMismatch(neighbour, x, other, y))));
        }
        leastOpenEnd[std::size_t(x)] = terminalPairFree[std::size_t(4 * x + y)] + std::min({top + under, mismatch});
    }
}

void HairpinBound::Load(std::string_view oligo)
{
    length = int(oligo.size());
    for (int i = 0; i < length; ++i) {
        top[std::size_t(i)] = BaseCode(char(std::toupper(static_cast<unsigned char>(oligo[std::size_t(i)]))));
        bottom[std::size_t(length - 1 - i)] = top[std::size_t(i)];
    }
}

float HairpinBound::LoopBonusFree(const int* bases, int loop) const
{
    return float(FreeAt(kelvin, table.LoopBonus(bases, loop)));
}

// Pair (i, j) of the view (top i, bottom j) is the oligo's pair (i, length - 1 - j).
float HairpinBound::BestCell(int i, int j) const
{
    const auto cell = [this](int k, int l) { return cells[std::size_t(k)][std::size_t(l)]; };
    const auto least = [this](int k, int l) { return leastInside[std::size_t(k)][std::size_t(l)]; };
    const Inside inside{cell(i + 1, j + 1), cell(i + 2, j + 2), cell(i + 2, j + 1),
                        cell(i + 1, j + 2), least(i + 1, j + 1), least(i + 2, j + 2)};
    return PairBound(top.data(), i, length - 1 - j, inside);
}

// Past the last pair a row can hold, the four places that the rows outside it read are unreached.
void HairpinBound::KeepLeastOnward(int i, int last)
{
    auto& least = leastInside[std::size_t(i)];
    const auto& row = cells[std::size_t(i)];
    const auto& after = leastInside[std::size_t(i + 1)];
    const int firstUnreached = std::max(last + 1, 0);
    std::fill(least.begin() + firstUnreached, least.begin() + last + 5, unreached);
    float run = unreached;
    for (int j = last; j >= 0; --j) {
        run = std::min({run, row[std::size_t(j)], after[std::size_t(j)]});
        least[std::size_t(j)] = run;
    }
}

// Outward from the loops, as the alignment fills a hairpin: pair (i, j) encloses (k, l), k > i, l > j.
// A row's last pair closes a loop of three bases; the cells past it that inner rows read are unreached.
double HairpinBound::Of(std::string_view oligo)
{
    Load(oligo);
    float best = unreached;
    for (int i = length - 1; i >= 0 && hasIons; --i) {
        const int last = length - 5 - i;
        auto& row = cells[std::size_t(i)];
        std::fill_n(row.begin(), last + 5, unreached);
        const int base = top[std::size_t(i)];
        for (int j = 0; j <= last; ++j) {
            if (base + bottom[std::size_t(j)] != 3)
                continue;
            row[std::size_t(j)] = BestCell(i, j);
            best = std::min(best, row[std::size_t(j)] + leastOpenEnd[std::size_t(base)]);
        }
        KeepLeastOnward(i, last);
    }
    return double(best) / 1000;
}
