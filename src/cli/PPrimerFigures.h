#pragma once

#include "cli/PTableWriter.h"

#include <string>
#include <vector>

class PCPrimer;
class PPrimerDesignDoc;

// A primer's figures as the windows write them, for the rows of the subcommands: the user's
// number of its 5' base (Seq No), letters 5' to 3', Tm, GC%, dG, the 3' end stability (the last
// pentamer of the Internal Stability graph, kcal/mol with the sign reversed) and the rating.
class PPrimerFigures {
public:
    static std::vector<std::string> Columns(const std::string& prefix);
    static std::vector<PTableWriter::Cell> Cells(const PCPrimer& primer, const PPrimerDesignDoc& document);
    static std::string ThreePrimeStability(const PCPrimer& primer, const PPrimerDesignDoc& document);
};
