#pragma once
// Runs a panel design as the pair search runs: on the calling thread, its progress shown on a
// meter that lets events run between amplicons, so that the meter's Cancel is pressed and seen
// at the next amplicon. The designer's own design documents make themselves the program's
// current design document while they live; the one that was current is current again after.
#include "panel/PTileDesign.h"

#include <functional>
#include <optional>

class PProgressMeter;
class PTileProgress;

class PTileRun {
public:
    using Design = std::function<PTileDesign(PTileProgress& progress)>;

    // The design, or nothing when Cancel was pressed: a cancelled design is not handed on, so
    // no part of it is kept.
    static std::optional<PTileDesign> Run(const Design& design, PProgressMeter& meter);
};
