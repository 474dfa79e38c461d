#include "primer/PPrimerProperties.h"
#include "primer/UnifiedMeltingModel.h"
#include "support/ProgramRun.h"
#include "support/WorkedUnifiedTm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

AnalysisConditions Unified(SaltCorrection salt, double monovalentMillimolar, double magnesiumMillimolar,
                           double dntpMillimolar, double strandsNanomolar)
{
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    conditions.saltCorrection = salt;
    conditions.nucleicAcidMolar = float(strandsNanomolar * 1e-9);
    conditions.monovalentMolar = monovalentMillimolar / 1000;
    conditions.magnesiumMolar = magnesiumMillimolar / 1000;
    conditions.dntpMolar = dntpMillimolar / 1000;
    return conditions;
}

struct WorkedCase {
    const char* what;
    const char* oligo;
    SaltCorrection salt;
    double monovalent, magnesium, dntp, strands;  // mM, mM, mM, nM
    double tm;
};

class UnifiedWorkedTm : public testing::TestWithParam<WorkedCase> {};

// ACGTACGTAGCTAGCATGCA: steps sum to -160.5 kcal/mol and -432.6 cal/(K mol); an A-T end and a
// G-C end add 2.4 and 1.3, so dH = -157.3 kcal/mol and dS = -424.4 cal/(K mol) at 1 M Na+.
// At 50 nM (C/4 = 12.5 nM) Tm(1 M) = 341.5391 K with R = 1.9872.
TEST_P(UnifiedWorkedTm, MatchesThePublishedFormula)
{
    const WorkedCase& c = GetParam();
    const UnifiedMeltingModel model(Unified(c.salt, c.monovalent, c.magnesium, c.dntp, c.strands));
    EXPECT_NEAR(model.MeltingTemperature(c.oligo), c.tm, 1e-4) << c.what;
    // The tests' own working of the papers gives the same figures.
    EXPECT_NEAR(WorkedUnifiedTm::Celsius(c.oligo, WorkedUnifiedTm::Salt(c.salt), {c.monovalent, c.magnesium, c.dntp, c.strands}),
                c.tm, 1e-4)
        << c.what;
}

constexpr const char* kOligo = "ACGTACGTAGCTAGCATGCA";
constexpr auto kSantaLucia = SaltCorrection::santaLucia1998;
constexpr auto kOwczarzy2004 = SaltCorrection::owczarzy2004;
constexpr auto kOwczarzy2008 = SaltCorrection::owczarzy2008;

INSTANTIATE_TEST_SUITE_P(
    Worked, UnifiedWorkedTm,
    testing::Values(
        // dS + 0.368 x 19 x ln 0.05 = -445.346; -157300 / (-445.346 + 1.987 ln 12.5e-9) = 326.684 K.
        WorkedCase{"SantaLucia at 50 mM", kOligo, kSantaLucia, 50, 0, 0, 50, 53.534269},
        // Na+ equivalent 50 + 120 sqrt(1.5 - 0.6) = 163.842 mM.
        WorkedCase{"SantaLucia, Mg2+ less dNTP", kOligo, kSantaLucia, 50, 1.5, 0.6, 50, 59.263364},
        // GCGCGC pairs with itself: dS -1.4 and all of C, not C/4.
        WorkedCase{"self-complementary", "GCGCGC", kSantaLucia, 100, 0, 0, 1000, 29.938296},
        WorkedCase{"Owczarzy 2004 at 50 mM", kOligo, kOwczarzy2004, 50, 0, 0, 50, 52.970150},
        // Free Mg2+ 0.9 mM: sqrt(0.0009) / 0.05 = 0.6, between the regimes: a, d, g from 50 mM.
        WorkedCase{"2008, mixed regime", kOligo, kOwczarzy2008, 50, 1.5, 0.6, 50, 58.486629},
        // sqrt(0.004) / 0.001 = 63: Mg2+ alone.
        WorkedCase{"2008, divalent regime", kOligo, kOwczarzy2008, 1, 4, 0, 50, 61.609194},
        // sqrt(0.0018) / 0.5 = 0.085: the 2004 form at 500 mM.
        WorkedCase{"2008, monovalent regime", kOligo, kOwczarzy2008, 500, 2, 0.2, 50, 66.414378},
        // The ratio exactly 0.22 is mixed; just under it, monovalent.
        WorkedCase{"2008, ratio 0.22", kOligo, kOwczarzy2008, 250, 3.025, 0, 50, 63.478690},
        WorkedCase{"2008, ratio 0.219", kOligo, kOwczarzy2008, 250, 3.0, 0, 50, 63.435904},
        // The ratio exactly 6 is divalent (dNTPs leave 0.9 mM free); at 6 mM it is 5, mixed.
        WorkedCase{"2008, ratio 6", kOligo, kOwczarzy2008, 5, 1.5, 0.6, 50, 59.020768},
        WorkedCase{"2008, ratio 5", kOligo, kOwczarzy2008, 6, 0.9, 0, 50, 58.367598}));

TEST(UnifiedModel, FreeEnergyIncludesInitiationAndTheSaltEntropy)
{
    // (-157300 - 298.15 x (-424.4 + 0.368 x 19 x ln 0.05)) / 1000.
    AnalysisConditions conditions = Unified(kSantaLucia, 50, 0, 0, 50);
    EXPECT_NEAR(UnifiedMeltingModel(conditions).FreeEnergy(kOligo), -24.520042, 1e-5);
    EXPECT_NEAR(PPrimerProperties::FreeEnergy(kOligo, conditions), -24.520042, 1e-5);
}

TEST(UnifiedModel, PrimerFiguresFollowTheChosenModel)
{
    const AnalysisConditions classic;
    AnalysisConditions unified = Unified(kSantaLucia, 50, 0, 0, 50);
    EXPECT_NEAR(PPrimerProperties::MeltingTemperature(kOligo, unified), 53.534269, 1e-4);
    unified.nucleicAcidMolar = classic.nucleicAcidMolar;
    unified.monovalentMolar = classic.monovalentIonMolar;
    EXPECT_NE(PPrimerProperties::MeltingTemperature(kOligo, unified),
              PPrimerProperties::MeltingTemperature(kOligo, classic));
    // Degenerate primers have no Tm; without ions no duplex forms.
    EXPECT_EQ(PPrimerProperties::MeltingTemperature("ACGTACGTAGCTAGCATGCN", unified), 0.0f);
    EXPECT_EQ(PPrimerProperties::MeltingTemperature(kOligo, Unified(kOwczarzy2004, 0, 0, 0, 50)), 0.0f);
    EXPECT_EQ(PPrimerProperties::MeltingTemperature(kOligo, Unified(kOwczarzy2008, 0, 0.5, 1, 50)), 0.0f);
}

// An independent calculator, run as a real program: the unified table with the SantaLucia (1)
// or its Owczarzy (2) correction, which takes Mg2+ too. It prints six decimals.
constexpr const char* kOligotm = "/usr/bin/oligotm";

struct Row {
    std::string oligo;
    double monovalent, magnesium, dntp, strands;  // mM, mM, mM, nM
    SaltCorrection salt;
};

std::string Oligo(std::mt19937& random)
{
    std::uniform_int_distribution<int> lengthOf(2, 36);
    std::uniform_int_distribution<int> kindOf(0, 3);
    const int length = lengthOf(random);
    const std::string bases = "ACGT";
    std::string oligo;
    switch (kindOf(random)) {
    case 0: {  // any GC content from 0 to 100 %
        const double gc = std::uniform_real_distribution<double>(0, 1)(random);
        for (int i = 0; i < length; ++i) {
            const bool strong = std::bernoulli_distribution(gc)(random);
            oligo += bases[std::size_t(strong ? 1 + random() % 2 : (random() % 2) * 3)];
        }
        break;
    }
    case 1:  // runs
        while (int(oligo.size()) < length)
            oligo += std::string(std::size_t(1 + random() % 8), bases[random() % 4]);
        oligo.resize(std::size_t(length));
        break;
    case 2: {  // palindromes, their own complement
        for (int i = 0; i < (length + 1) / 2; ++i)
            oligo += bases[random() % 4];
        std::string complement;
        for (auto letter = oligo.rbegin(); letter != oligo.rend(); ++letter)
            complement += bases[std::size_t(3 - int(bases.find(*letter)))];
        oligo += complement;
        break;
    }
    default: {  // dinucleotide repeats
        const std::size_t first = random() % 4;
        const std::size_t second = (first + 1 + random() % 3) % 4;
        for (int i = 0; i < length; ++i)
            oligo += bases[i % 2 == 0 ? first : second];
        break;
    }
    }
    return oligo;
}

double Tenths(std::mt19937& random, int most)
{
    return std::uniform_int_distribution<int>(0, most)(random) / 10.0;
}

// Salts 10 mM to 1 M, Mg2+ 0 to 10 mM, dNTP 0 to 2 mM, strands 1 nM to 10 uM.
Row RandomRow(std::mt19937& random)
{
    Row row;
    row.oligo = Oligo(random);
    row.monovalent = std::uniform_int_distribution<int>(10, 1000)(random);
    row.strands = std::round(std::pow(10.0, std::uniform_real_distribution<double>(0, 4)(random)) * 100) / 100;
    row.dntp = Tenths(random, 20);
    row.magnesium = random() % 5 == 0 ? 0 : Tenths(random, 100);
    row.salt = SaltCorrection(random() % 3);
    return row;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Exact(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

WorkedUnifiedTm::Buffer BufferOf(const Row& row)
{
    return {row.monovalent, row.magnesium, row.dntp, row.strands};
}

// The program's Tm under the given ions, as its user would ask for it: -sc 1 for the SantaLucia
// correction, -sc 2 (its Owczarzy form) for both of ours; "" when it could not be run.
std::string Oligotm(const Row& row, const std::string& monovalent, const std::string& magnesium,
                    const std::string& dntp)
{
    return ProgramRun::Of({kOligotm, "-tp", "1", "-sc", row.salt == kSantaLucia ? "1" : "2", "-mv", monovalent,
                           "-dv", magnesium, "-n", dntp, "-d", Number(row.strands), row.oligo})
        .output;
}

struct PeerFigures {
    std::string asGiven;       // the row's own buffer
    // The von Ahsen Na+ equivalent as monovalent ions, no Mg2+; asked only of our 2004 choice
    // under free Mg2+, the rows its class can explain.
    std::string atEquivalent;
};

bool TakesTheEquivalent(const Row& row)
{
    return row.salt == kOwczarzy2004 && WorkedUnifiedTm::FreeMagnesiumMolar(BufferOf(row)) > 0;
}

PeerFigures RunOligotm(const Row& row)
{
    PeerFigures figures{Oligotm(row, Number(row.monovalent), Number(row.magnesium), Number(row.dntp)), ""};
    if (TakesTheEquivalent(row))
        figures.atEquivalent =
            Oligotm(row, Exact(WorkedUnifiedTm::SodiumEquivalentMolar(BufferOf(row)) * 1000), "0", "0");
    return figures;
}

std::string Printed(double tm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", tm);
    return text;
}

// Within the last of the six decimals the program prints, where its printed value may sit on a
// tie of the rounding (43.705000).
bool SamePrinted(double ours, double theirs)
{
    return std::abs(ours - theirs) <= 1e-6;
}

// Why our Tm and the program's, both given the row's buffer, differ; each class holds only where
// its rule is shown on that very row.
enum class Difference {
    none,
    // Our 2004 choice takes Mg2+ as the von Ahsen (2001) Na+ equivalent: ours is the program's
    // figure given that equivalent as its monovalent ions and no Mg2+.
    vonAhsenEquivalent,
    // Our 2008 choice reads Mg2+ by the paper's eq. 16 where sqrt(free Mg2+) / [Mon+] is 0.22 or
    // more; the program's Owczarzy form takes Mg2+ by a rule of its own there. Ours is the
    // paper's figure as worked in these tests.
    the2008MagnesiumForm,
    unexplained,
};

struct DifferenceName {
    const char* key;  // for the test report's properties
    const char* words;
};

constexpr DifferenceName kDifferenceNames[] = {
    {"same", "the same"},
    {"von_ahsen_equivalent", "Mg2+ as the von Ahsen 2001 equivalent (2004 choice)"},
    {"owczarzy_2008_magnesium", "Mg2+ by the 2008 paper's eq. 16 (2008 choice)"},
    {"unexplained", "unexplained"},
};

constexpr const char* kSaltNames[] = {"SantaLucia 1998", "Owczarzy 2004", "Owczarzy 2008"};

Difference Classified(const Row& row, double ours, const PeerFigures& theirs)
{
    if (SamePrinted(ours, std::strtod(theirs.asGiven.c_str(), nullptr)))
        return Difference::none;
    const WorkedUnifiedTm::Buffer buffer = BufferOf(row);
    const double freeMagnesium = WorkedUnifiedTm::FreeMagnesiumMolar(buffer);
    if (TakesTheEquivalent(row) &&
        SamePrinted(ours, std::strtod(theirs.atEquivalent.c_str(), nullptr)))
        return Difference::vonAhsenEquivalent;
    if (row.salt == kOwczarzy2008 && freeMagnesium > 0 && std::sqrt(freeMagnesium) / (row.monovalent / 1000) >= 0.22 &&
        SamePrinted(ours, WorkedUnifiedTm::Celsius(row.oligo, WorkedUnifiedTm::Salt::owczarzy2008, buffer)))
        return Difference::the2008MagnesiumForm;
    return Difference::unexplained;
}

// Every row is given to both as it stands, each correction to the program's nearest form, and
// every difference must be one of the classes above.
TEST(UnifiedModel, EqualsAnIndependentCalculatorOrDiffersForAShownCause)
{
    ASSERT_EQ(access(kOligotm, X_OK), 0) << kOligotm << " is missing: run scripts/install-deps";
    std::mt19937 random(20261215);
    std::vector<Row> rows(5000);
    for (Row& row : rows)
        row = RandomRow(random);
    std::vector<PeerFigures> outputs(rows.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < 4 * std::max(4u, std::thread::hardware_concurrency()); ++w) {
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < rows.size();)
                outputs[i] = RunOligotm(rows[i]);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    int counts[std::size(kDifferenceNames)] = {};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        ASSERT_FALSE(outputs[i].asGiven.empty() || (TakesTheEquivalent(row) && outputs[i].atEquivalent.empty()))
            << "no output for " << row.oligo;
        const double ours = UnifiedMeltingModel(Unified(row.salt, row.monovalent, row.magnesium, row.dntp,
                                                        row.strands))
                                .MeltingTemperature(row.oligo);
        const Difference difference = Classified(row, ours, outputs[i]);
        if (++counts[int(difference)] <= 10 && difference == Difference::unexplained)
            ADD_FAILURE() << kSaltNames[int(row.salt)] << ", " << row.oligo << " at " << Number(row.monovalent)
                          << " mM, Mg " << Number(row.magnesium) << " mM, dNTP " << Number(row.dntp) << " mM, "
                          << Number(row.strands) << " nM: " << Printed(ours) << " against " << outputs[i].asGiven
                          << " by no cause shown";
    }
    for (std::size_t c = 0; c < std::size(kDifferenceNames); ++c) {
        std::printf("%6.2f %%  %s\n", 100.0 * counts[c] / double(rows.size()), kDifferenceNames[c].words);
        RecordProperty(kDifferenceNames[c].key, counts[c]);
    }
    EXPECT_EQ(counts[int(Difference::unexplained)], 0);
}

// A buffer where the 2008 form takes Mg2+: free Mg2+ up to 10 mM less dNTP up to 2 mM, and
// monovalent ions from none through 10 mM to 1 M, so that sqrt([Mg2+]) / [Mon+] runs from
// 0.22 through the mixed regime into the divalent one.
Row MagnesiumRow(std::mt19937& random)
{
    Row row;
    row.oligo = Oligo(random);
    row.salt = kOwczarzy2008;
    row.strands = std::round(std::pow(10.0, std::uniform_real_distribution<double>(0, 4)(random)) * 100) / 100;
    do {
        row.monovalent =
            random() % 20 == 0 ? 0 : std::round(std::pow(10.0, std::uniform_real_distribution<double>(1, 3)(random)));
        row.magnesium = Tenths(random, 100);
        row.dntp = Tenths(random, 20);
    } while (row.magnesium <= row.dntp ||
             (row.monovalent > 0 && std::sqrt((row.magnesium - row.dntp) / 1000) / (row.monovalent / 1000) < 0.22));
    return row;
}

TEST(UnifiedModel, TheMagnesiumFormEqualsThePublishedFormulaToTheLastPrintedDigit)
{
    std::mt19937 random(20261216);
    int mixed = 0;
    int divalent = 0;
    int differing = 0;
    for (int i = 0; i < 400; ++i) {
        const Row row = MagnesiumRow(random);
        const WorkedUnifiedTm::Buffer buffer{row.monovalent, row.magnesium, row.dntp, row.strands};
        const double ratio = std::sqrt(WorkedUnifiedTm::FreeMagnesiumMolar(buffer)) / (row.monovalent / 1000);
        ++(ratio < 6 ? mixed : divalent);
        const double worked = WorkedUnifiedTm::Celsius(row.oligo, WorkedUnifiedTm::Salt::owczarzy2008, buffer);
        const double ours =
            UnifiedMeltingModel(Unified(row.salt, row.monovalent, row.magnesium, row.dntp, row.strands))
                .MeltingTemperature(row.oligo);
        if (std::abs(ours - worked) > 1e-6 && ++differing <= 10)
            ADD_FAILURE() << row.oligo << " at " << row.monovalent << " mM, Mg " << row.magnesium << " mM, dNTP "
                          << row.dntp << " mM, " << row.strands << " nM: " << Printed(ours) << " against "
                          << Printed(worked);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(mixed, 100) << "the table reaches the mixed regime";
    EXPECT_GT(divalent, 20) << "and the divalent one";
}

}  // namespace

// The search tabulates the salt correction by length and GC count; every Tm must stay the one
// worked without the table, to the bit, at each correction and regime, at 1 M Na+ (ln 0) and
// for windows past the table's longest.
TEST(UnifiedModel, TabulatedSaltCorrectionGivesTheSameBits)
{
    struct Buffer {
        SaltCorrection salt;
        double monovalent, magnesium, dntp, strands;  // mM, mM, mM, nM
    };
    const Buffer buffers[] = {
        {kSantaLucia, 50, 1.5, 0.6, 50},   {kOwczarzy2004, 50, 0, 0, 50},     {kOwczarzy2004, 1000, 0, 0, 250},
        {kOwczarzy2008, 50, 1.5, 0.6, 50}, {kOwczarzy2008, 1, 4, 0, 50},      {kOwczarzy2008, 500, 2, 0.2, 50},
        {kOwczarzy2008, 1000, 0, 0, 1000}, {kOwczarzy2008, 20, 100, 0, 0.001},
    };
    constexpr int longest = 40;
    std::mt19937 random(5681);
    std::uniform_int_distribution<int> enthalpy(5000, 600000), entropy(150, 16000), coin(0, 1);
    for (const Buffer& b : buffers) {
        const AnalysisConditions conditions = Unified(b.salt, b.monovalent, b.magnesium, b.dntp, b.strands);
        const UnifiedMeltingModel worked(conditions);
        UnifiedMeltingModel tabulated(conditions);
        tabulated.TabulateSaltCorrection(longest);
        for (int length = 1; length <= longest + 3; ++length) {
            for (int gc = 0; gc <= length; ++gc) {
                UnifiedNearestNeighborTable::Duplex duplex;
                duplex.enthalpy = enthalpy(random);
                duplex.entropyTenths = entropy(random);
                duplex.length = length;
                duplex.gcCount = gc;
                duplex.firstGc = coin(random) == 1;
                duplex.lastGc = coin(random) == 1;
                duplex.selfComplementary = coin(random) == 1;
                const double expected = worked.MeltingTemperature(duplex);
                const double found = tabulated.MeltingTemperature(duplex);
                ASSERT_EQ(std::bit_cast<std::uint64_t>(found), std::bit_cast<std::uint64_t>(expected))
                    << "salt " << int(b.salt) << ", " << b.monovalent << " mM, length " << length << ", GC " << gc;
            }
        }
    }
}
