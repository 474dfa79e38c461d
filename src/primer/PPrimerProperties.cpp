/*
 * Computes a primer's figures from its letters, and for melting temperature and free energy also
 * from the analysis conditions. Those two hand over to UnifiedMeltingModel when the conditions
 * select it; otherwise they sum nearest-neighbour steps and combine the sums here. The
 * condition-dependent terms of the classic Tm are cached per thread, and both Tm routes end in the
 * same limits.
 */
#include "primer/PPrimerProperties.h"

#include "primer/ByteTable.h"
#include "primer/ExtinctionTable.h"
#include "primer/IupacLetterTable.h"
#include "primer/NearestNeighborTable.h"
#include "primer/UnifiedMeltingModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr double dnaInitiationEntropy = 15.1;
constexpr double rnaInitiationEntropy = 10.8;

// The logarithms cost more than the rest of a primer's Tm, and a search asks with the same
// conditions thousands of times: the terms are kept while the conditions stay.
const PPrimerProperties::MeltingTerms& TermsOf(const AnalysisConditions& conditions)
{
    // One entry per thread, so no lock is needed, but switching between two sets of conditions
    // recomputes each time. The returned reference holds only until a call on this thread with
    // other conditions replaces the entry.
    thread_local std::optional<std::pair<AnalysisConditions, PPrimerProperties::MeltingTerms>> last;
    if (!last || !(last->first == conditions))
        last.emplace(conditions, PPrimerProperties::MeltingTerms::Of(conditions));
    return last->second;
}

}  // namespace

// The sequence must not be empty, as the sum is divided by its length.
float PPrimerProperties::GcPercent(std::string_view sequence)
{
    float weights = 0;
    for (char letter : sequence)
        weights += IupacLetterTable::GcWeight(letter);
    return float(100.0 * weights / double(sequence.size()));
}

bool PPrimerProperties::HasDegenerateLetter(std::string_view sequence)
{
    // A table of the letters, as every Tm asks: no search of the set for each letter.
    static constexpr std::array<bool, 256> degenerate = [] {
        std::array<bool, 256> table{};
        // Only capitals are listed, so a lower-case letter does not count as degenerate.
        for (const char letter : std::string_view("BDHIKMNRSVYW"))
            table[static_cast<unsigned char>(letter)] = true;
        return table;
    }();
    return std::any_of(sequence.begin(), sequence.end(),
                       [](char letter) { return degenerate[static_cast<unsigned char>(letter)]; });
}

// Both concentrations must be above 0 for the logarithms to be finite. An ion concentration of
// 0.05 M gives a salt term of about -21.8 degrees.
PPrimerProperties::MeltingTerms PPrimerProperties::MeltingTerms::Of(const AnalysisConditions& conditions)
{
    const double strands = double(conditions.nucleicAcidMolar) / 4;
    const double ions = conditions.monovalentIonMolar;
    return {conditions.dna ? dnaInitiationEntropy : rnaInitiationEntropy, NearestNeighborTable::gasConstant * std::log(strands),
            16.6 * std::log10(ions / (1 + 0.7 * ions))};
}

float PPrimerProperties::MeltingTemperature(std::string_view sequence, const AnalysisConditions& conditions)
{
    // Tested before the model is chosen, so both models give 0 here. Callers cannot tell this 0
    // from a Tm limited to 0 without asking HasDegenerateLetter.
    if (HasDegenerateLetter(sequence))
        return 0;
    if (conditions.model == ThermodynamicModel::unified)
        return Limited(UnifiedMeltingModel(conditions).MeltingTemperature(sequence));
    const NearestNeighborTable::Sums sums = NearestNeighborTable::SumSteps(sequence);
    const double tm = MeltingTemperature(sums.enthalpy, sums.entropy, TermsOf(conditions));
    return Limited(tm);
}

float PPrimerProperties::Limited(double tm)
{
    if (tm >= 100)
        return 100;
    return tm < 0 ? 0 : float(tm);
}

float PPrimerProperties::FreeEnergy(std::string_view sequence, const AnalysisConditions& conditions)
{
    if (conditions.model == ThermodynamicModel::unified)
        return float(UnifiedMeltingModel(conditions).FreeEnergy(sequence));
    const NearestNeighborTable::Sums sums = NearestNeighborTable::SumSteps(sequence);
    // The sums carry reversed signs, hence T * S - H instead of H - T * S. An enthalpy of 150000
    // and an entropy of 400 at 298.15 K give (119260 - 150000) / 1000, about -30.7.
    return float((double(conditions.freeEnergyKelvin) * sums.entropy - sums.enthalpy) / 1000.0);
}

float PPrimerProperties::Degeneracy(std::string_view sequence)
{
    // Kept in float because the product soon outgrows an int: sixteen letters of four bases each
    // already make 4294967296. An empty sequence gives 1.
    float product = 1.0f;
    for (char letter : sequence)
        product *= float(IupacLetterTable::DegeneracyCount(letter));
    return product;
}

// Twice the sum of the neighbour steps less the single values of the inner letters; for ACG that
// is 2 * (AC + CG) - C. At least two letters are needed, since without a step the divisor is 0.
float PPrimerProperties::NmolesPerOD(std::string_view sequence)
{
    float steps = 0;
    float inner = 0;
    for (std::size_t i = 1; i < sequence.size(); ++i)
        steps += ExtinctionTable::Step(sequence[i - 1], sequence[i]);
    for (std::size_t i = 1; i + 1 < sequence.size(); ++i)
        inner += ExtinctionTable::Single(sequence[i]);
    const float extinction = 2 * steps - inner;
    return 1000 / extinction;
}

float PPrimerProperties::MolecularWeight(std::string_view sequence)
{
    // By byte, as every analysed primer asks for each letter.
    static constexpr std::array<float, 256> letterWeights =
        ByteTable<float>(308.95f, {{'A', 313.21f}, {'C', 289.19f}, {'G', 329.21f}, {'T', 304.2f}, {'I', 314.2f}});
    // The starting weight is added once per strand, not per letter: ACGT comes to 18.02 + 1235.81
    // = 1253.83.
    float weight = 18.02f;
    for (char letter : sequence)
        weight += letterWeights[static_cast<unsigned char>(letter)];
    return weight;
}
