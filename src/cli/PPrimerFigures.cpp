/*
 * Turns one primer into the text cells of a table row. Columns names the fields and Cells fills
 * them, so both must keep the same seven entries in the same order.
 */
#include "cli/PPrimerFigures.h"

#include "common/PNumberText.h"
#include "primer/PCPrimer.h"
#include "primer/POligoTmProfile.h"
#include "search/PPrimerDesignDoc.h"

namespace {

// The Internal Stability window's pentamers.
constexpr int kStabilityWindow = 5;

}  // namespace

std::vector<std::string> PPrimerFigures::Columns(const std::string& prefix)
{
    // The prefix lets one row hold several primers: "left_" gives "left_position", "left_sequence"
    // and so on.
    std::vector<std::string> columns;
    for (const char* name : {"position", "sequence", "tm", "gc", "dg", "three_prime_stability", "rating"})
        columns.push_back(prefix + name);
    return columns;
}

std::vector<PTableWriter::Cell> PPrimerFigures::Cells(const PCPrimer& primer, const PPrimerDesignDoc& document)
{
    return {{std::to_string(primer.GetSeqNo(document.GetCurrentFirstBaseNumber())), true},
            {primer.GetSequence().str(), false},
            {primer.FormattedTm("%3.1f"), true},
            {PNumberText::Of("%3.1f", double(primer.GetGcPercent())), true},
            {PNumberText::Of("%.1f", double(primer.GetFreeEnergy())), true},
            {ThreePrimeStability(primer, document), true},
            {std::to_string(primer.GetRating()), true}};
}

std::string PPrimerFigures::ThreePrimeStability(const PCPrimer& primer, const PPrimerDesignDoc& document)
{
    // The letters run 5' to 3', so the last window's value belongs to the 3' end. With no value at
    // all the text is "--", since back() on an empty vector is undefined.
    std::vector<float> values;
    POligoTmProfile::CalcOligoTm(primer.GetSequence().str(), kStabilityWindow, true, document.GetProfileConditions(),
                                 &values);
    return values.empty() ? std::string("--") : PNumberText::Of("%.1f", double(values.back()));
}
