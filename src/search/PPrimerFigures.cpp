#include "search/PPrimerFigures.h"

#include "common/PNumberText.h"
#include "primer/PCPrimer.h"
#include "search/PPrimerDesignDoc.h"

namespace {

// The Internal Stability window's pentamers.
constexpr int kStabilityWindow = 5;

}  // namespace

std::vector<std::string> PPrimerFigures::Columns(const std::string& prefix)
{
    std::vector<std::string> columns = UnratedColumns(prefix);
    columns.push_back(prefix + "rating");
    return columns;
}

std::vector<PTableWriter::Cell> PPrimerFigures::Cells(const PCPrimer& primer, const PPrimerDesignDoc& document)
{
    std::vector<PTableWriter::Cell> cells =
        UnratedCells(primer, document.GetCurrentFirstBaseNumber(), document.GetResultsProfileConditions());
    cells.push_back({primer.FormattedRating(), true});
    return cells;
}

std::vector<std::string> PPrimerFigures::UnratedColumns(const std::string& prefix)
{
    std::vector<std::string> columns;
    for (const char* name : {"position", "sequence", "tm", "gc", "dg", "three_prime_stability"})
        columns.push_back(prefix + name);
    return columns;
}

std::vector<PTableWriter::Cell> PPrimerFigures::UnratedCells(const PCPrimer& primer, int firstBaseNumber,
                                                             const POligoTmProfile::Conditions& conditions)
{
    return {{std::to_string(primer.GetSeqNo(firstBaseNumber)), true},
            {primer.GetSequence().str(), false},
            {primer.FormattedTm("%3.1f"), true},
            {PNumberText::Of("%3.1f", double(primer.GetGcPercent())), true},
            {PNumberText::Of("%.1f", double(primer.GetFreeEnergy())), true},
            {ThreePrimeStability(primer, conditions), true}};
}

std::string PPrimerFigures::ThreePrimeStability(const PCPrimer& primer, const PPrimerDesignDoc& document)
{
    return ThreePrimeStability(primer, document.GetProfileConditions());
}

std::string PPrimerFigures::ThreePrimeStability(const PCPrimer& primer, const POligoTmProfile::Conditions& conditions)
{
    std::vector<float> values;
    POligoTmProfile::CalcOligoTm(primer.GetSequence().str(), kStabilityWindow, true, conditions, &values);
    return values.empty() ? std::string("--") : PNumberText::Of("%.1f", double(values.back()));
}

std::string PPrimerFigures::StrandName(const PCPrimer& primer)
{
    return primer.GetStrand() ? "sense" : "antisense";
}
