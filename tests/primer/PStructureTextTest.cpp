/*
 * Pins the text rows the engine writes for a structure, and the product size it adds to a false
 * priming site. A primer is analysed against a test document, then one structure is asked for by
 * kind (0 hairpin, 1 dimer, 2 false priming site) and index, and its rows are compared as strings.
 * Row order and empty rows matter, because the report code builds its blocks from them. The
 * product tests skip the search and feed hand-written site rows, since the size is read back from
 * that text.
 */
#include "AnalyzedPrimer.h"
#include "PalindromicPrimer.h"
#include "PTestDesignDocument.h"
#include "StructureAt.h"

#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PFalsePrimingProduct.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines one call appends, the collection emptied afterwards.
std::vector<std::string> LinesOf(PCPrimer& primer, int kind, int index, const PPair* pair = nullptr,
                                 int firstBaseNumber = 1)
{
    // The collection holds raw pointers to strings made by the call, so the texts are copied out
    // before the strings are destroyed.
    RWOrdered out;
    primer.GetStructureLines(out, kind, index, pair, firstBaseNumber);
    std::vector<std::string> texts;
    for (const RWCollectable* line : out)
        texts.push_back(static_cast<const RWCollectableString*>(line)->str());
    out.clearAndDestroy();
    return texts;
}

TEST(StructureLines, MostStableHairpinMarksItsBendAndKeepsTheMark)
{
    const PTestDesignDocument document("");
    PCPrimer primer = AnalyzedPrimer(kPalindromicPrimer, document);
    // The rows come as line1, the top marker, line4, line3, line2 and the bottom marker. The
    // energy -10.87 is printed as -10.9.
    EXPECT_EQ(LinesOf(primer, 0, 0),
              (std::vector<std::string>{"Most stable hairpin:", "D", "G =-10.9  [kcals/mol] (3' Hairpin)", " TTGCCTAGG 5'",
                                        "HairPinTop", "|", "|  |||||||", " TTCGGATCCAA 3'", "Hairpinbottom"}));
    // Writing the rows changes the stored record: the first space of line3 has become a bar, where
    // the search had left three spaces.
    EXPECT_EQ(StructureAt(primer.GetHairpins(), 0).GetLine3(), "|  |||||||");
}

TEST(StructureLines, DimersCarryTheTitleOnlyAtIndexZero)
{
    const PTestDesignDocument document("");
    PCPrimer primer = AnalyzedPrimer(kPalindromicPrimer, document);
    const std::vector<std::string> first = LinesOf(primer, 1, 0);
    // Title, D, energy, upper strand, empty row, line4, pairing marks, lower strand and empty row.
    // Without the title, index 1 gives eight.
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first[0], "Most stable dimer:");
    EXPECT_EQ(first[1], "D");
    EXPECT_EQ(first[2], "G =-14.4  [kcals/mol]");
    EXPECT_EQ(first[3], "  5' GGATCCGTTTTCGGATCCAA 3'");
    EXPECT_EQ(first[4], "");
    EXPECT_EQ(first[5], " ");
    EXPECT_EQ(first[7], "3' AACCTAGGCTTTTGCCTAGG 5'");
    EXPECT_EQ(first[8], "");

    EXPECT_EQ(LinesOf(primer, 1, 1),
              (std::vector<std::string>{"D", "G =-11.8  [kcals/mol] (3' Dimer)", "5' GGATCCGTTTTCGGATCCAA 3'", "", " ",
                                        "             @ |||||| @", "          3' AACCTAGGCTTTTGCCTAGG 5'", ""}));
}

TEST(StructureLines, AKindWithoutStructuresGivesOneLineAfterThoseAlreadyThere)
{
    const PTestDesignDocument document("");
    PCPrimer primer = AnalyzedPrimer("AAAAAAAAAAAAAAAAAAAA", document);
    const struct {
        int kind;
        const char* line;
    } cases[] = {{0, "No hairpins found"}, {1, "No dimers found"}, {2, "No false priming sites found"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        RWOrdered out;
        out.insert(new RWCollectableString("earlier"));
        // Index 7 is out of range for an empty list, and the call must still add just its one
        // line.
        primer.GetStructureLines(out, c.kind, 7, nullptr, 1);
        ASSERT_EQ(out.entries(), 2u);
        EXPECT_EQ(static_cast<const RWCollectableString*>(out.at(0))->str(), "earlier");
        EXPECT_EQ(static_cast<const RWCollectableString*>(out.at(1))->str(), c.line);
        out.clearAndDestroy();
    }
}

TEST(StructureLines, FalsePrimingSiteEndsWithTheProductWithTheCurrentPair)
{
    const std::string sequence = "ACGTTGCAAGGCTTAGCATC";
    const std::string pad6(6, 'N');
    // The second copy covers index 30 to 49, so the false site starts at base 31.
    const std::string text = std::string(4, 'N') + sequence + pad6 + sequence + std::string(40, 'N');
    const PTestDesignDocument document(text);
    PCPrimer sense = AnalyzedPrimer(sequence, document, 4);
    // 15 letters at index 70: its last base is base 85.
    PCPrimer antisense(RWCString(ComplementStrand(text.substr(70, 15))), 70, 0, 0, 0);
    // The product runs from base 31 of the site to base 85, the far end of the anti-sense primer:
    // 85 - 31 + 1 = 55.
    PPair pair(&sense, &antisense);
    const std::vector<std::string> lines = LinesOf(sense, 2, 0, &pair, 1);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Most stable false priming site:");
    const std::string tail = " [kcals/mol] (3' False priming site); Product = 55";
    // Keeps the substring start below from wrapping around when the row is too short.
    ASSERT_GT(lines[2].size(), tail.size());
    EXPECT_EQ(lines[2].substr(0, 4), "G =-");
    EXPECT_EQ(lines[2].substr(lines[2].size() - tail.size()), tail);
    EXPECT_EQ(lines[3], "       5' ACGTTGCAAGGCTTAGCATC 3'");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[7], "3'  (31)  TGCAACGTTCCGAATCGTAG (50) 5'");
    EXPECT_EQ(lines[8], "");
}

TEST(FalsePrimingProduct, CountsBasesWithoutBaseZero)
{
    const struct {
        long first, last, count;
    } cases[] = {{-3, 4, 7}, {3, 9, 7}, {-9, -3, 7}, {1, 1, 1}, {-1, 1, 2}, {9, 3, -5}};
    // From -3 to 4 plain arithmetic gives 8, and one is taken off for the missing base 0. A
    // reversed range is not clamped: 9 to 3 gives -5.
    for (const auto& c : cases)
        EXPECT_EQ(PFalsePrimingProduct::Count(c.first, c.last), c.count) << c.first << " to " << c.last;
}

// Primers of 10 letters, the sense one at index 0, the anti-sense one at
// index 20; with first-base number -10 they span bases -10 to 20.
class FalsePrimingProductSize : public testing::Test {
protected:
    // Only the two strand rows vary: the strand labels give the direction, and the bracketed
    // numbers the bases.
    static PStructure Site(const std::string& line1, const std::string& line2)
    {
        return PStructure(-5.0f, 0, 8, RWCString(line1), RWCString(line2), RWCString(""), RWCString(" "), 1, 1, 0, 0);
    }

    PCPrimer sense{RWCString("ACGTACGTAC"), 0, 1, 0, 0};
    PCPrimer antisense{RWCString("TGCATGCATG"), 20, 0, 0, 0};
    // Declared after both primers because members are built in this order and the pair is given
    // their addresses.
    PPair pair{&sense, &antisense};
};

TEST_F(FalsePrimingProductSize, SenseSiteRunsToTheAntisensePrimersEnd)
{
    const struct {
        const char* line1;
        const char* line2;
        int size;
    } cases[] = {
        {"  5' ACGT 3'", "3'  (-3)  TGCA (5) 5'", 23},
        {"  5' ACGT 3'", "3'  (11)  TGCA (19) 5'", 10},  // as long as the shorter primer
        {"  5' ACGT 3'", "3'  (12)  TGCA (20) 5'", 0},   // shorter than either primer
        {"  5' ACGT 3'", "3'  (25)  TGCA (33) 5'", 0},   // beyond the anti-sense primer
        {"  3' ACGT 5'", "5'  (-3)  TGCA (5) 3'", 0},    // facing the wrong way
        {"  5' ACGT 3'", "3'  -3  TGCA (5) 5'", 0},      // no bracketed start
        {"  5' ACGT 3'", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PFalsePrimingProduct::Size(Site(c.line1, c.line2), sense, pair, -10), c.size) << c.line2;
}

TEST_F(FalsePrimingProductSize, AntisenseSiteRunsFromTheSensePrimersStart)
{
    // Here the second bracket counts: from the sense primer's start at -10 to base 4 there are 10
    // + 4 = 14 bases.
    EXPECT_EQ(PFalsePrimingProduct::Size(Site("  3' ACGT 5'", "5'  (-5)  TGCA (4) 3'"), antisense, pair, -10), 14);
    EXPECT_EQ(PFalsePrimingProduct::Size(Site("  5' ACGT 3'", "3'  (-5)  TGCA (4) 5'"), antisense, pair, -10), 0);
    EXPECT_EQ(PFalsePrimingProduct::Size(Site("  3' ACGT 5'", "5'  (-9)  TGCA (-2) 3'"), antisense, pair, -10), 0);  // 9 bases, shorter than either primer
}

}  // namespace
