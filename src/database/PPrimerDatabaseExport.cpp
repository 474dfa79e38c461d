#include "database/PPrimerDatabaseExport.h"

#include "database/PDatabasePrimer.h"
#include "primer/PCPrimer.h"
#include "search/PPrimerFigures.h"
#include "store/PFastaWriter.h"
#include "store/PRecordFacts.h"

namespace {

std::string NameOf(const PCPrimer& primer)
{
    return primer.GetName() != nullptr ? primer.GetName()->str() : std::string();
}

// A record's name is one word; an unnamed primer is named by its row in the window.
PRecordFacts FastaFacts(const PCPrimer& primer, std::size_t row)
{
    PRecordFacts facts;
    facts.name = NameOf(primer);
    facts.name = facts.name.empty() ? "unnamed_" + std::to_string(row) : facts.NameToken();
    facts.description = primer.GetStrand() ? "sense, 5' to 3'" : "antisense, 5' to 3' as ordered";
    return facts;
}

}  // namespace

std::vector<std::string> PPrimerDatabaseExport::Columns()
{
    std::vector<std::string> columns = {"database", "name", "strand"};
    const std::vector<std::string> figures = PPrimerFigures::UnratedColumns("");
    columns.insert(columns.end(), figures.begin(), figures.end());
    return columns;
}

void PPrimerDatabaseExport::WriteRows(const PDatabasePrimer& database, int firstBaseNumber,
                                      const POligoTmProfile::Conditions& conditions, PTableWriter& table)
{
    for (const PCPrimer& stored : database.GetPrimers()) {
        // The database keeps the figures of the conditions it was read under; the row shows
        // those of the conditions the table names.
        PCPrimer primer(stored);
        primer.CalcProperties();
        std::vector<PTableWriter::Cell> row = {
            {database.GetName(), false}, {NameOf(primer), false}, {PPrimerFigures::StrandName(primer), false}};
        const std::vector<PTableWriter::Cell> figures = PPrimerFigures::UnratedCells(primer, firstBaseNumber, conditions);
        row.insert(row.end(), figures.begin(), figures.end());
        table.Write(row);
    }
}

void PPrimerDatabaseExport::WriteFasta(const PDatabasePrimer& database, std::ostream& out)
{
    std::size_t row = 0;
    for (const PCPrimer& primer : database.GetPrimers())
        out << PFastaWriter::Format({}, primer.GetSequence().str(), FastaFacts(primer, ++row));
}
