#pragma once

#include "primer/PStructureLines.h"
#include "primer/ThermodynamicAlignment.h"

#include <string_view>

// The four lines of a structure the thermodynamic alignment found, drawn from its pairing so that
// the bonds shown are the ones scored. Paired bases stand in one column over a '|'; the unpaired
// bases of a loop face each other, and the shorter side of a bulge or loop is padded with '-'.
class AlignedStructureDrawing {
public:
    // A dimer: line 1 the first oligo 5' to 3', line 2 the second 3' to 5', line 3 the bonds.
    static PStructureLines Dimer(const ThermodynamicAlignment::Result& pairing, std::string_view first,
                                 std::string_view second);
    // A false priming site: the primer over facing, the template strand it anneals to (5' to 3'),
    // whose ends bear the template's base numbers; reverse: the primer's reverse complement
    // matched the template's text, and the drawing reads the text 5' to 3'.
    static PStructureLines Site(const ThermodynamicAlignment::Result& pairing, std::string_view primer,
                                std::string_view facing, bool reverse, long firstNumber, long lastNumber);
    // A hairpin bent at its loop on the left, as the classic drawings: line 1 the 5' arm read from
    // the loop to the 5' end, line 2 the 3' arm, line 4 '|' or the loop's middle base.
    static PStructureLines Hairpin(const ThermodynamicAlignment::Result& pairing, std::string_view oligo);
};
