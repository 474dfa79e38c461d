#pragma once

#include "primer/StructureParameterTable.h"

// A line under the free energy of every longer loop by its length, with the salt term: a bulge of
// L >= 2 bases costs at least bulgeBase + slope * L, an internal loop of L >= 3 bases at least
// internalBase + slope * L, at its most favourable split. One slope serves both, so that a single
// running least, raised by it at each base it moves on, prices both by length; it is the shallower
// rise of the two from their shortest loop to their longest, and never negative.
class LoopCostLine {
public:
    using Energy = StructureParameterTable::Energy;

    LoopCostLine(double kelvin, const Energy& salt);

    double Slope() const { return slope; }
    double BulgeBase() const { return bulgeBase; }
    double InternalBase() const { return internalBase; }

private:
    static constexpr int longest = StructureParameterTable::longestLoop;
    static constexpr int shortestBulge = 2;
    static constexpr int shortestInternal = 3;

    double BulgeFree(int length) const;
    double InternalFree(int length) const;
    double Free(const Energy& energy) const { return energy.enthalpy - kelvin * energy.entropy; }

    const StructureParameterTable& table;
    double kelvin;
    Energy salt;
    double slope = 0;
    double bulgeBase = 0;
    double internalBase = 0;
};
