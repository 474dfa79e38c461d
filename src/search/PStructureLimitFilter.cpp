/*
 * Sorts search candidates into those kept and those rejected for a too stable hairpin or self
 * dimer. Filter cuts each candidate's letters from the strand texts, turns them 5' to 3' and hands
 * them to Rejects, which takes the aligned or the stem route by the thermodynamic model. The
 * alignment's working tables change even in const methods, so calls on one filter must not overlap
 * between threads.
 */
#include "search/PStructureLimitFilter.h"

#include "primer/PPrimerStrings.h"
#include "primer/PStructureSearch.h"
#include "search/PSearchTexts.h"

#include <string>

PStructureLimitFilter::PStructureLimitFilter(const PSearchTexts& texts, const AnalysisConditions& conditions)
    : itsTexts(texts), itsConditions(conditions), itsDuplex(conditions), itsAlignment(conditions)
{
}

void PStructureLimitFilter::Filter(const PCandidateList& in, PCandidateList& out, int32_t& rejected,
                                   const PStructureLimits& limits, bool isSense) const
{
    std::string letters;
    for (std::size_t i = 0; i < in.Size(); ++i) {
        const auto start = std::size_t(in.starts[i]);
        const auto length = std::size_t(in.lengths[i]);
        // An anti-sense primer reads the complement backwards, 5' to 3'.
        letters = isSense ? itsTexts.sense.substr(start, length) : itsTexts.complement.substr(start, length);
        if (!isSense)
            letters.assign(letters.rbegin(), letters.rend());
        // The count is added to and out appended to; neither is reset here, and kept candidates
        // stay in the order of in.
        if (Rejects(letters, limits))
            ++rejected;
        else
            out.Add(in.starts[i], in.lengths[i]);
    }
}

bool PStructureLimitFilter::Rejects(std::string_view letters, const PStructureLimits& limits) const
{
    if (!limits.IsOn())
        return false;
    if (itsConditions.model == ThermodynamicModel::unified)
        return RejectsAligned(letters, limits);
    return RejectsByStems(letters, limits);
}

bool PStructureLimitFilter::RejectsAligned(std::string_view letters, const PStructureLimits& limits) const
{
    if (ThermodynamicAlignment::Check(letters) != ThermodynamicAlignment::Refusal::none)
        return false;
    const double primerTm = itsDuplex.MeltingTemperature(letters);
    // The dimer is aligned only when the hairpin passes, which spares the second alignment.
    return TooStable(itsAlignment.Hairpin(letters), primerTm, limits) ||
           TooStable(itsAlignment.Dimer(letters, letters, ThermodynamicAlignment::Mode::any), primerTm, limits);
}

bool PStructureLimitFilter::TooStable(const ThermodynamicAlignment::Result& structure, double primerTm,
                                      const PStructureLimits& limits)
{
    if (!structure.formed)
        return false;
    // Both tests are strict. With a limit of -9 kcal/mol, -9 passes and -9.5 is rejected; with a
    // margin of 10 and a primer Tm of 60, a structure melting at 50 passes and one at 50.5 is
    // rejected.
    return (limits.useFreeEnergy && structure.freeEnergy < double(limits.leastFreeEnergy)) ||
           (limits.useTmMargin && structure.meltingTemperature > primerTm - double(limits.tmMargin));
}

bool PStructureLimitFilter::RejectsByStems(std::string_view letters, const PStructureLimits& limits) const
{
    if (!limits.useFreeEnergy)
        return false;
    const PPrimerStrings strings(letters);
    const PStructureSearch::MostStable found =
        PStructureSearch(strings, itsConditions.freeEnergyKelvin).FindMostStableOwnStructures();
    // An empty energy gives nothing to compare and cannot reject.
    for (const std::optional<float>& energy : {found.hairpin, found.dimer})
        if (energy && *energy < limits.leastFreeEnergy)
            return true;
    return false;
}
