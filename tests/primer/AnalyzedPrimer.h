#pragma once

#include "PTestDesignDocument.h"

#include "primer/PCPrimer.h"

#include <cstdint>
#include <string>

// A primer of the letters at the position on the strand (1 sense, 0 anti-sense), analysed on
// the document's template.
inline PCPrimer AnalyzedPrimer(const std::string& letters, const PTestDesignDocument& document, int position = 0,
                               std::int16_t strand = 1, std::int16_t ownOrientationOnly = 0)
{
    PCPrimer primer(RWCString(letters), position, strand, 0, 0);
    primer.Analyze(document, ownOrientationOnly);
    return primer;
}
