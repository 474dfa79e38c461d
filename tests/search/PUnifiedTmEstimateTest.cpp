#include "primer/PPrimerLengthError.h"
#include "primer/UnifiedMeltingModel.h"
#include "primer/UnifiedNearestNeighborTable.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchThresholds.h"
#include "search/PUnifiedTmEstimate.h"
#include "search/PWindowJudge.h"
#include "PSearchTextsForTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr int kLongest = int(PPrimerLengthError::maximumLength);

// Conditions anywhere within what the options allow (ions and strands spread over their decades),
// now and then at an end of a range: no monovalent ions, or none of Mg2+ or dNTPs.
AnalysisConditions RandomConditions(std::mt19937& random)
{
    const auto decades = [&random](double lowest, double highest) {
        return std::exp(std::uniform_real_distribution<double>(std::log(lowest), std::log(highest))(random));
    };
    const auto sometimesNone = [&random](double value) { return random() % 5 == 0 ? 0.0 : value; };
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    conditions.saltCorrection = SaltCorrection(random() % 3);
    conditions.monovalentMolar = sometimesNone(decades(1e-3, 1e4)) / 1000;
    conditions.magnesiumMolar = sometimesNone(decades(0.1, 100)) / 1000;
    conditions.dntpMolar = sometimesNone(decades(1e-3, 100)) / 1000;
    conditions.nucleicAcidMolar = float(decades(1, 1e9) * 1e-12);
    return conditions;
}

// Any GC share from none to all, or runs of one letter.
std::string RandomWindow(std::mt19937& random, int length)
{
    std::string window;
    if (random() % 4 == 0) {
        while (int(window.size()) < length) {
            window += std::string(std::size_t(1 + random() % 8), "ACGT"[random() % 4]);
        }
        window.resize(std::size_t(length));
        return window;
    }
    const double gc = std::uniform_int_distribution<int>(0, 4)(random) / 4.0;
    for (int i = 0; i < length; ++i) {
        window += std::bernoulli_distribution(gc)(random) ? "CG"[random() % 2] : "AT"[random() % 2];
    }
    return window;
}

float ModelTm(UnifiedMeltingModel& model, const std::string& window)
{
    return float(model.MeltingTemperature(UnifiedNearestNeighborTable::Describe(window)));
}

}  // namespace

// The estimate lies within its stated error of the model's own figure, as the search rounds both
// to floats, for every length a primer can have, any GC share and any conditions with ions.
TEST(UnifiedTmEstimate, LiesWithinItsErrorOfTheModelsFigure)
{
    std::mt19937 random(20261217);
    int compared = 0;
    while (compared < 200000) {
        const AnalysisConditions conditions = RandomConditions(random);
        UnifiedMeltingModel model(conditions);
        if (!model.HasIons()) {
            continue;
        }
        model.TabulateSaltCorrection(kLongest);
        const PUnifiedTmEstimate estimate(model, kLongest);
        for (int length = 2; length <= kLongest; ++length) {
            const std::string window = RandomWindow(random, length);
            const UnifiedNearestNeighborTable::Duplex duplex = UnifiedNearestNeighborTable::Describe(window);
            if (duplex.selfComplementary) {
                continue;
            }
            const auto estimated = float(PUnifiedTmEstimate::Of(
                duplex.enthalpy, duplex.entropyTenths, estimate.EndsOf(length, duplex.firstGc, duplex.lastGc),
                estimate.InverseSaltOf(length, duplex.gcCount)));
            ASSERT_LE(std::fabs(estimated - ModelTm(model, window)), PUnifiedTmEstimate::kError)
                << window << " salt " << int(conditions.saltCorrection) << " Na " << conditions.monovalentMolar
                << " Mg " << conditions.magnesiumMolar << " dNTP " << conditions.dntpMolar << " strands "
                << conditions.nucleicAcidMolar;
            ++compared;
        }
    }
}

// A window with a Tm bound exactly on its Tm passes, and one float step past it fails, on either
// side: where the estimate cannot tell, the search takes the model's own figure. Windows of every
// start and length of a text with GC-rich and GC-free stretches, under each salt correction.
TEST(UnifiedTmEstimate, AWindowOnATmBoundIsJudgedByTheModelsOwnFigure)
{
    std::string text = RandomBases(120, 5);
    text.replace(20, 30, std::string(15, 'G') + std::string(15, 'C'));
    text.replace(70, 30, std::string(15, 'A') + std::string(15, 'T'));
    const PSearchTexts texts = TextsOf(text);
    for (const SaltCorrection salt :
         {SaltCorrection::santaLucia1998, SaltCorrection::owczarzy2004, SaltCorrection::owczarzy2008}) {
        AnalysisConditions conditions;
        conditions.model = ThermodynamicModel::unified;
        conditions.saltCorrection = salt;
        conditions.monovalentMolar = 0.05;
        conditions.magnesiumMolar = 0.0015;
        conditions.dntpMolar = 0.0008;
        conditions.nucleicAcidMolar = 2.5e-10f;
        UnifiedMeltingModel model(conditions);
        model.TabulateSaltCorrection(kLongest);
        PWindowJudge judge(texts, conditions);
        for (int32_t length = 15; length <= 30; length += 5) {
            for (int32_t start = 0; start + length <= int32_t(text.size()); start += 3) {
                const float tm = ModelTm(model, text.substr(std::size_t(start), std::size_t(length)));
                const float above = std::nextafter(tm, std::numeric_limits<float>::infinity());
                const float below = std::nextafter(tm, -std::numeric_limits<float>::infinity());
                struct Case {
                    float tmMin, tmMax;
                    int32_t rejected;
                } cases[] = {{tm, tm, 0}, {above, 200, 1}, {-100, below, 1}};
                for (const Case& c : cases) {
                    PSearchThresholds limits;
                    limits.use[PSearchCriteria::kTm] = true;
                    limits.tmMin = c.tmMin;
                    limits.tmMax = c.tmMax;
                    PWindowLevels judged;
                    judge.Judge({start, start, length, length}, {limits}, {{true, &judged}});
                    EXPECT_EQ(judged.At(0).tmRejected, c.rejected)
                        << "salt " << int(salt) << ", window " << start << " + " << length << ", bounds "
                        << c.tmMin << " .. " << c.tmMax;
                }
            }
        }
    }
}
