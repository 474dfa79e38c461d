#pragma once

#include "primer/AlignedFigureMemo.h"
#include "primer/AnalysisConditions.h"
#include "primer/ThermodynamicAlignment.h"

#include <memory>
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
    using Mode = ThermodynamicAlignment::Mode;

    // The alignment at these conditions, kept for the thread apart from the search's: a record's
    // answer and the next record's search would otherwise make each other's tables again.
    static std::shared_ptr<ThermodynamicAlignment> KeptAlignment(const AnalysisConditions& conditions);
    // The structure's Tm as the alignment gives it, to a float's precision; recalled when asked again.
    double Melting(char kind, std::string_view first, std::string_view second);
    static bool Alignable(std::string_view oligo);

    std::shared_ptr<ThermodynamicAlignment> itsAlignment;
    AlignedFigureMemo itsMemo;
};
