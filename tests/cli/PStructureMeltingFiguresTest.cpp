#include "cli/PStructureMeltingFigures.h"

#include "primer/AlignedStructureSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

using Mode = AlignedStructureSearch::Mode;

// The Tm of the alignment's most stable structure at 37 °C, 0 where none forms.
double Expected(const std::optional<AlignedStructureSearch::Figure>& figure)
{
    return figure ? std::max(double(figure->meltingTemperature), 0.0) : 0.0;
}

AnalysisConditions Salt(float monovalentMolar)
{
    AnalysisConditions conditions;
    conditions.nucleicAcidMolar = 50e-9f;
    conditions.monovalentIonMolar = monovalentMolar;
    conditions.monovalentMolar = monovalentMolar;
    return conditions;
}

// Each figure is the alignment's of the kind it names, asked in any order and again, whatever
// figures another record's conditions asked for in between; letters the alignment refuses have
// none. The oligos' structures differ by kind, so a figure of the wrong kind shows.
TEST(StructureMeltingFigures, EachFigureIsTheAlignmentsOfItsKind)
{
    const std::string left = "GGATCCGAATTCGGATCCAA";
    const std::string right = "TTTTTCCGAATTCTTTTTTT";
    for (const float salt : {0.05f, 1.0f}) {
        AlignedStructureSearch reference(PStructureMeltingFigures::At37(Salt(salt)));
        PStructureMeltingFigures figures(Salt(salt));
        PStructureMeltingFigures other(Salt(salt == 1.0f ? 0.05f : 1.0f));
        for (int round = 0; round < 2; ++round) {
            for (const auto& [first, second] : {std::pair{left, right}, std::pair{right, left}})
                EXPECT_EQ(figures.PairEnd(first, second),
                          std::max(Expected(reference.Dimer(first, second, Mode::endOfFirst)),
                                   Expected(reference.Dimer(first, second, Mode::endOfSecond))));
            EXPECT_EQ(figures.PairAny(left, right), Expected(reference.Dimer(left, right, Mode::any)));
            EXPECT_TRUE(other.SelfAny(left).has_value());
            for (const std::string& oligo : {left, right}) {
                EXPECT_EQ(figures.SelfEnd(oligo), Expected(reference.Dimer(oligo, oligo, Mode::endOfFirst))) << oligo;
                EXPECT_EQ(figures.SelfAny(oligo), Expected(reference.Dimer(oligo, oligo, Mode::any))) << oligo;
                EXPECT_EQ(figures.Hairpin(oligo), Expected(reference.Hairpin(oligo))) << oligo;
            }
        }
        EXPECT_NE(figures.SelfAny(left), figures.SelfEnd(left));
        EXPECT_NE(figures.PairAny(left, right), figures.PairEnd(left, right));
        EXPECT_EQ(figures.SelfAny("GGATCCNAATTCGGATCC"), std::nullopt);
        EXPECT_EQ(figures.PairEnd(left, "GGATCCNAATTCGGATCC"), std::nullopt);
    }
}

}  // namespace
