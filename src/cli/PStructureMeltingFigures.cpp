#include "cli/PStructureMeltingFigures.h"

#include <algorithm>

namespace {

constexpr float kKelvinAt37 = 310.15f;

}  // namespace

PStructureMeltingFigures::PStructureMeltingFigures(const AnalysisConditions& conditions)
    : itsAlignment(At37(conditions))
{
}

AnalysisConditions PStructureMeltingFigures::At37(AnalysisConditions conditions)
{
    conditions.freeEnergyKelvin = kKelvinAt37;
    conditions.model = ThermodynamicModel::unified;
    return conditions;
}

double PStructureMeltingFigures::MeltingOf(const ThermodynamicAlignment::Result& result)
{
    return result.formed ? std::max(result.meltingTemperature, 0.0) : 0.0;
}

bool PStructureMeltingFigures::Alignable(std::string_view oligo)
{
    return ThermodynamicAlignment::Check(oligo) == ThermodynamicAlignment::Refusal::none;
}

std::optional<double> PStructureMeltingFigures::SelfAny(std::string_view oligo)
{
    if (!Alignable(oligo))
        return std::nullopt;
    return MeltingOf(itsAlignment.Dimer(oligo, oligo, ThermodynamicAlignment::Mode::any));
}

std::optional<double> PStructureMeltingFigures::SelfEnd(std::string_view oligo)
{
    if (!Alignable(oligo))
        return std::nullopt;
    return MeltingOf(itsAlignment.Dimer(oligo, oligo, ThermodynamicAlignment::Mode::endOfFirst));
}

std::optional<double> PStructureMeltingFigures::Hairpin(std::string_view oligo)
{
    if (!Alignable(oligo))
        return std::nullopt;
    return MeltingOf(itsAlignment.Hairpin(oligo));
}

std::optional<double> PStructureMeltingFigures::PairAny(std::string_view left, std::string_view right)
{
    if (!Alignable(left) || !Alignable(right))
        return std::nullopt;
    return MeltingOf(itsAlignment.Dimer(left, right, ThermodynamicAlignment::Mode::any));
}

std::optional<double> PStructureMeltingFigures::PairEnd(std::string_view left, std::string_view right)
{
    if (!Alignable(left) || !Alignable(right))
        return std::nullopt;
    const double first = MeltingOf(itsAlignment.Dimer(left, right, ThermodynamicAlignment::Mode::endOfFirst));
    return std::max(first, MeltingOf(itsAlignment.Dimer(left, right, ThermodynamicAlignment::Mode::endOfSecond)));
}
