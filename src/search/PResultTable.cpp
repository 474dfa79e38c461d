#include "search/PResultTable.h"

#include "common/PNumberText.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PPrimerFigures.h"
#include "search/PResultRowFigures.h"

namespace {

using Cell = PTableWriter::Cell;

template <typename Item>
void Append(std::vector<Item>& row, const std::vector<Item>& more)
{
    row.insert(row.end(), more.begin(), more.end());
}

}  // namespace

std::vector<std::string> PResultTable::PairColumns(bool offTargets)
{
    std::vector<std::string> columns = {"template", "stringency", "rank", "pair_rating", "product_size", "ta_opt"};
    if (offTargets)
        columns.push_back("off_target_products");
    Append(columns, PPrimerFigures::Columns("sense_"));
    Append(columns, PPrimerFigures::Columns("antisense_"));
    return columns;
}

std::vector<std::string> PResultTable::PrimerColumns()
{
    std::vector<std::string> columns = {"template", "stringency", "rank", "strand"};
    Append(columns, PPrimerFigures::Columns(""));
    return columns;
}

bool PResultTable::HoldsPairs(const PPrimerDesignDoc& document)
{
    return document.GetResults().pairs != nullptr;
}

std::string PResultTable::StringencyName(int32_t level)
{
    static constexpr const char* kNames[] = {"Very High", "High", "Moderate", "Low", "Very Low", "Manual"};
    return level >= 0 && level < 6 ? kNames[level] : std::to_string(level);
}

std::string PResultTable::OffTargetText(int count)
{
    return count < 0 ? std::string() : std::to_string(count);
}

int PResultTable::WriteRows(const PPrimerDesignDoc& document, const std::string& name, bool pairs, bool offTargets,
                            PTableWriter& table)
{
    if (pairs)
        return HoldsPairs(document) ? WritePairRows(document, name, offTargets, table) : 0;
    return WritePrimerRows(document, name, table);
}

int PResultTable::WritePairRows(const PPrimerDesignDoc& document, const std::string& name, bool offTargets,
                                PTableWriter& table)
{
    const PSearchResults& results = document.GetResults();
    const std::string level = StringencyName(results.stringency);
    const double ions = document.GetResultsConditions().monovalentIonMolar;
    int rows = 0;
    for (const RWCollectable* item : *results.pairs) {
        const auto& pair = *static_cast<const PPair*>(item);
        std::vector<Cell> row = {
            {name, false},
            {level, false},
            {std::to_string(++rows), true},
            {pair.FormattedRating(), true},
            {std::to_string(PResultRowFigures::ProductSize(pair)), true},
            {PNumberText::Of("%3.1f", PResultRowFigures::AnnealingTemp(pair, document.GetWorkingSequence(), ions)),
             true}};
        if (offTargets) {
            const std::string count = OffTargetText(pair.GetOffTargetProducts());
            row.push_back({count, !count.empty()});
        }
        Append(row, PPrimerFigures::Cells(*pair.GetSense(), document));
        Append(row, PPrimerFigures::Cells(*pair.GetAntisense(), document));
        table.Write(row);
    }
    return rows;
}

int PResultTable::WritePrimerRows(const PPrimerDesignDoc& document, const std::string& name, PTableWriter& table)
{
    const PSearchResults& results = document.GetResults();
    const std::string level = StringencyName(results.stringency);
    int rows = 0;
    for (const RWSortedVector* list : {results.sense.get(), results.antisense.get()}) {
        if (list == nullptr)
            continue;
        int rank = 0;
        for (const RWCollectable* item : *list) {
            const auto& primer = *static_cast<const PCPrimer*>(item);
            std::vector<Cell> row = {{name, false},
                                     {level, false},
                                     {std::to_string(++rank), true},
                                     {PPrimerFigures::StrandName(primer), false}};
            Append(row, PPrimerFigures::Cells(primer, document));
            table.Write(row);
            ++rows;
        }
    }
    return rows;
}
