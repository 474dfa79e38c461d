#pragma once

#include "primer/StructureParameterTable.h"

// The free energy of the alignment's choice of end of a dimer's helix at a pair, by the bases
// beside it: bare, one or both of them dangling, or a terminal mismatch. Where the bases beside
// could pair, only the first oligo's dangles; a base absent is -1.
class DimerEndFree {
public:
    explicit DimerEndFree(double kelvin);

    // open: the end before the pair, where the helix starts; else the end after it.
    double Of(bool open, int firstNeighbour, int x, int secondNeighbour) const;

private:
    using Energy = StructureParameterTable::Energy;
    double Free(const Energy& energy) const { return energy.enthalpy - kelvin * energy.entropy; }

    const StructureParameterTable& table;
    double kelvin;
};
