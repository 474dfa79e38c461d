#pragma once

#include "platform/collect/PTableWriter.h"
#include "primer/POligoTmProfile.h"

#include <string>
#include <vector>

class PCPrimer;
class PPrimerDesignDoc;

// A primer's figures as the windows write them, for the rows of the subcommands and the exports: the user's
// number of its 5' base (Seq No), letters 5' to 3', Tm, GC%, dG, the 3' end stability (the last
// pentamer of the Internal Stability graph, kcal/mol with the sign reversed) and the rating.
class PPrimerFigures {
public:
    static std::vector<std::string> Columns(const std::string& prefix);
    // A primer of the document's search results, its 3' end stability at the conditions they
    // were found under.
    static std::vector<PTableWriter::Cell> Cells(const PCPrimer& primer, const PPrimerDesignDoc& document);
    // All but the rating, which only an analysis against a template gives: the figures of a
    // primer kept apart from a search (a database's, a multiplex set's).
    static std::vector<std::string> UnratedColumns(const std::string& prefix);
    static std::vector<PTableWriter::Cell> UnratedCells(const PCPrimer& primer, int firstBaseNumber,
                                                        const POligoTmProfile::Conditions& conditions);
    static std::string ThreePrimeStability(const PCPrimer& primer, const PPrimerDesignDoc& document);
    static std::string ThreePrimeStability(const PCPrimer& primer, const POligoTmProfile::Conditions& conditions);
    // The strand as the rows name it.
    static std::string StrandName(const PCPrimer& primer);
};
