#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PResultRowFigures.h"
#include "StrandPrimers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ten A melt at 15.94 degrees and GCGCGCGCGC at 57.43 under the start-up conditions (1e-10 mol/l
// of primer, 1.0 mol/l of ions); an anti-sense primer is given 5' to 3' and lies along the
// template from its 3' end.
constexpr const char* kCool = "AAAAAAAAAA";
constexpr const char* kHot = "GCGCGCGCGC";

class ResultRowFiguresTest : public testing::Test {
protected:
    ResultRowFiguresTest() : saved(PAnalysisSettings::Current().GetConditions())
    {
        PAnalysisSettings::Current().SetConditions(AnalysisConditions{});
    }
    ~ResultRowFiguresTest() override { PAnalysisSettings::Current().SetConditions(saved); }

    const AnalysisConditions saved;
};

// Ta = 0.3 x the lower primer Tm + 0.7 x (81.5 + 16.6 log10(K / (1 + 0.7 K)) + 0.41 GC% - 500 / L)
// - 25, the GC% counted over the working sequence from the sense primer's first base.
TEST_F(ResultRowFiguresTest, AnnealingTemperatureOfHandWorkedPairs)
{
    struct Case {
        const char* what;
        const char* sense;
        int antisensePosition;
        const char* antisense;
        std::string working;
        double ions;
        int productSize;
        double annealing;
    };
    const Case cases[] = {
        // GC% 10: product Tm 81.5 - 3.8255 + 4.1 - 5 = 76.7745; 4.7807 + 53.7422 - 25.
        {"the sense primer hotter", kHot, 90, kCool, kHot + std::string(80, 'A') + std::string(10, 'T'), 1.0, 100,
         33.523},
        {"the anti-sense primer hotter", kCool, 90, kHot, std::string(90, 'A') + kHot, 1.0, 100, 33.523},
        // Twenty N weigh ten G+C: GC% 25; 81.5 - 21.8451 + 10.25 - 12.5 = 57.4049 at 0.05 mol/l.
        {"N weighs half", kCool, 30, kCool, std::string(10, 'A') + std::string(20, 'N') + std::string(10, 'T'), 0.05,
         40, 19.964},
        // No G+C at 1 mM: 81.5 - 49.8050 - 25 = 6.6950; 4.7807 + 4.6865 - 25 stays negative.
        {"a negative value stays", kCool, 10, kCool, std::string(10, 'A') + std::string(10, 'T'), 0.001, 20, -15.533},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PCPrimer sense = Sense(c.sense, 0);
        PCPrimer antisense = Antisense(c.antisense, c.antisensePosition);
        ASSERT_NEAR(sense.GetTm(), c.sense == kHot ? 57.43 : 15.94, 0.005);
        ASSERT_NEAR(antisense.GetTm(), c.antisense == kHot ? 57.43 : 15.94, 0.005);
        const PPair pair(&sense, &antisense);
        EXPECT_EQ(PResultRowFigures::ProductSize(pair), c.productSize);
        EXPECT_NEAR(PResultRowFigures::AnnealingTemp(pair, c.working, c.ions), c.annealing, 0.005);
    }
}

// A pair spans a product from one base on, from the working sequence's first base on; one that
// spans none has no figures. A product of one A at 1 mol/l: 81.5 - 3.8255 + 0 - 500 = -422.3255
// and Ta 4.7807 - 295.6279 - 25 = -315.847; from a sense primer at -1 nothing is figured.
TEST_F(ResultRowFiguresTest, APairThatSpansNoProductHasNoFigures)
{
    struct Case {
        const char* what;
        int sensePosition;
        int antisensePosition;
        int productSize;
        double productTm;
        double annealing;
    };
    const Case cases[] = {
        {"one base", 10, 1, 1, -422.3255, -315.847},
        {"no base", 10, 0, 0, 0, 0},
        {"from the first base", 0, 10, 20, 81.5 - 3.8255 - 25, 0.3 * 15.94 + 0.7 * (81.5 - 3.8255 - 25) - 25},
        {"from before the first base", -1, 10, 21, 0, 0},
    };
    const std::string working(40, 'A');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PCPrimer sense = Sense(kCool, c.sensePosition);
        PCPrimer antisense = Antisense(kCool, c.antisensePosition);
        const PPair pair(&sense, &antisense);
        EXPECT_EQ(PResultRowFigures::ProductSize(pair), c.productSize);
        EXPECT_NEAR(PResultRowFigures::ProductTm(pair, working, 1.0), c.productTm, 0.005);
        EXPECT_NEAR(PResultRowFigures::AnnealingTemp(pair, working, 1.0), c.annealing, 0.01);
    }
}

// An anti-sense primer ending two bases after the sense primer's first base: both ends count.
TEST_F(ResultRowFiguresTest, ProductSizeCountsBothEnds)
{
    PCPrimer sense = Sense(kCool, 10);
    PCPrimer antisense = Antisense(kCool, 3);
    const PPair pair(&sense, &antisense);
    EXPECT_EQ(PResultRowFigures::ProductSize(pair), 3);
}

} // namespace
