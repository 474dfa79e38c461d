#include "platform/collect/RWSortedVector.h"
#include "primer/AlignedStructureSearch.h"
#include "primer/PCrossDimerSearch.h"
#include "primer/PFalsePrimingScan.h"
#include "primer/PPrimerStrings.h"
#include "primer/PPrimerStructures.h"
#include "primer/PPrimerTemplate.h"
#include "primer/PStructure.h"
#include "primer/PStructureText.h"
#include "support/ProgramRun.h"
#include "support/WorkedStructureEnergy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Reaction {
    double monovalentMillimolar;
    double magnesiumMillimolar;
    double dntpMillimolar;
    double strandsNanomolar;
    double celsius;
};

AnalysisConditions Unified(const Reaction& reaction)
{
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    conditions.monovalentMolar = reaction.monovalentMillimolar / 1000;
    conditions.magnesiumMolar = reaction.magnesiumMillimolar / 1000;
    conditions.dntpMolar = reaction.dntpMillimolar / 1000;
    conditions.nucleicAcidMolar = float(reaction.strandsNanomolar * 1e-9);
    conditions.freeEnergyKelvin = float(reaction.celsius + 273.15);
    return conditions;
}

std::string Argument(double value)
{
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

struct Figures {
    double freeEnergy;  // kcal/mol
    double melting;     // °C
};

// ntthal, primer3's thermodynamic aligner, as an independent reference; nothing when it finds no
// structure. mode: ANY, END1, END2 or HAIRPIN.
std::optional<Figures> Ntthal(const std::string& mode, const std::string& first, const std::string& second,
                              const Reaction& reaction)
{
    std::vector<std::string> arguments{"/usr/bin/ntthal", "-a", mode, "-s1", first};
    if (mode != "HAIRPIN")
        arguments.insert(arguments.end(), {"-s2", second});
    arguments.insert(arguments.end(), {"-mv", Argument(reaction.monovalentMillimolar), "-dv",
                                       Argument(reaction.magnesiumMillimolar), "-n", Argument(reaction.dntpMillimolar),
                                       "-d", Argument(double(float(reaction.strandsNanomolar * 1e-9)) * 1e9), "-t",
                                       Argument(reaction.celsius)});
    const std::string output = ProgramRun::Of(arguments).output;
    const std::size_t found = output.find("dS = ");
    double entropy = 0;
    double enthalpy = 0;
    double freeEnergy = 0;
    double melting = 0;
    if (found == std::string::npos ||
        std::sscanf(output.c_str() + found, "dS = %lf\tdH = %lf\tdG = %lf\tt = %lf", &entropy, &enthalpy, &freeEnergy,
                    &melting) != 4)
        return std::nullopt;
    return Figures{freeEnergy / 1000, melting};
}

char Complement(char base)
{
    switch (base) {
    case 'A': return 'T';
    case 'C': return 'G';
    case 'G': return 'C';
    default: return 'A';
    }
}

std::string ComplementOf(const std::string& text)
{
    std::string complement = text;
    for (char& base : complement)
        base = Complement(base);
    return complement;
}

std::string ReverseComplementOf(const std::string& text)
{
    const std::string complement = ComplementOf(text);
    return {complement.rbegin(), complement.rend()};
}

// The primer aligned on each false-priming site that forms a structure, in the order of the sites.
std::vector<ThermodynamicAlignment::Result> SiteAlignments(ThermodynamicAlignment& alignment, const std::string& primer,
                                                           const std::string& text,
                                                           const std::vector<PFalsePrimingHit>& hits)
{
    std::vector<ThermodynamicAlignment::Result> formed;
    for (const PFalsePrimingHit& hit : hits) {
        const std::string stretch = text.substr(std::size_t(hit.start), primer.size());
        const std::string facing = hit.reverseComplement ? stretch : ReverseComplementOf(stretch);
        const ThermodynamicAlignment::Result& result =
            alignment.Dimer(primer, facing, ThermodynamicAlignment::Mode::endOfFirst);
        if (result.formed)
            formed.push_back(result);
    }
    return formed;
}

// The primer's structures found on the template, and the false-priming sites they were found at.
std::vector<PFalsePrimingHit> FindSites(PPrimerStructures& structures, const std::string& primer, int position,
                                        const PPrimerTemplate& primerTemplate, const AnalysisConditions& conditions)
{
    structures.Find(PPrimerStrings(primer), position, primerTemplate, PFalsePrimingScan::Orientations::both, 1,
                    conditions);
    std::vector<PFalsePrimingHit> hits;
    PFalsePrimingScan(PPrimerStrings(primer), position, PFalsePrimingScan::Orientations::both)
        .Collect(primerTemplate, hits);
    return hits;
}

double LeastSiteFigure(ThermodynamicAlignment& alignment, const std::string& primer, const std::string& text,
                       const std::vector<PFalsePrimingHit>& hits)
{
    double least = 1e9;
    for (const ThermodynamicAlignment::Result& result : SiteAlignments(alignment, primer, text, hits))
        least = std::min(least, result.freeEnergy);
    return least;
}

const PStructure& First(const RWSortedVector* list)
{
    return *static_cast<const PStructure*>(list->at(0));
}

void ExpectFigure(std::optional<float> energy, std::optional<float> melting, const std::optional<Figures>& expected,
                  const std::string& what)
{
    ASSERT_TRUE(expected) << what;
    ASSERT_TRUE(energy) << what;
    ASSERT_TRUE(melting) << what;
    EXPECT_NEAR(*energy, expected->freeEnergy, 0.1) << what;
    EXPECT_NEAR(*melting, expected->melting, 0.1) << what;
}

// A primer and, planted in a template of filler that nothing pairs with, a site that matches the
// primer but for its first two bases, in the primer's own orientation or as its reverse
// complement. ntthal scores some structures by choices of its own (a terminal mismatch at a helix
// end, a hairpin's dangling bases): the kinds it is compared on are those where it counts the
// published motifs.
struct StructureCase {
    std::string primer;
    bool reverseSite;
    Reaction reaction;
    std::vector<int> kindsAsNtthal;
};

const std::vector<StructureCase>& StructureCases()
{
    using Text = PStructureText;
    static const std::vector<StructureCase> cases{
        {"GGACTCAAAAAGAGTCC", false, {50, 1.5, 0.2, 250, 37}, {Text::hairpin, Text::dimer}},
        {"GATCCGTAGTCAGCTTACGG", false, {1000, 0, 0, 50, 25}, {Text::dimer, Text::falsePrimingSite}},
        {"TGCATCGTAGCTAGGCTAAC", true, {1000, 0, 0, 50, 25}, {Text::hairpin, Text::falsePrimingSite}},
        {"CCTGAGGCATTGCAGGATCAGG", true, {100, 3, 0.8, 1000, 55}, {Text::falsePrimingSite}},
        {"ATGCGTTACCGGATAGCTAC", true, {50, 1.5, 0.2, 250, 37}, {Text::dimer, Text::falsePrimingSite}},
    };
    return cases;
}

// The site's stretch of template: the primer with its first two bases changed.
std::string SiteStretch(const std::string& primer)
{
    std::string stretch = primer;
    stretch[0] = stretch[0] == 'A' ? 'C' : 'A';
    stretch[1] = stretch[1] == 'A' ? 'C' : 'A';
    return stretch;
}

std::string NtthalMode(int kind)
{
    return kind == PStructureText::hairpin ? "HAIRPIN" : kind == PStructureText::dimer ? "ANY" : "END1";
}

// Under the unified model the most stable hairpin, self dimer and false priming site, and their
// records, are the thermodynamic alignment's figures: the primer folded, on itself any way, and
// anchored at its 3' end on the template strand it anneals to at the site; and ntthal's.
TEST(AlignedStructures, EachKindIsTheAlignmentsFigure)
{
    for (const StructureCase& row : StructureCases()) {
        const std::string stretch = SiteStretch(row.primer);
        const std::string planted = row.reverseSite ? ReverseComplementOf(stretch) : stretch;
        const std::string filler(40, 'A');
        const std::string text = filler + planted + filler;
        const PPrimerTemplate primerTemplate(text, ComplementOf(text));
        const AnalysisConditions conditions = Unified(row.reaction);
        PPrimerStructures structures;
        structures.Find(PPrimerStrings(row.primer), -1, primerTemplate, PFalsePrimingScan::Orientations::both, 1,
                        conditions);
        // Either way the primer anneals to the reverse complement of the stretch.
        const std::string facing = ReverseComplementOf(stretch);
        ThermodynamicAlignment alignment(conditions);
        for (const int kind : {PStructureText::hairpin, PStructureText::dimer, PStructureText::falsePrimingSite}) {
            const std::string what = row.primer + " kind " + std::to_string(kind);
            using Mode = AlignedStructureSearch::Mode;
            const ThermodynamicAlignment::Result& aligned =
                kind == PStructureText::hairpin ? alignment.Hairpin(row.primer)
                : kind == PStructureText::dimer ? alignment.Dimer(row.primer, row.primer, Mode::any)
                                                : alignment.Dimer(row.primer, facing, Mode::endOfFirst);
            ASSERT_TRUE(aligned.formed) << what;
            EXPECT_EQ(structures.MostStableEnergy(kind), float(aligned.freeEnergy)) << what;
            EXPECT_EQ(structures.MostStableMeltingTemperature(kind), float(aligned.meltingTemperature)) << what;
            const RWSortedVector* list = structures.List(kind, row.primer);
            ASSERT_TRUE(list && !list->isEmpty()) << what;
            EXPECT_EQ(First(list).GetFreeEnergy(), structures.MostStableEnergy(kind)) << what;
            EXPECT_EQ(First(list).GetMeltingTemperature(), structures.MostStableMeltingTemperature(kind)) << what;
            if (std::find(row.kindsAsNtthal.begin(), row.kindsAsNtthal.end(), kind) != row.kindsAsNtthal.end())
                ExpectFigure(structures.MostStableEnergy(kind), structures.MostStableMeltingTemperature(kind),
                             Ntthal(NtthalMode(kind), row.primer, kind == PStructureText::dimer ? row.primer : facing,
                                    row.reaction),
                             what + " as ntthal");
        }
    }
}

// Cross dimers: the most stable any way first, then those pairing the sense or the anti-sense
// primer's 3' end where they are other structures.
TEST(AlignedStructures, CrossDimersAreTheAlignmentsFigures)
{
    using Mode = AlignedStructureSearch::Mode;
    const Reaction reaction{50, 2, 0.4, 200, 60};
    ThermodynamicAlignment alignment(Unified(reaction));
    struct CrossCase {
        std::string sense;
        std::string antisense;
        std::vector<Mode> modes;
        std::vector<std::string> asNtthal;  // "" where ntthal counts a choice of its own
    };
    const std::vector<CrossCase> cases{
        {"GCGCGCGCAATTTTTTACG", "GCGCGCGCAAAACGT", {Mode::any, Mode::endOfFirst, Mode::endOfSecond},
         {"ANY", "", "END2"}},
        // The most stable dimer pairs the sense primer's 3' end already.
        {"ACGTTGCAGGATCC", "GGATCCTGCTTTTT", {Mode::any, Mode::endOfSecond}, {"ANY", "END2"}},
    };
    for (const CrossCase& row : cases) {
        const std::vector<std::unique_ptr<PStructure>> dimers =
            PCrossDimerSearch(row.sense, row.antisense, 1, 0, Unified(reaction)).Find();
        ASSERT_EQ(dimers.size(), row.modes.size()) << row.sense;
        for (std::size_t k = 0; k < dimers.size(); ++k) {
            const ThermodynamicAlignment::Result& aligned = alignment.Dimer(row.sense, row.antisense, row.modes[k]);
            EXPECT_EQ(dimers[k]->GetFreeEnergy(), float(aligned.freeEnergy)) << row.sense << " " << k;
            EXPECT_EQ(dimers[k]->GetMeltingTemperature(), float(aligned.meltingTemperature)) << row.sense << " " << k;
            if (!row.asNtthal[k].empty())
                ExpectFigure(dimers[k]->GetFreeEnergy(), dimers[k]->GetMeltingTemperature(),
                             Ntthal(row.asNtthal[k], row.sense, row.antisense, reaction),
                             row.sense + " " + row.asNtthal[k]);
            EXPECT_EQ(dimers[k]->GetFirstMarker(), 1);
            EXPECT_EQ(dimers[k]->GetSecondMarker(), 0);
        }
    }
}

// The column of each bond mark '|' in line 3 picks a base of line 1 and one of line 2.
struct DrawnBonds {
    std::vector<int> partner;
};

// Bases of a row are counted from its first base letter; a row runs the other way when reversed.
int BaseIndex(const std::string& row, std::size_t column, bool reversed, int length)
{
    int before = 0;
    for (std::size_t c = 0; c < column; ++c)
        before += std::string("ACGT").find(row[c]) != std::string::npos ? 1 : 0;
    return reversed ? length - 1 - before : before;
}

// A dimer's line 1 runs 5' to 3' after "5' ", line 2 3' to 5' after "3' ".
std::vector<int> DimerBonds(const PStructure& record, int firstLength, int secondLength)
{
    const std::string top = record.GetLine1().str().substr(3);
    const std::string bottom = record.GetLine2().str().substr(3);
    const std::string marks = record.GetLine3().str().substr(3);
    std::vector<int> partner(std::size_t(firstLength), -1);
    for (std::size_t column = 0; column < marks.size(); ++column)
        if (marks[column] == '|')
            partner[std::size_t(BaseIndex(top, column, false, firstLength))] =
                BaseIndex(bottom, column, true, secondLength);
    return partner;
}

// A hairpin's line 1 holds the 5' arm and half the loop, read from the bend to the 5' end; line
// 2 the other half and the 3' arm, from the bend to the 3' end.
std::vector<int> HairpinBonds(const PStructure& record, int length)
{
    const std::string top = record.GetLine1().str();
    const std::string bottom = record.GetLine2().str();
    const std::string marks = record.GetLine3().str();
    const int topBases = BaseIndex(top, top.size() - 3, false, length);
    const int bottomBases = BaseIndex(bottom, bottom.size() - 3, false, length);
    std::vector<int> partner(std::size_t(length), -1);
    for (std::size_t column = 0; column < marks.size(); ++column) {
        if (marks[column] != '|')
            continue;
        const int i = topBases - 1 - BaseIndex(top, column, false, length);
        const int j = length - bottomBases + BaseIndex(bottom, column, false, length);
        partner[std::size_t(i)] = j;
        partner[std::size_t(j)] = i;
    }
    return partner;
}

// The bonds a record draws, summed motif by motif with the published tables by hand, give back
// the free energy it reports.
TEST(AlignedStructures, DrawnBondsSumToTheReportedEnergy)
{
    const Reaction reaction{1000, 0, 0, 50, 37};
    const WorkedStructureEnergy::Worked dimer = WorkedStructureEnergy::MismatchedDimer();
    const std::vector<std::unique_ptr<PStructure>> dimers =
        PCrossDimerSearch(dimer.first, dimer.second, 1, 0, Unified(reaction)).Find();
    ASSERT_FALSE(dimers.empty());
    EXPECT_EQ(DimerBonds(*dimers[0], int(dimer.first.size()), int(dimer.second.size())), dimer.partner);
    EXPECT_NEAR(dimers[0]->GetFreeEnergy(), (dimer.Enthalpy() - 310.15 * dimer.Entropy()) / 1000, 1e-4);

    const WorkedStructureEnergy::Worked hairpin = WorkedStructureEnergy::HairpinOfFive();
    const PPrimerTemplate primerTemplate(std::string(30, 'A'), std::string(30, 'T'));
    PPrimerStructures structures;
    structures.Find(PPrimerStrings(hairpin.first), -1, primerTemplate, PFalsePrimingScan::Orientations::both, 1,
                    Unified(reaction));
    const RWSortedVector* hairpins = structures.List(PStructureText::hairpin, hairpin.first);
    ASSERT_TRUE(hairpins && !hairpins->isEmpty());
    EXPECT_EQ(HairpinBonds(First(hairpins), int(hairpin.first.size())), hairpin.partner);
    EXPECT_NEAR(First(hairpins).GetFreeEnergy(), (hairpin.Enthalpy() - 310.15 * hairpin.Entropy()) / 1000, 1e-4);
    // The loop of five bends at its middle base.
    EXPECT_EQ(First(hairpins).GetLine4().str(), "A");
}

// Degenerate letters give no structure figure and no record; the classic model keeps its stem
// rules and gives no structure Tm.
TEST(AlignedStructures, DegenerateLettersGiveNoFigureAndClassicNoTm)
{
    const PPrimerTemplate primerTemplate(std::string(30, 'A'), std::string(30, 'T'));
    const std::string degenerate = "GGACTCANAAAGAGTCC";
    PPrimerStructures unified;
    unified.Find(PPrimerStrings(degenerate), -1, primerTemplate, PFalsePrimingScan::Orientations::both, 1,
                 Unified({50, 0, 0, 50, 37}));
    const std::string plain = "GGACTCAAAAAGAGTCC";
    PPrimerStructures classic;
    AnalysisConditions classicConditions;
    classicConditions.freeEnergyKelvin = 310.15f;
    classic.Find(PPrimerStrings(plain), -1, primerTemplate, PFalsePrimingScan::Orientations::both, 1,
                 classicConditions);
    for (const int kind : {PStructureText::hairpin, PStructureText::dimer}) {
        EXPECT_FALSE(unified.MostStableEnergy(kind));
        EXPECT_FALSE(unified.MostStableMeltingTemperature(kind));
        EXPECT_TRUE(unified.List(kind, degenerate)->isEmpty());
        EXPECT_TRUE(classic.MostStableEnergy(kind));
        EXPECT_FALSE(classic.MostStableMeltingTemperature(kind));
    }
}

std::string RandomOligo(std::mt19937& random, int length)
{
    std::string oligo;
    for (int k = 0; k < length; ++k)
        oligo += "ACGT"[random() % 4];
    return oligo;
}

// The cheap bound never exceeds the figure the alignment finds, whatever pairs: random oligos and
// their complements with a few bases changed, in each mode.
TEST(AlignedStructures, TheCheapBoundNeverExceedsTheAlignedFigure)
{
    std::mt19937 random(56);
    const Reaction reaction{50, 1.5, 0.2, 250, 37};
    ThermodynamicAlignment alignment(Unified(reaction));
    int formed = 0;
    for (int row = 0; row < 600; ++row) {
        const std::string first = RandomOligo(random, 8 + int(random() % 29));
        std::string second = row % 2 ? RandomOligo(random, 8 + int(random() % 29)) : ReverseComplementOf(first);
        for (int changes = int(random() % 5); changes > 0; --changes)
            second[random() % second.size()] = "ACGT"[random() % 4];
        for (const auto mode : {ThermodynamicAlignment::Mode::any, ThermodynamicAlignment::Mode::endOfFirst,
                                ThermodynamicAlignment::Mode::endOfSecond}) {
            const double bound = alignment.DimerBound(first, second, mode);
            const ThermodynamicAlignment::Result& result = alignment.Dimer(first, second, mode);
            if (!result.formed)
                continue;
            ++formed;
            EXPECT_LE(bound, result.freeEnergy + 1e-4) << first << " " << second << " " << int(mode);
        }
    }
    EXPECT_GT(formed, 1000);
}

// The ceiling never falls below the figure the alignment finds, so a search that rejects a
// candidate by it rejects none the alignment would pass; and for an oligo and its paired strand,
// a helix of stacks alone, it is the figure itself, so it rejects what clearly fails unaligned.
TEST(AlignedStructures, TheCeilingNeverFallsBelowTheAlignedFigure)
{
    std::mt19937 random(57);
    for (const Reaction& reaction : {Reaction{50, 1.5, 0.2, 250, 37}, Reaction{1000, 0, 0, 50, 60}}) {
        ThermodynamicAlignment alignment(Unified(reaction));
        int formed = 0;
        for (int row = 0; row < 600; ++row) {
            const std::string first = RandomOligo(random, 1 + int(random() % 60));
            const bool paired = row % 3 == 0;
            std::string second = paired ? ReverseComplementOf(first) : RandomOligo(random, 1 + int(random() % 60));
            for (int changes = row % 3 == 1 ? int(random() % 5) : 0; changes > 0; --changes)
                second[random() % second.size()] = "ACGT"[random() % 4];
            for (const auto mode : {ThermodynamicAlignment::Mode::any, ThermodynamicAlignment::Mode::endOfFirst,
                                    ThermodynamicAlignment::Mode::endOfSecond}) {
                const double ceiling = alignment.DimerCeiling(first, second, mode);
                const ThermodynamicAlignment::Result& result = alignment.Dimer(first, second, mode);
                const std::string what = first + " " + second + " " + std::to_string(int(mode));
                if (!result.formed) {
                    EXPECT_GT(ceiling, 1e6) << what;
                    continue;
                }
                ++formed;
                EXPECT_GE(ceiling, result.freeEnergy - 1e-4) << what;
                if (paired && first.size() >= 2) {
                    EXPECT_NEAR(ceiling, result.freeEnergy, 1e-4) << what;
                }
            }
        }
        EXPECT_GT(formed, 1200);
    }
}

// A dimer is surely below a limit only where its figure is: never at a limit equal to the figure,
// always a little above it where a helix of stacks makes the figure.
TEST(AlignedStructures, ADimerIsSurelyBelowALimitOnlyWhereItsFigureIs)
{
    std::mt19937 random(58);
    const AnalysisConditions conditions = Unified({50, 1.5, 0.8, 250, 37});
    AlignedStructureSearch search(conditions);
    ThermodynamicAlignment alignment(conditions);
    int proven = 0;
    for (int row = 0; row < 400; ++row) {
        const std::string first = RandomOligo(random, 15 + int(random() % 16));
        const std::string second = row % 2 ? ReverseComplementOf(first) : RandomOligo(random, 15 + int(random() % 16));
        const ThermodynamicAlignment::Result& result = alignment.Dimer(first, second, ThermodynamicAlignment::Mode::any);
        if (!result.formed)
            continue;
        const float figure = float(result.freeEnergy);
        EXPECT_FALSE(search.DimerSurelyBelow(first, second, ThermodynamicAlignment::Mode::any, figure))
            << first << " " << second;
        const bool aboveFigure = search.DimerSurelyBelow(first, second, ThermodynamicAlignment::Mode::any, figure + 0.01f);
        if (row % 2) {
            EXPECT_TRUE(aboveFigure) << first;
        }
        proven += aboveFigure ? 1 : 0;
    }
    EXPECT_GE(proven, 200);
    EXPECT_FALSE(search.DimerSurelyBelow("ACGTN", "ACGT", ThermodynamicAlignment::Mode::any, 0));
}

// Sites whose bound cannot beat the most stable one are not aligned, yet the most stable site is
// the least of all the sites' alignments: on a random template where a primer of its own has
// dozens of sites.
TEST(AlignedStructures, TheMostStableSiteIsTheLeastOfAllSitesAligned)
{
    std::mt19937 random(7);
    const std::string text = RandomOligo(random, 40000);
    const PPrimerTemplate primerTemplate(text, ComplementOf(text));
    const AnalysisConditions conditions = Unified({50, 1.5, 0.2, 250, 37});
    ThermodynamicAlignment alignment(conditions);
    for (const int position : {500, 20500, 34000}) {
        const std::string primer = text.substr(std::size_t(position), 20);
        PPrimerStructures structures;
        std::vector<PFalsePrimingHit> hits = FindSites(structures, primer, position, primerTemplate, conditions);
        ASSERT_GT(hits.size(), 10u) << position;
        const double least = LeastSiteFigure(alignment, primer, text, hits);
        EXPECT_EQ(structures.MostStableEnergy(PStructureText::falsePrimingSite), float(least)) << position;
    }
}

// A site whose template stretch has a letter other than A, C, G and T is not aligned; the most
// stable site is the least of the others, though the refused one, a copy of the primer but for
// its 5' base, would be far more stable.
TEST(AlignedStructures, ASiteFacingADegenerateLetterIsNotAligned)
{
    std::mt19937 random(23);
    std::string text = RandomOligo(random, 40000);
    const int position = 1000;
    const std::string primer = text.substr(std::size_t(position), 20);
    const int copyAt = 30000;
    text.replace(std::size_t(copyAt), primer.size(), primer);
    text[std::size_t(copyAt)] = 'N';
    std::string complement = ComplementOf(text);
    complement[std::size_t(copyAt)] = 'N';
    const PPrimerTemplate primerTemplate(text, complement);
    const AnalysisConditions conditions = Unified({50, 1.5, 0.2, 250, 37});
    PPrimerStructures structures;
    std::vector<PFalsePrimingHit> hits = FindSites(structures, primer, position, primerTemplate, conditions);
    ASSERT_EQ(std::count_if(hits.begin(), hits.end(),
                            [&](const PFalsePrimingHit& hit) { return hit.start == copyAt && !hit.reverseComplement; }),
              1);
    std::erase_if(hits, [&](const PFalsePrimingHit& hit) {
        return text.substr(std::size_t(hit.start), primer.size()).find('N') != std::string::npos;
    });
    ASSERT_GT(hits.size(), 10u);
    ThermodynamicAlignment alignment(conditions);
    const double least = LeastSiteFigure(alignment, primer, text, hits);
    EXPECT_LT(least, -1.0);
    EXPECT_EQ(structures.MostStableEnergy(PStructureText::falsePrimingSite), float(least));
}

// Two sites at one start, one in each orientation, are two places: the reverse complement's,
// its 3' run of 7 then after a mismatch 4 more pairs, is more stable than the direct one's run
// of 8, though that one comes first.
TEST(AlignedStructures, SitesOfBothOrientationsAtOneStartAreBothAligned)
{
    std::mt19937 random(29);
    std::string text = RandomOligo(random, 8000);
    const int position = 1000;
    const std::string primer = text.substr(std::size_t(position), 20);
    const std::string primerComplement = ReverseComplementOf(primer);
    const int start = 6000;
    const std::string reverseSite = primerComplement.substr(0, 12);
    text.replace(std::size_t(start), reverseSite.size(), reverseSite);
    text[std::size_t(start + 7)] = Complement(primerComplement[7]);
    text.replace(std::size_t(start + 12), 8, primer.substr(12));
    const PPrimerTemplate primerTemplate(text, ComplementOf(text));
    const AnalysisConditions conditions = Unified({50, 1.5, 0.2, 250, 37});
    PPrimerStructures structures;
    std::vector<PFalsePrimingHit> hits = FindSites(structures, primer, position, primerTemplate, conditions);
    std::vector<PFalsePrimingHit> atStart;
    std::copy_if(hits.begin(), hits.end(), std::back_inserter(atStart),
                 [&](const PFalsePrimingHit& hit) { return hit.start == start; });
    ASSERT_EQ(atStart.size(), 2u);
    const auto& direct = atStart[0].reverseComplement ? atStart[1] : atStart[0];
    const auto& reverse = atStart[0].reverseComplement ? atStart[0] : atStart[1];
    ASSERT_TRUE(reverse.reverseComplement && !direct.reverseComplement);
    ASSERT_EQ(direct.run, 8);
    ASSERT_EQ(reverse.run, 7);
    ThermodynamicAlignment alignment(conditions);
    const double reverseFigure = SiteAlignments(alignment, primer, text, {reverse}).at(0).freeEnergy;
    EXPECT_LT(reverseFigure, SiteAlignments(alignment, primer, text, {direct}).at(0).freeEnergy);
    const double least = LeastSiteFigure(alignment, primer, text, hits);
    EXPECT_EQ(least, reverseFigure);
    EXPECT_EQ(structures.MostStableEnergy(PStructureText::falsePrimingSite), float(least));
}

// Sites at neighbouring starts are two places: a copy of the primer at base 6001 is more stable
// than the stretch a base before it, though that one's run is the longer and comes first.
TEST(AlignedStructures, SitesAtNeighbouringStartsAreBothAligned)
{
    std::mt19937 random(31);
    std::string text = RandomOligo(random, 8000);
    const std::string primer = text.substr(1000, 20);
    text.replace(6001, primer.size(), primer);
    const PPrimerTemplate primerTemplate(text, ComplementOf(text));
    const AnalysisConditions conditions = Unified({50, 1.5, 0.2, 250, 37});
    const std::vector<PFalsePrimingHit> hits{{6000, false, 19, 10, true}, {6001, false, 19, 4, true}};
    ThermodynamicAlignment alignment(conditions);
    const std::vector<ThermodynamicAlignment::Result> figures = SiteAlignments(alignment, primer, text, hits);
    ASSERT_EQ(figures.size(), 2u);
    ASSERT_LT(figures[1].freeEnergy, figures[0].freeEnergy);
    AlignedStructureSearch search(conditions);
    const std::optional<AlignedStructureSearch::Figure> site =
        search.MostStableSite(primer, hits, *primerTemplate.SharedStrands());
    ASSERT_TRUE(site.has_value());
    EXPECT_EQ(site->freeEnergy, float(figures[1].freeEnergy));
    EXPECT_EQ(site->meltingTemperature, float(figures[1].meltingTemperature));
}

// Sites are aligned from the least bound up, yet on a repeat-rich template, where a primer meets
// a hundred sites and dozens as stable as the most stable, its figure and Tm are those of the
// least of all the sites aligned.
TEST(AlignedStructures, OnARepeatRichTemplateTheMostStableSiteIsTheLeastOfAllSitesAligned)
{
    std::mt19937 random(19);
    const std::string block = RandomOligo(random, 37);
    std::string text;
    while (text.size() < 30000) {
        std::string copy = block;
        for (int changes = int(random() % 3); changes > 0; --changes)
            copy[random() % copy.size()] = "ACGT"[random() % 4];
        text += copy + RandomOligo(random, int(random() % 5));
    }
    const PPrimerTemplate primerTemplate(text, ComplementOf(text));
    const AnalysisConditions conditions = Unified({50, 1.5, 0.2, 250, 37});
    ThermodynamicAlignment alignment(conditions);
    for (const int position : {400, 12001, 25003}) {
        const std::string primer = text.substr(std::size_t(position), 22);
        PPrimerStructures structures;
        std::vector<PFalsePrimingHit> hits = FindSites(structures, primer, position, primerTemplate, conditions);
        std::sort(hits.begin(), hits.end(), [](const PFalsePrimingHit& left, const PFalsePrimingHit& right) {
            return std::tie(right.run, left.start, left.reverseComplement) <
                   std::tie(left.run, right.start, right.reverseComplement);
        });
        ASSERT_GT(hits.size(), 100u) << position;
        std::optional<float> least;
        std::optional<float> leastTm;
        int equals = 0;
        for (const ThermodynamicAlignment::Result& result : SiteAlignments(alignment, primer, text, hits)) {
            equals += least && float(result.freeEnergy) == *least ? 1 : 0;
            if (!least || float(result.freeEnergy) < *least) {
                least = float(result.freeEnergy);
                leastTm = float(result.meltingTemperature);
                equals = 0;
            }
        }
        EXPECT_GT(equals, 0) << position;
        EXPECT_EQ(structures.MostStableEnergy(PStructureText::falsePrimingSite), least) << position;
        EXPECT_EQ(structures.MostStableMeltingTemperature(PStructureText::falsePrimingSite), leastTm) << position;
    }
}

// The strand a site faces, 5' to 3', in the template's own case: a direct site the complementary
// strand under it read backwards, a reverse one the template; at the template's start, and at its
// end, where the strand is cut short. The most stable site of one is the alignment on that strand.
TEST(AlignedStructures, ASiteFacesItsStrandAtTheTemplatesStartAndEndInItsCase)
{
    const std::string text = "gcATTCGGACTAgtcaTTGCAGCTCCAtgg";
    const PPrimerTemplate primerTemplate(text, "cgTAAGCCTGATcagtAACGTCGAGGTacc");
    const struct {
        int start;
        bool reverseComplement;
        std::string facing;
        std::string pairingPrimer;
    } cases[] = {
        {0, false, "TAGTCCGAATgc", "GCATTCGGACTA"},  {0, true, "gcATTCGGACTA", "TAGTCCGAATGC"},
        {18, false, "ccaTGGAGCTGC", "GCAGCTCCATGG"}, {18, true, "GCAGCTCCAtgg", "CCATGGAGCTGC"},
        {25, false, "ccaTG", "GCAGCTCCATGG"},        {25, true, "CAtgg", "GGAGCTGCCATG"},
        {29, false, "c", "GCAGCTCCATGG"},
    };
    const AnalysisConditions conditions = Unified({50, 1.5, 0.2, 250, 37});
    AlignedStructureSearch search(conditions);
    ThermodynamicAlignment alignment(conditions);
    for (const auto& c : cases) {
        const PFalsePrimingHit hit(c.start, c.reverseComplement, 11, 4, true);
        EXPECT_EQ(AlignedStructureSearch::FacingStrand(12, hit, *primerTemplate.SharedStrands()), c.facing)
            << c.start << " " << c.reverseComplement;
        const ThermodynamicAlignment::Result& paired =
            alignment.Dimer(c.pairingPrimer, c.facing, ThermodynamicAlignment::Mode::endOfFirst);
        if (c.facing.size() > 1) {
            EXPECT_TRUE(paired.formed) << c.start << " " << c.reverseComplement;
        }
        for (const std::string& primer : {c.pairingPrimer, std::string("GCATTCGGACTA")}) {
            const ThermodynamicAlignment::Result& aligned =
                alignment.Dimer(primer, c.facing, ThermodynamicAlignment::Mode::endOfFirst);
            const std::optional<AlignedStructureSearch::Figure> site =
                search.MostStableSite(primer, std::span(&hit, 1), *primerTemplate.SharedStrands());
            ASSERT_EQ(site.has_value(), aligned.formed) << primer << " on " << c.facing;
            if (site) {
                EXPECT_EQ(site->freeEnergy, float(aligned.freeEnergy)) << primer << " on " << c.facing;
                EXPECT_EQ(site->meltingTemperature, float(aligned.meltingTemperature)) << primer << " on " << c.facing;
            }
        }
    }
}

// A site is aligned only where the strand it faces holds plain bases: a direct site looks at the
// complementary strand alone, a reverse one at the template alone, up to the letter before the
// other one and from the letter after it; in either case of letters.
TEST(AlignedStructures, ASiteIsAlignedOnlyWhereTheStrandItFacesHoldsPlainBases)
{
    std::string text;
    while (text.size() < 40)
        text += "Gc";
    std::string complement;
    while (complement.size() < 40)
        complement += "Cg";
    text[10] = 'n';
    complement[30] = 'N';
    const PPrimerTemplate primerTemplate(text, complement);
    const struct {
        int start;
        bool reverseComplement;
        bool aligned;
    } cases[] = {
        {18, false, true}, {19, false, false}, {30, false, false}, {31, false, true}, {0, false, true},
        {19, true, true},  {0, true, false},   {10, true, false},  {11, true, true},  {29, true, true},
    };
    AlignedStructureSearch search(Unified({50, 1.5, 0.2, 250, 37}));
    for (const auto& c : cases) {
        const PFalsePrimingHit hit(c.start, c.reverseComplement, 11, 4, true);
        const std::optional<AlignedStructureSearch::Figure> site =
            search.MostStableSite("GCGCGCGCGCGC", std::span(&hit, 1), *primerTemplate.SharedStrands());
        EXPECT_EQ(site.has_value(), c.aligned) << c.start << " " << c.reverseComplement;
    }
}

// Oligos longer than the alignment takes are refused with a message naming the limit, and oligos
// with another letter than A, C, G and T with one naming the first such letter, as the windows
// show it; length is named first.
TEST(AlignedStructures, RefusesAnOligoOverTheLimitOrNotOfPlainBasesByName)
{
    const std::string notPlain = "Hairpins and dimers are aligned for oligos of A, C, G and T only; this one has ";
    const std::string tooLong = "Hairpins and dimers are aligned for oligos of at most 60 bases; this one has 61.";
    const struct {
        std::string oligo;
        std::string refusal;
    } cases[] = {
        {std::string(60, 'A'), ""},
        {"acgtACGT", ""},
        {std::string(61, 'A'), tooLong},
        {"ACGTRYACGT", notPlain + "R."},
        {"ACGTACGTAN", notPlain + "N."},
        {"acgtnacgt", notPlain + "N."},
        {"ACGUACGT", notPlain + "U."},
        {std::string(60, 'A') + "N", tooLong},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlignedStructureSearch::Refusal(c.oligo), c.refusal) << c.oligo;
    AlignedStructureSearch search(Unified({50, 0, 0, 50, 37}));
    EXPECT_FALSE(search.Hairpin(std::string(30, 'G') + std::string(31, 'C')));
}

}  // namespace
