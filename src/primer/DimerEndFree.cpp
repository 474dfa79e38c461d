#include "primer/DimerEndFree.h"

#include <algorithm>

DimerEndFree::DimerEndFree(double kelvin) : table(StructureParameterTable::Get()), kelvin(kelvin) {}

double DimerEndFree::Of(bool open, int firstNeighbour, int x, int secondNeighbour) const
{
    const int y = 3 - x;
    const bool mismatched = firstNeighbour >= 0 && secondNeighbour >= 0 &&
                            !StructureParameterTable::Pairs(firstNeighbour, secondNeighbour);
    const bool hasFirst = firstNeighbour >= 0;
    const bool hasSecond = secondNeighbour >= 0 && (firstNeighbour < 0 || mismatched);
    const double bare = Free(table.TerminalPair(x, y));
    const double firstDangle =
        Free(open ? table.DanglingEnd(firstNeighbour, x, -1, y) : table.DanglingEnd(x, firstNeighbour, y, -1));
    const double secondDangle =
        Free(open ? table.DanglingEnd(-1, x, secondNeighbour, y) : table.DanglingEnd(x, -1, y, secondNeighbour));
    double best = bare;
    if (hasFirst)
        best = std::min(best, bare + firstDangle);
    if (hasSecond)
        best = std::min(best, bare + secondDangle);
    if (hasFirst && hasSecond) {
        best = std::min(best, bare + firstDangle + secondDangle);
        if (mismatched)
            best = std::min(best, bare + Free(open ? table.TerminalMismatch(firstNeighbour, x, secondNeighbour, y)
                                                   : table.TerminalMismatch(x, firstNeighbour, y, secondNeighbour)));
    }
    return best;
}
