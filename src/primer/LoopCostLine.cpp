#include "primer/LoopCostLine.h"

#include <algorithm>
#include <cstdlib>

// Each base is the least of the loop's cost less the slope's rise over every length, so the line
// lies under every loop whatever the shape of the costs.
LoopCostLine::LoopCostLine(double kelvin, const Energy& salt)
    : table(StructureParameterTable::Get()), kelvin(kelvin), salt(salt)
{
    const double bulgeRise = (BulgeFree(longest) - BulgeFree(shortestBulge)) / (longest - shortestBulge);
    const double internalRise =
        (InternalFree(longest) - InternalFree(shortestInternal)) / (longest - shortestInternal);
    slope = std::max(0.0, std::min(bulgeRise, internalRise));
    bulgeBase = BulgeFree(shortestBulge) - slope * shortestBulge;
    for (int length = shortestBulge + 1; length <= longest; ++length)
        bulgeBase = std::min(bulgeBase, BulgeFree(length) - slope * length);
    internalBase = InternalFree(shortestInternal) - slope * shortestInternal;
    for (int length = shortestInternal + 1; length <= longest; ++length)
        internalBase = std::min(internalBase, InternalFree(length) - slope * length);
}

double LoopCostLine::BulgeFree(int length) const
{
    return Free(salt + table.BulgeLoop(length));
}

double LoopCostLine::InternalFree(int length) const
{
    double least = Free(salt + table.InternalLoop(length) + table.InternalLoopAsymmetry(length - 2));
    for (int firstGap = 2; firstGap < length; ++firstGap)
        least = std::min(least, Free(salt + table.InternalLoop(length) +
                                     table.InternalLoopAsymmetry(std::abs(length - 2 * firstGap))));
    return least;
}
