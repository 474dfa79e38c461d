/*
 * Writes a multiplex set as table rows, one per member in the set's table order. Columns and
 * WriteRows must stay in step: template and strand come first, then the unrated figures, whose
 * names and cells both come from PPrimerFigures. An empty set writes no rows, and the column names
 * are left to the caller.
 */
#include "search/PMultiplexTable.h"

#include "primer/PCPrimer.h"
#include "search/PMultiplexSet.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PPrimerFigures.h"

std::vector<std::string> PMultiplexTable::Columns()
{
    std::vector<std::string> columns = {"template", "strand"};
    const std::vector<std::string> figures = PPrimerFigures::UnratedColumns("");
    columns.insert(columns.end(), figures.begin(), figures.end());
    return columns;
}

void PMultiplexTable::WriteRows(const PMultiplexSet& set, const PPrimerDesignDoc& document, const std::string& name,
                                PTableWriter& table)
{
    // Taken from the document once, so that all rows are figured under the same conditions.
    const POligoTmProfile::Conditions conditions = document.GetProfileConditions();
    for (const PCPrimer* primer : set.GetRows()) {
        std::vector<PTableWriter::Cell> row = {{name, false}, {PPrimerFigures::StrandName(*primer), false}};
        const std::vector<PTableWriter::Cell> figures =
            PPrimerFigures::UnratedCells(*primer, document.GetCurrentFirstBaseNumber(), conditions);
        row.insert(row.end(), figures.begin(), figures.end());
        table.Write(row);
    }
}
