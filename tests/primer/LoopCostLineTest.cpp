#include "primer/LoopCostLine.h"
#include "primer/StructureParameterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Energy = StructureParameterTable::Energy;

double FreeAt(double kelvin, const Energy& energy)
{
    return energy.enthalpy - kelvin * energy.entropy;
}

}  // namespace

// Worked from the loop tables (cal/mol at 37 °C): bulges rise 2900 to 5900 from 2 to 30 bases,
// internal loops 3500 (3 bases, split 1 and 2, 300 for the asymmetry) to 6600; the bulges' rise,
// 3000 / 28, is the shallower. The bulges' line meets them at 2 and 30 bases, the internal loops'
// at 4 (3600, split evenly). Loops are all entropy, so at 100 °C every figure grows by 373.15 /
// 310.15; a salt entropy of -1 adds 310.15 to both bases at 37 °C.
TEST(LoopCostLine, LiesUnderTheLoopsAndMeetsThem)
{
    struct Case {
        double kelvin;
        double saltEntropy;
        double slope, bulgeBase, internalBase;
    };
    const double hot = 373.15 / 310.15;
    for (const Case& c : {Case{310.15, 0, 3000.0 / 28, 2900 - 6000.0 / 28, 3600 - 12000.0 / 28},
                          Case{373.15, 0, hot * 3000 / 28, hot * (2900 - 6000.0 / 28), hot * (3600 - 12000.0 / 28)},
                          Case{310.15, -1, 3000.0 / 28, 310.15 + 2900 - 6000.0 / 28, 310.15 + 3600 - 12000.0 / 28}}) {
        const LoopCostLine line(c.kelvin, Energy{0, c.saltEntropy});
        // The tables keep entropies to a hundredth of a unit.
        EXPECT_NEAR(line.Slope(), c.slope, 0.2) << c.kelvin;
        EXPECT_NEAR(line.BulgeBase(), c.bulgeBase, 2) << c.kelvin;
        EXPECT_NEAR(line.InternalBase(), c.internalBase, 2) << c.kelvin;
    }
}

// At every length and split, at the ends of the temperatures and salts a search takes, no loop
// costs less than its line.
TEST(LoopCostLine, NoLoopCostsLessThanItsLine)
{
    const StructureParameterTable& table = StructureParameterTable::Get();
    for (const double kelvin : {273.15, 310.15, 373.15})
        for (const double saltEntropy : {-3.4, 0.0, 0.85}) {
            const Energy salt{0, saltEntropy};
            const LoopCostLine line(kelvin, salt);
            EXPECT_GE(line.Slope(), 0);
            for (int length = 2; length <= StructureParameterTable::longestLoop; ++length) {
                EXPECT_GE(FreeAt(kelvin, salt + table.BulgeLoop(length)), line.BulgeBase() + line.Slope() * length - 1e-6)
                    << kelvin << " " << length;
                for (int firstGap = 1; firstGap < length && length >= 3; ++firstGap)
                    EXPECT_GE(FreeAt(kelvin, salt + table.InternalLoop(length) +
                                                 table.InternalLoopAsymmetry(std::abs(length - 2 * firstGap))),
                              line.InternalBase() + line.Slope() * length - 1e-6)
                        << kelvin << " " << length << " " << firstGap;
            }
        }
}
