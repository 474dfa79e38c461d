#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/ThermodynamicAlignment.h"
#include "primer/UnifiedMeltingModel.h"
#include "search/PCandidateList.h"
#include "search/PStructureLimits.h"

#include <cstdint>
#include <string_view>

class PSearchTexts;

// Drops the candidates whose most stable hairpin or self dimer passes the structure limits:
// under the unified model by the thermodynamic alignment, its free energy and its Tm against the
// primer's own; under the classic model by the stem rules' free energy (the Tm margin has no
// structure Tm to read there). Letters that cannot be aligned give no figure and pass.
class PStructureLimitFilter {
public:
    PStructureLimitFilter(const PSearchTexts& texts, const AnalysisConditions& conditions);

    void Filter(const PCandidateList& in, PCandidateList& out, int32_t& rejected, const PStructureLimits& limits,
                bool isSense) const;
    // letters 5' to 3'.
    bool Rejects(std::string_view letters, const PStructureLimits& limits) const;

private:
    bool RejectsAligned(std::string_view letters, const PStructureLimits& limits) const;
    bool RejectsByStems(std::string_view letters, const PStructureLimits& limits) const;
    static bool TooStable(const ThermodynamicAlignment::Result& structure, double primerTm,
                          const PStructureLimits& limits);

    const PSearchTexts& itsTexts;
    AnalysisConditions itsConditions;
    UnifiedMeltingModel itsDuplex;
    // Keeps its working tables between candidates.
    mutable ThermodynamicAlignment itsAlignment;
};
