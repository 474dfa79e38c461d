#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/AlignedStructureSearch.h"

#include <optional>
#include <string_view>

// The melting temperatures of an oligo's most stable structures, as the pipelines report them:
// the dimer with itself anywhere and by its 3' end, its hairpin, and with its partner the dimer
// anywhere and by either 3' end. The structures are those of least free energy at 37 °C under
// the record's ions and strand concentration; 0 where none forms; none for an oligo too long or
// of other letters than A, C, G and T.
class PStructureMeltingFigures {
public:
    explicit PStructureMeltingFigures(const AnalysisConditions& conditions);

    std::optional<double> SelfAny(std::string_view oligo);
    std::optional<double> SelfEnd(std::string_view oligo);
    std::optional<double> Hairpin(std::string_view oligo);
    // left and right 5' to 3'.
    std::optional<double> PairAny(std::string_view left, std::string_view right);
    std::optional<double> PairEnd(std::string_view left, std::string_view right);

    static AnalysisConditions At37(AnalysisConditions conditions);

private:
    static double MeltingOf(const std::optional<AlignedStructureSearch::Figure>& figure);
    static bool Alignable(std::string_view oligo);

    AlignedStructureSearch itsStructures;
};
