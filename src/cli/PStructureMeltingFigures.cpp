#include "cli/PStructureMeltingFigures.h"

#include <algorithm>

namespace {

constexpr float kKelvinAt37 = 310.15f;

}  // namespace

PStructureMeltingFigures::PStructureMeltingFigures(const AnalysisConditions& conditions)
    : itsStructures(At37(conditions))
{
}

AnalysisConditions PStructureMeltingFigures::At37(AnalysisConditions conditions)
{
    conditions.freeEnergyKelvin = kKelvinAt37;
    conditions.model = ThermodynamicModel::unified;
    return conditions;
}

double PStructureMeltingFigures::MeltingOf(const std::optional<AlignedStructureSearch::Figure>& figure)
{
    return figure ? std::max(double(figure->meltingTemperature), 0.0) : 0.0;
}

bool PStructureMeltingFigures::Alignable(std::string_view oligo)
{
    return ThermodynamicAlignment::Check(oligo) == ThermodynamicAlignment::Refusal::none;
}

std::optional<double> PStructureMeltingFigures::SelfAny(std::string_view oligo)
{
    if (!Alignable(oligo))
        return std::nullopt;
    return MeltingOf(itsStructures.Dimer(oligo, oligo, AlignedStructureSearch::Mode::any));
}

std::optional<double> PStructureMeltingFigures::SelfEnd(std::string_view oligo)
{
    if (!Alignable(oligo))
        return std::nullopt;
    return MeltingOf(itsStructures.Dimer(oligo, oligo, AlignedStructureSearch::Mode::endOfFirst));
}

std::optional<double> PStructureMeltingFigures::Hairpin(std::string_view oligo)
{
    if (!Alignable(oligo))
        return std::nullopt;
    return MeltingOf(itsStructures.Hairpin(oligo));
}

std::optional<double> PStructureMeltingFigures::PairAny(std::string_view left, std::string_view right)
{
    if (!Alignable(left) || !Alignable(right))
        return std::nullopt;
    return MeltingOf(itsStructures.Dimer(left, right, AlignedStructureSearch::Mode::any));
}

std::optional<double> PStructureMeltingFigures::PairEnd(std::string_view left, std::string_view right)
{
    if (!Alignable(left) || !Alignable(right))
        return std::nullopt;
    const double first = MeltingOf(itsStructures.Dimer(left, right, AlignedStructureSearch::Mode::endOfFirst));
    return std::max(first, MeltingOf(itsStructures.Dimer(left, right, AlignedStructureSearch::Mode::endOfSecond)));
}
