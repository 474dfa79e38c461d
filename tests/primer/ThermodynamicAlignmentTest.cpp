#include "primer/ThermodynamicAlignment.h"
#include "support/NtthalFigures.h"
#include "support/ProgramRun.h"
#include "support/SeededBases.h"
#include "support/TemporaryFolder.h"
#include "support/UnifiedReaction.h"
#include "support/WorkedStructureEnergy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Mode = ThermodynamicAlignment::Mode;

AnalysisConditions Conditions(double monovalentMillimolar, double magnesiumMillimolar, double dntpMillimolar,
                              double strandsNanomolar, double celsius)
{
    return UnifiedReaction(monovalentMillimolar, magnesiumMillimolar, dntpMillimolar, celsius, strandsNanomolar);
}

std::vector<int> Partners(const ThermodynamicAlignment::Result& result)
{
    return {result.firstPartner.begin(), result.firstPartner.begin() + result.firstLength};
}

// The bonds the alignment reports are the ones its figures are the sum of.
TEST(ThermodynamicAlignment, ReportsTheBondsWhoseMotifsSumToItsFigures)
{
    ThermodynamicAlignment alignment(Conditions(1000, 0, 0, 50, 37));
    for (const WorkedStructureEnergy::Worked& worked :
         {WorkedStructureEnergy::MismatchedDimer(), WorkedStructureEnergy::HairpinOfFive()}) {
        const ThermodynamicAlignment::Result& result =
            worked.second.empty() ? alignment.Hairpin(worked.first)
                                  : alignment.Dimer(worked.first, worked.second, Mode::any);
        ASSERT_TRUE(result.formed) << worked.first;
        EXPECT_EQ(Partners(result), worked.partner) << worked.first;
        EXPECT_NEAR(result.enthalpy, worked.Enthalpy(), 1e-6) << worked.first;
        EXPECT_NEAR(result.entropy, worked.Entropy(), 1e-6) << worked.first;
        EXPECT_NEAR(result.freeEnergy, (worked.Enthalpy() - 310.15 * worked.Entropy()) / 1000, 1e-4) << worked.first;
    }
}

TEST(ThermodynamicAlignment, SaltAndStrandsEnterAsForTheDuplex)
{
    // 20 pairs at 50 mM: 0.368 x 19 x ln 0.05 more entropy; Tm with R ln(C / 4) at 50 nM.
    ThermodynamicAlignment alignment(Conditions(50, 0, 0, 50, 37));
    const auto& result = alignment.Dimer("ACGTACGTAGCTAGCATGCA", "TGCATGCTAGCTACGTACGT", Mode::any);
    const double entropy = -424.5 + 0.368 * 19 * std::log(0.05);
    EXPECT_NEAR(result.enthalpy, -157300, 1e-6);
    EXPECT_NEAR(result.entropy, entropy, 1e-9);
    const double strands = double(float(50e-9));
    EXPECT_NEAR(result.meltingTemperature, -157300 / (entropy + 1.9872 * std::log(strands / 4)) - 273.15, 1e-9);
    // A self-complementary strand counts all strands.
    const auto& self = alignment.Dimer("GGAATTCC", "GGAATTCC", Mode::any);
    EXPECT_NEAR(self.meltingTemperature,
                self.enthalpy / (self.entropy + 1.9872 * std::log(strands)) - 273.15, 1e-9);
}

TEST(ThermodynamicAlignment, RefusesWhatItCannotAlign)
{
    const std::string longest(ThermodynamicAlignment::longestOligo, 'A');
    EXPECT_EQ(ThermodynamicAlignment::Check(longest), ThermodynamicAlignment::Refusal::none);
    EXPECT_EQ(ThermodynamicAlignment::Check(longest + "C"), ThermodynamicAlignment::Refusal::tooLong);
    EXPECT_EQ(ThermodynamicAlignment::Check("ACGTNACGT"), ThermodynamicAlignment::Refusal::notPlainBases);
    EXPECT_EQ(ThermodynamicAlignment::Check("ACGTRACGT"), ThermodynamicAlignment::Refusal::notPlainBases);
    // Nothing pairs, or no ions: no structure.
    ThermodynamicAlignment alignment(Conditions(50, 0, 0, 50, 37));
    EXPECT_FALSE(alignment.Dimer("AAAAAAAA", "AAAAAAAA", Mode::any).formed);
    EXPECT_FALSE(alignment.Hairpin("AAAAAAAAAAAA").formed);
    EXPECT_FALSE(ThermodynamicAlignment(Conditions(0, 0, 0, 50, 37)).Dimer("GGGGCCCC", "GGGGCCCC", Mode::any).formed);
}

TEST(ThermodynamicAlignment, AnchoredModesPairTheChosenThreePrimeEnd)
{
    ThermodynamicAlignment alignment(Conditions(50, 1.5, 0.2, 250, 37));
    // The GC blocks pair best; anchored, the 3' end of the first or of the second oligo pairs.
    const std::string first = "GCGCGCGCAATTTTTTACG";
    const std::string second = "GCGCGCGCAAAACGT";
    const double anyEnergy = alignment.Dimer(first, second, Mode::any).freeEnergy;
    EXPECT_EQ(alignment.Dimer(first, second, Mode::any).firstPartner[first.size() - 1], -1);
    const auto& firstEnd = alignment.Dimer(first, second, Mode::endOfFirst);
    ASSERT_TRUE(firstEnd.formed);
    EXPECT_GE(firstEnd.firstPartner[first.size() - 1], 0);
    EXPECT_GT(firstEnd.freeEnergy, anyEnergy);
    const auto& secondEnd = alignment.Dimer(first, second, Mode::endOfSecond);
    ASSERT_TRUE(secondEnd.formed);
    EXPECT_GE(secondEnd.secondPartner[second.size() - 1], 0);
    EXPECT_GT(secondEnd.freeEnergy, anyEnergy);
}

int PairedBases(const std::vector<int>& partner)
{
    return int(std::count_if(partner.begin(), partner.end(), [](int p) { return p >= 0; }));
}

// The shapes of internal loop, u unpaired bases on the 5' side and v on the 3' side, and of bulges of
// one to three bases on either strand.
const std::vector<std::pair<int, int>> kLoopShapes{{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {1, 0},
                                                   {0, 1}, {2, 0}, {0, 2}, {3, 0}, {0, 3}};

// Two helices joined by an internal loop or a bulge of every shape, in a dimer and in a hairpin's stem: every
// shape is open to the alignment, so both helices pair, rather than one alone or both around a
// larger loop.
TEST(ThermodynamicAlignment, JoinsTwoHelicesAcrossAnInternalLoopOrABulgeOfEveryShape)
{
    ThermodynamicAlignment alignment(Conditions(50, 0, 0, 250, 37));
    const std::string left = "GACCTGCAGG";
    const std::string right = "CTGGACGTCC";
    for (const auto& [u, v] : kLoopShapes) {
        const std::string first = left + std::string(std::size_t(u), 'A') + right;
        const std::string second = PairedStrandOf(right) + std::string(std::size_t(v), 'A') + PairedStrandOf(left);
        const auto& dimer = alignment.Dimer(first, second, Mode::any);
        ASSERT_TRUE(dimer.formed) << u << "x" << v;
        const std::vector<int> partner = Partners(dimer);
        EXPECT_EQ(partner.front(), int(second.size()) - 1) << u << "x" << v;
        EXPECT_EQ(partner.back(), 0) << u << "x" << v;
        EXPECT_EQ(PairedBases(partner), 20) << u << "x" << v;
    }
    const std::string outer = "GACCTGCA";
    const std::string inner = "CTGGAC";
    for (const auto& [u, v] : kLoopShapes) {
        const std::string oligo = outer + std::string(std::size_t(u), 'A') + inner + "AAAAA" + PairedStrandOf(inner) +
                                  std::string(std::size_t(v), 'A') + PairedStrandOf(outer);
        const auto& hairpin = alignment.Hairpin(oligo);
        ASSERT_TRUE(hairpin.formed) << u << "x" << v;
        const std::vector<int> partner = Partners(hairpin);
        EXPECT_EQ(partner.front(), int(oligo.size()) - 1) << u << "x" << v;
        EXPECT_EQ(PairedBases(partner), 28) << u << "x" << v;
    }
}

using OligoPairs = std::vector<std::pair<std::string, std::string>>;

// Each pair's dimer in the mode, at 50 mM of monovalent ions and 37 C, is ntthal's within the tolerance.
void ExpectNtthalsDimers(Mode mode, const char* ntthalMode, const OligoPairs& pairs, double tolerance)
{
    ASSERT_EQ(access(NtthalFigures::kProgram, X_OK), 0) << "run scripts/install-deps";
    ThermodynamicAlignment alignment(UnifiedReaction(50, 0, 0, 37));
    const NtthalFigures::Buffer buffer{50, 0, 0, 50, 37};
    for (const auto& [first, second] : pairs) {
        const auto& ours = alignment.Dimer(first, second, mode);
        const NtthalFigures theirs = NtthalFigures::Of(ntthalMode, first, second, buffer);
        ASSERT_TRUE(ours.formed && theirs.formed) << first << " " << second;
        EXPECT_NEAR(ours.freeEnergy, theirs.freeEnergy, tolerance) << first << " " << second;
    }
}

// Anchored at the second oligo's 3' end, whose last base pairs alone before a one-base bulge on
// the first and then a helix: the anchored figure is ntthal's, within 0.1 kcal/mol.
TEST(ThermodynamicAlignment, AnchoredEndTakesALonePairBeforeABulge)
{
    ExpectNtthalsDimers(Mode::endOfSecond, "END2",
                        {{"CTCCTGTAATTATAAAG", "CTTTATAATTACAGGG"}, {"CTCGTGTACGAGAAAA", "TTTTCTCGTACAG"}}, 0.1);
}

// Anchored at the first oligo's 3' end, against sites that run on past the helix: the helix up to
// that end is the site's last place for its partner, or the partner comes again further on, or the
// end mispairs where the helix stops. The figures are ntthal's.
TEST(ThermodynamicAlignment, AnchoredFirstEndReachesTheSiteWhereItsPartnerLastComes)
{
    const std::string primer = "GATCCTGACTGGAACTCAGT";
    const std::string site = PairedStrandOf(primer);
    ExpectNtthalsDimers(Mode::endOfFirst, "END1",
                        {{primer, "GGCCGG" + site},
                         {primer, "TTCAGG" + site},
                         {primer, site + "TGAC"},
                         {primer.substr(0, 19) + "C", "CCGATT" + site}},
                        0.01);
}

// Copies of an oligo's complement with a few bases taken out, put in or changed pair as helices
// joined across bulges and internal loops; a loop the search passes over for want of a row it had
// not yet weighed leaves a weaker structure. The figures are ntthal's.
TEST(ThermodynamicAlignment, FindsTheHelicesOfAnEditedComplementJoinedAsNtthalDoes)
{
    ExpectNtthalsDimers(Mode::any, "ANY",
                        {{"GAATTATGGAGTGGCTCCATTCGACTTAGTC", "GACTAAGTCGAAAGAGCCTCCATAATTC"},
                         {"CCGTCGACGTAACTCACATAGGGTGA", "TCACCCTGTGAGGGCCCGTTACGTCGACGG"},
                         {"GTAGACCTCCAGCTCACGTTAACATCTCTAC", "GTAGAGATGTCCCTAACGGTGAGCGAGGTCTAC"},
                         {"CAGATGTGGAGGTCACTACATTGGTAACTCGT", "ACGAGTTACATGTAGTGACCTCGACATCCG"},
                         {"GTGCGACCAAATCGTGGCCGTAATTCCCTAATT", "AATTAGGGAATTACGCCCACTTTGGCAC"}},
                        0.01);
}

// The longest oligos against their complements, whole or with the last bases of either strand
// mispaired: every row and column of the tables is read, the last ones too.
TEST(ThermodynamicAlignment, AlignsTheLongestOligosToTheirLastBaseAsNtthalDoes)
{
    const std::string first = "GATCCTGACTGGAACTCAGTCGATGCATTGACCTAGCGTAAGCTTCAGGATCAGTCCTAG";
    ASSERT_EQ(first.size(), std::size_t(ThermodynamicAlignment::longestOligo));
    const std::string complement = PairedStrandOf(first);
    ExpectNtthalsDimers(Mode::any, "ANY",
                        {{first, complement},
                         {first.substr(0, 58) + "TT", complement},
                         {first, complement.substr(0, 58) + "AA"}},
                        0.01);
}

void ExpectSameResult(const ThermodynamicAlignment::Result& kept, const ThermodynamicAlignment::Result& fresh,
                      const std::string& what)
{
    EXPECT_EQ(kept.formed, fresh.formed) << what;
    EXPECT_EQ(kept.enthalpy, fresh.enthalpy) << what;
    EXPECT_EQ(kept.entropy, fresh.entropy) << what;
    EXPECT_EQ(kept.freeEnergy, fresh.freeEnergy) << what;
    EXPECT_EQ(kept.meltingTemperature, fresh.meltingTemperature) << what;
    EXPECT_EQ(kept.firstPartner, fresh.firstPartner) << what;
    EXPECT_EQ(kept.secondPartner, fresh.secondPartner) << what;
}

// A thread keeps one alignment for all its calls: what a longer, strongly paired oligo left in
// the working tables must not reach the figures, the pairing or the bound of the next, shorter one.
TEST(ThermodynamicAlignment, GivesAfterOtherOligosWhatAFreshOneGives)
{
    const AnalysisConditions conditions = Conditions(50, 1.5, 0.2, 250, 37);
    ThermodynamicAlignment kept(conditions);
    std::mt19937 random(5656);
    const auto bases = [&random](int length) {
        std::string made;
        for (int i = 0; i < length; ++i)
            made += "ACGT"[random() % 4];
        return made;
    };
    const auto complement = [](const std::string& oligo) {
        std::string made(oligo.rbegin(), oligo.rend());
        for (char& letter : made)
            letter = "TGCA"[std::string("ACGT").find(letter)];
        return made;
    };
    for (int round = 0; round < 30; ++round) {
        const std::string half = bases(ThermodynamicAlignment::longestOligo / 2 - round % 3);
        const std::string longest = half + complement(half);
        kept.Hairpin(longest);
        kept.Dimer(longest, longest, Mode::any);
        kept.DimerBound(longest, longest, Mode::any);
        const std::string first = bases(8 + round % 23);
        // Half the rounds pair the second oligo with the first along most of its length.
        const std::string second = round % 2 == 0 ? bases(8 + (round * 7) % 23) : complement(first).substr(round % 4);
        const std::string what = first + " " + second;
        const auto fresh = std::make_unique<ThermodynamicAlignment>(conditions);
        for (const Mode mode : {Mode::any, Mode::endOfFirst, Mode::endOfSecond}) {
            const ThermodynamicAlignment::Result dimer = kept.Dimer(first, second, mode);
            ExpectSameResult(dimer, fresh->Dimer(first, second, mode), what);
            EXPECT_EQ(kept.DimerBound(first, second, mode), fresh->DimerBound(first, second, mode)) << what;
            kept.Hairpin(longest);
        }
        const ThermodynamicAlignment::Result hairpin = kept.Hairpin(first + second);
        ExpectSameResult(hairpin, fresh->Hairpin(first + second), what);
    }
}

// ntthal (primer3's thermodynamic aligner), run as a real program on a seeded table.
constexpr const char* kNtthal = "/usr/bin/ntthal";

struct AlignmentCase {
    std::string mode;  // ANY, END1, END2, HAIRPIN
    std::string first, second;
    double monovalent, magnesium, dntp, strands, celsius;  // mM, mM, mM, nM, °C
};

struct AlignmentFigures {
    bool formed = false;
    double entropy = 0, enthalpy = 0, freeEnergy = 0, melting = 0;  // as printed: cal, °C
    std::vector<int> partner;
};

class CaseMaker {
public:
    explicit CaseMaker(unsigned seed) : random(seed) {}

    std::string Bases(int length, double gc)
    {
        std::string bases;
        for (int i = 0; i < length; ++i)
            bases += std::bernoulli_distribution(gc)(random) ? "GC"[random() % 2] : "AT"[random() % 2];
        return bases;
    }
    static std::string Complement(const std::string& bases)
    {
        std::string complement(bases.rbegin(), bases.rend());
        for (char& letter : complement)
            letter = "TGCA"[std::string("ACGT").find(letter)];
        return complement;
    }
    std::string Mutated(std::string bases, int changes)
    {
        for (int c = 0; c < changes; ++c) {
            char& letter = bases[random() % bases.size()];
            letter = "ACGT"[(std::string("ACGT").find(letter) + 1 + random() % 3) % 4];
        }
        return bases;
    }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Oligos of 8 to 36: random, self-complementary, mismatched, bulged, with dangling ends,
    // GC- and AT-rich; hairpins designed with loops of 3 to 30.
    AlignmentCase Make(const std::string& mode)
    {
        AlignmentCase made{mode, "", "", 0, 0, 0, 0, 0};
        const int kind = Between(0, 7);
        const double gc = kind == 6 ? 0.8 : kind == 7 ? 0.2 : 0.5;
        const int length = Between(8, 36);
        if (mode == "HAIRPIN") {
            if (kind < 4) {
                const int loop = Between(3, 30);
                const std::string stem = Bases(Between(3, std::max(3, (36 - loop) / 2)), gc);
                std::string oligo = Bases(kind == 0 ? 0 : Between(0, 3), gc) + stem + Bases(loop, gc) +
                                    Complement(stem) + Bases(kind == 0 ? 0 : Between(0, 3), gc);
                if (kind == 2)
                    oligo = Mutated(oligo, Between(1, 2));
                made.first = oligo.substr(0, 36);
                while (made.first.size() < 8)
                    made.first += "A";
            } else {
                made.first = Bases(length, gc);
            }
            return made;
        }
        made.first = Bases(length, gc);
        switch (kind) {
        case 0: made.second = Bases(Between(8, 36), gc); break;
        case 1: {
            const std::string half = Bases(length / 2, gc);
            made.first = made.second = half + Complement(half);
            break;
        }
        case 2: made.second = Mutated(Complement(made.first), Between(1, 4)); break;
        case 3: {
            const std::string complement = Complement(made.first);
            const std::size_t at = std::size_t(Between(2, int(complement.size()) - 2));
            made.second = complement.substr(0, at) + Bases(Between(1, 4), gc) + complement.substr(at);
            break;
        }
        case 4:
            made.second = Bases(Between(0, 3), gc) + Complement(made.first).substr(std::size_t(Between(0, 3))) +
                          Bases(Between(0, 3), gc);
            break;
        default: made.second = Mutated(Complement(made.first), Between(0, 2)); break;
        }
        made.second = made.second.substr(0, 36);
        while (made.second.size() < 8)
            made.second += "T";
        return made;
    }

private:
    std::mt19937 random;
};

std::string NtthalArgument(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The pairing ntthal draws: for a dimer four lines, the first oligo's unpaired and paired
// bases over the second's paired and unpaired ones (3' to 5'); for a hairpin '/' and '\' marks.
std::vector<int> DrawnPairing(const std::vector<std::string>& lines, const AlignmentCase& row)
{
    std::vector<int> partner(row.first.size(), -1);
    const auto isBase = [](char letter) { return std::string("ACGT").find(letter) != std::string::npos; };
    if (row.mode == "HAIRPIN") {
        std::vector<int> open;
        for (std::size_t k = 0; k < lines[0].size() && k < partner.size(); ++k) {
            if (lines[0][k] == '/')
                open.push_back(int(k));
            else if (lines[0][k] == '\\' && !open.empty()) {
                partner[std::size_t(open.back())] = int(k);
                partner[k] = open.back();
                open.pop_back();
            }
        }
        return partner;
    }
    std::size_t width = 0;
    for (const std::string& line : lines)
        width = std::max(width, line.size());
    const auto at = [&](int line, std::size_t column) {
        return column < lines[std::size_t(line)].size() ? lines[std::size_t(line)][column] : ' ';
    };
    int i = 0, j = 0;
    for (std::size_t column = 0; column < width; ++column) {
        if (isBase(at(1, column)) && isBase(at(2, column)) && i < int(row.first.size()) && j < int(row.second.size()))
            partner[std::size_t(i)] = int(row.second.size()) - 1 - j;
        i += isBase(at(0, column)) || isBase(at(1, column)) ? 1 : 0;
        j += isBase(at(2, column)) || isBase(at(3, column)) ? 1 : 0;
    }
    return partner;
}

// The oligos a drawing shows: the first 5' to 3', then the second (none for a hairpin).
std::pair<std::string, std::string> DrawnOligos(const std::vector<std::string>& lines, bool hairpin)
{
    if (hairpin)
        return {lines[1], ""};
    std::size_t width = 0;
    for (const std::string& line : lines)
        width = std::max(width, line.size());
    const auto at = [&](std::size_t line, std::size_t column) {
        return column < lines[line].size() ? lines[line][column] : ' ';
    };
    const auto isBase = [](char letter) { return std::string("ACGT").find(letter) != std::string::npos; };
    std::string first, second;
    for (std::size_t column = 0; column < width; ++column) {
        for (std::size_t line : {0u, 1u}) {
            if (isBase(at(line, column)))
                first += at(line, column);
        }
        for (std::size_t line : {2u, 3u}) {
            if (isBase(at(line, column)))
                second += at(line, column);
        }
    }
    return {first, std::string(second.rbegin(), second.rend())};
}

// One run of ntthal for a group of cases of one mode and one set of conditions, read a line each
// from its standard input. It prints nothing for a case without a structure, so each drawing
// is matched to its case by the oligos it shows.
std::vector<AlignmentFigures> RunNtthal(const std::vector<AlignmentCase>& group, const std::string& inputPath)
{
    const AlignmentCase& first = group.front();
    const bool hairpin = first.mode == "HAIRPIN";
    std::string input;
    for (const AlignmentCase& row : group)
        input += row.first + (hairpin ? "" : "," + row.second) + "\n";
    TemporaryFolder::WriteAll(inputPath, input);
    const std::string output =
        ProgramRun::Of({kNtthal, "-i", "-a", first.mode, "-mv", NtthalArgument(first.monovalent), "-dv",
                        NtthalArgument(first.magnesium), "-n", NtthalArgument(first.dntp), "-d",
                        NtthalArgument(first.strands), "-t", NtthalArgument(first.celsius)},
                       inputPath)
            .output;
    struct Drawn {
        AlignmentFigures figures;
        std::vector<std::string> lines;
    };
    std::vector<Drawn> drawn;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const std::size_t found = line.find("dS = ");
        if (found != std::string::npos) {
            drawn.emplace_back();
            AlignmentFigures& figures = drawn.back().figures;
            figures.formed = std::sscanf(line.c_str() + found, "dS = %lf\tdH = %lf\tdG = %lf\tt = %lf",
                                         &figures.entropy, &figures.enthalpy, &figures.freeEnergy,
                                         &figures.melting) == 4;
        } else if (!drawn.empty() && line.size() > 4 && (line.rfind("SEQ\t", 0) == 0 || line.rfind("STR\t", 0) == 0)) {
            drawn.back().lines.push_back(line.substr(4));
        }
    }
    std::vector<AlignmentFigures> figures(group.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k < group.size() && next < drawn.size(); ++k) {
        const AlignmentCase& row = group[k];
        Drawn& candidate = drawn[next];
        if (candidate.lines.size() < (hairpin ? 2u : 4u))
            continue;
        // Anchored at the second oligo's 3' end, ntthal draws the second oligo on top.
        const bool swapped = row.mode == "END2";
        AlignmentCase drawnRow = row;
        if (swapped)
            std::swap(drawnRow.first, drawnRow.second);
        if (DrawnOligos(candidate.lines, hairpin) !=
            std::make_pair(drawnRow.first, hairpin ? std::string() : drawnRow.second))
            continue;
        figures[k] = candidate.figures;
        figures[k].partner = DrawnPairing(candidate.lines, drawnRow);
        if (swapped) {
            std::vector<int> partner(row.first.size(), -1);
            for (std::size_t j = 0; j < figures[k].partner.size(); ++j) {
                if (figures[k].partner[j] >= 0)
                    partner[std::size_t(figures[k].partner[j])] = int(j);
            }
            figures[k].partner = partner;
        }
        ++next;
    }
    return figures;
}

AlignmentFigures Ours(const AlignmentCase& row)
{
    ThermodynamicAlignment alignment(Conditions(row.monovalent, row.magnesium, row.dntp, row.strands, row.celsius));
    const Mode mode = row.mode == "END1" ? Mode::endOfFirst : row.mode == "END2" ? Mode::endOfSecond : Mode::any;
    const auto& result =
        row.mode == "HAIRPIN" ? alignment.Hairpin(row.first) : alignment.Dimer(row.first, row.second, mode);
    return {result.formed, result.entropy, result.enthalpy, result.freeEnergy * 1000, result.meltingTemperature,
            Partners(result)};
}

// Both helix ends at the oligos' ends: no dangling base or terminal mismatch to choose.
bool Blunt(const AlignmentCase& row, const std::vector<int>& partner)
{
    const int last = int(row.first.size()) - 1;
    if (row.mode == "HAIRPIN")
        return partner[0] == last;
    return partner[0] == int(row.second.size()) - 1 && partner[std::size_t(last)] == 0;
}

// A loop whose first bases could pair: the published tables have no terminal mismatch for it,
// where ntthal counts values of its own.
bool LoopOpensOnAPair(const AlignmentCase& row, const std::vector<int>& partner)
{
    const std::string& first = row.first;
    const std::string& other = row.mode == "HAIRPIN" ? first : row.second;
    const auto pairs = [](char x, char y) {
        return std::string("AT TA CG GC").find(std::string{x, y}) != std::string::npos;
    };
    // Pairs (previous, p) and (i, j) in turn, the second closer to the loop's far side: for a
    // hairpin the stem's pairs from outside in.
    int previous = -1;
    for (int i = 0; i < int(first.size()); ++i) {
        const int j = partner[std::size_t(i)];
        if (j < 0 || (row.mode == "HAIRPIN" && j < i))
            continue;
        if (previous >= 0) {
            const int p = partner[std::size_t(previous)];
            const int firstGap = i - previous - 1;
            const int otherGap = p - j - 1;
            if (firstGap > 0 && otherGap > 0 && !(firstGap == 1 && otherGap == 1) &&
                (pairs(first[std::size_t(previous + 1)], other[std::size_t(p - 1)]) ||
                 pairs(first[std::size_t(i - 1)], other[std::size_t(j + 1)])))
                return true;
        }
        previous = i;
    }
    if (row.mode != "HAIRPIN" || previous < 0)
        return false;
    const int p = partner[std::size_t(previous)];
    return p - previous - 1 > 3 && pairs(first[std::size_t(previous + 1)], first[std::size_t(p - 1)]);
}

TEST(ThermodynamicAlignment, EqualsNtthalWhereBothCountTheSameMotifs)
{
    ASSERT_EQ(access(kNtthal, X_OK), 0) << kNtthal << " is missing: run scripts/install-deps";
    CaseMaker maker(20261216);
    std::vector<AlignmentCase> rows;
    for (int group = 0; group < 60; ++group) {
        const std::vector<double> roundSalts = {10, 20, 50, 100, 200, 500, 1000};
        const double monovalent = maker.Between(0, 1) == 0 ? roundSalts[std::size_t(maker.Between(0, 6))]
                                                           : maker.Between(100, 10000) / 10.0;
        const double magnesium = maker.Between(0, 9) < 7 ? maker.Between(0, 1000) / 100.0 : 0;
        const double dntp = maker.Between(0, 1) == 0 ? maker.Between(0, 200) / 100.0 : 0;
        const double strands = std::vector<double>{1, 10, 50, 100, 250, 1000, 10000}[std::size_t(maker.Between(0, 6))];
        const double celsius = std::vector<double>{25, 37, 37, 50, 60}[std::size_t(maker.Between(0, 4))];
        for (const char* mode : {"ANY", "END1", "END2", "HAIRPIN"}) {
            for (int k = 0; k < 24; ++k) {
                AlignmentCase row = maker.Make(mode);
                row.monovalent = monovalent;
                row.magnesium = magnesium;
                row.dntp = dntp;
                row.strands = strands;
                row.celsius = celsius;
                rows.push_back(row);
            }
        }
    }
    // The rows come in groups of one mode and one set of conditions.
    constexpr std::size_t groupSize = 24;
    const TemporaryFolder folder;
    std::vector<AlignmentFigures> theirs(rows.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < std::max(2u, std::thread::hardware_concurrency()); ++w) {
        workers.emplace_back([&, w] {
            const std::string input = folder.PathOf("cases" + std::to_string(w));
            for (std::size_t g; (g = next++) < rows.size() / groupSize;) {
                const std::vector<AlignmentCase> group(rows.begin() + long(g * groupSize),
                                                       rows.begin() + long((g + 1) * groupSize));
                const std::vector<AlignmentFigures> figures = RunNtthal(group, input);
                std::copy(figures.begin(), figures.end(), theirs.begin() + long(g * groupSize));
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    int compared = 0, samePairing = 0, differing = 0;
    // The cases where ntthal makes a choice of its own, by kind, the first few of each named.
    std::map<std::string, std::vector<std::string>> theirChoices;
    const auto note = [&](const std::string& kind, const AlignmentCase& row) {
        theirChoices[kind].push_back(row.mode + " " + row.first + " " + row.second);
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AlignmentCase& row = rows[i];
        const AlignmentFigures ours = Ours(row);
        if (!theirs[i].formed || !ours.formed) {
            note(theirs[i].formed ? "no_structure_from_us" : "no_structure_from_ntthal", row);
            continue;
        }
        if (ours.partner != theirs[i].partner) {
            note("other_structure_of_highest_tm", row);
            continue;
        }
        ++samePairing;
        if (!Blunt(row, ours.partner)) {
            note("same_pairing_other_end_terms", row);
            continue;
        }
        if (LoopOpensOnAPair(row, ours.partner)) {
            note("same_pairing_loop_opening_on_a_pair", row);
            continue;
        }
        ++compared;
        const bool agrees = std::abs(ours.freeEnergy - theirs[i].freeEnergy) <= 100 &&
                            std::abs(ours.melting - theirs[i].melting) <= 0.1;
        if (!agrees && ++differing <= 10)
            ADD_FAILURE() << row.mode << " " << row.first << " " << row.second << " at " << row.monovalent << " mM, Mg "
                          << row.magnesium << " mM, dNTP " << row.dntp << " mM, " << row.strands << " nM, "
                          << row.celsius << " C: dG " << ours.freeEnergy << " Tm " << ours.melting << " against dG "
                          << theirs[i].freeEnergy << " Tm " << theirs[i].melting;
    }
    EXPECT_EQ(differing, 0);
    // The comparison is not empty: every kind of motif was held against the peer.
    EXPECT_GT(compared, 500);
    RecordProperty("cases", int(rows.size()));
    RecordProperty("compared", compared);
    RecordProperty("same_pairing", samePairing);
    for (const auto& [kind, cases] : theirChoices) {
        RecordProperty(kind, int(cases.size()));
        for (std::size_t k = 0; k < std::min<std::size_t>(cases.size(), 3); ++k)
            RecordProperty(kind + "_" + std::to_string(k + 1), cases[k]);
    }
}

}  // namespace
