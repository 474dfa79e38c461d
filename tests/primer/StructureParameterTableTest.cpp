#include "primer/BaseCode.h"
#include "primer/StructureParameterTable.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

StructureParameterTable::Energy BonusOf(std::string_view loopWithPair)
{
    std::vector<int> bases;
    for (const char letter : loopWithPair)
        bases.push_back(BaseCode(letter));
    return StructureParameterTable::Get().LoopBonus(bases.data(), int(loopWithPair.size()) - 2);
}

// Listed loops from SantaLucia & Hicks (2004), and unlisted ones beside them in code order, at the
// first and last codes, and sharing a listed loop's bases but not its length.
TEST(StructureParameterTableTest, LoopBonusIsTheListedOneAndNoneElsewhere)
{
    struct Case {
        std::string_view loop;
        double enthalpy;
        double entropy;
    };
    const Case cases[] = {
        {"CGAAG", -2000, 0.0},   {"TGTAA", -1500, 0.0},   {"AGAAT", -1500, 0.0},  {"AGAAAT", -1100, -1.6},
        {"CAAAAG", 500, 1.3},    {"GAAAAC", 500, 3.2},    {"AAAAAT", 500, 0.6},   {"AGCTTT", 200, -1.6},
        {"ATTTTT", -500, -1.6},  {"AGAAG", 0, 0},
        {"AGAAC", 0, 0},        {"AGAAAG", 0, 0},        {"AGAAAA", 0, 0},        {"AAAAA", 0, 0},
        {"TTTTT", 0, 0},         {"AAAAAA", 0, 0},        {"TTTTTT", 0, 0},       {"CGAAAAG", 0, 0},
        {"CGAG", 0, 0},
    };
    for (const Case& c : cases) {
        const auto bonus = BonusOf(c.loop);
        EXPECT_DOUBLE_EQ(bonus.enthalpy, c.enthalpy) << c.loop;
        EXPECT_DOUBLE_EQ(bonus.entropy, c.entropy) << c.loop;
    }
}

}  // namespace
