#include "search/PResultRowFigures.h"

#include "primer/IupacLetterTable.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"

#include <algorithm>
#include <cmath>

int PResultRowFigures::ProductSize(const PPair& pair)
{
    const PCPrimer& antisense = *pair.GetAntisense();
    return antisense.GetPosition() - pair.GetSense()->GetPosition() + int(antisense.GetSequence().length());
}

double PResultRowFigures::ProductTm(const PPair& pair, std::string_view workingSequence, double ionMolar)
{
    const int length = ProductSize(pair);
    const int start = pair.GetSense()->GetPosition();
    if (length < 1 || start < 0)
        return 0;
    double gcSum = 0;
    for (int index = start; index < start + length && index < int(workingSequence.size()); ++index)
        gcSum += double(IupacLetterTable::GcWeight(workingSequence[std::size_t(index)]));
    const double gcPercent = 100 * gcSum / length;
    return 81.5 + 16.6 * std::log10(ionMolar / (1 + 0.7 * ionMolar)) + 0.41 * gcPercent - 500.0 / length;
}

double PResultRowFigures::AnnealingTemp(const PPair& pair, std::string_view workingSequence, double ionMolar)
{
    if (ProductSize(pair) < 1 || pair.GetSense()->GetPosition() < 0)
        return 0;
    const double lowerTm = std::min(pair.GetSense()->GetTm(), pair.GetAntisense()->GetTm());
    return 0.3 * lowerTm + 0.7 * ProductTm(pair, workingSequence, ionMolar) - 25;
}
