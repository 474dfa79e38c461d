/*
 * Gives the melting temperatures of an oligo's structures, computed at 37 °C and remembered. The
 * public methods first turn away oligos that the alignment refuses, then go through Melting, which
 * asks the memo before it aligns anything. The alignment is shared by the objects of a thread
 * while their conditions stay equal, whereas the memo belongs to each object.
 */
#include "cli/PStructureMeltingFigures.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kKelvinAt37 = 310.15f;

}  // namespace

PStructureMeltingFigures::PStructureMeltingFigures(const AnalysisConditions& conditions)
    : itsAlignment(KeptAlignment(At37(conditions)))
{
}

AnalysisConditions PStructureMeltingFigures::At37(AnalysisConditions conditions)
{
    conditions.freeEnergyKelvin = kKelvinAt37;
    conditions.model = ThermodynamicModel::unified;
    return conditions;
}

std::shared_ptr<ThermodynamicAlignment> PStructureMeltingFigures::KeptAlignment(const AnalysisConditions& conditions)
{
    // One alignment is kept for each thread, and other conditions replace it. Objects made earlier
    // hold their own shared pointer, so theirs lives on. The conditions are noted only after the
    // new alignment is built, so a constructor that throws leaves the old pair matching.
    thread_local AnalysisConditions keptAt;
    thread_local std::shared_ptr<ThermodynamicAlignment> kept;
    if (!kept || !(keptAt == conditions)) {
        kept = std::make_shared<ThermodynamicAlignment>(conditions);
        keptAt = conditions;
    }
    return kept;
}

// kind: 'H' the hairpin of first, else their dimer by its mode's initial: 'A'ny, 'F'irst's or 'S'econd's end.
double PStructureMeltingFigures::Melting(char kind, std::string_view first, std::string_view second)
{
    // The kind is part of the key, since the same oligo has a different figure for each structure.
    const std::string key = AlignedFigureMemo::KeyOf(kind, first, second);
    if (const std::optional<AlignedFigureMemo::Entry> kept = itsMemo.Find(key))
        return kept->meltingTemperature;
    const Mode mode = kind == 'A' ? Mode::any : kind == 'F' ? Mode::endOfFirst : Mode::endOfSecond;
    const ThermodynamicAlignment::Result& result =
        kind == 'H' ? itsAlignment->Hairpin(first) : itsAlignment->Dimer(first, second, mode);
    AlignedFigureMemo::Entry entry;
    // A temperature below zero is reported as 0, for example -12.5 as 0. A structure that does not
    // form is memoised as well.
    if (result.formed)
        entry.meltingTemperature = std::max(float(result.meltingTemperature), 0.0f);
    itsMemo.Keep(key, entry);
    return entry.meltingTemperature;
}

bool PStructureMeltingFigures::Alignable(std::string_view oligo)
{
    return ThermodynamicAlignment::Check(oligo) == ThermodynamicAlignment::Refusal::none;
}

std::optional<double> PStructureMeltingFigures::SelfAny(std::string_view oligo)
{
    if (!Alignable(oligo))
        return std::nullopt;
    return Melting('A', oligo, oligo);
}

std::optional<double> PStructureMeltingFigures::SelfEnd(std::string_view oligo)
{
    if (!Alignable(oligo))
        return std::nullopt;
    // Both strands are the same oligo here, so one end mode is enough, where PairEnd has to try
    // both.
    return Melting('F', oligo, oligo);
}

std::optional<double> PStructureMeltingFigures::Hairpin(std::string_view oligo)
{
    if (!Alignable(oligo))
        return std::nullopt;
    return Melting('H', oligo, {});
}

std::optional<double> PStructureMeltingFigures::PairAny(std::string_view left, std::string_view right)
{
    if (!Alignable(left) || !Alignable(right))
        return std::nullopt;
    return Melting('A', left, right);
}

std::optional<double> PStructureMeltingFigures::PairEnd(std::string_view left, std::string_view right)
{
    if (!Alignable(left) || !Alignable(right))
        return std::nullopt;
    // The more stable end decides: 31.2 and 18.4 give 31.2.
    return std::max(Melting('F', left, right), Melting('S', left, right));
}
