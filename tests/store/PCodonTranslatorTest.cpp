#include "StandardCode.h"

#include "store/PCodonTranslator.h"

#include <gtest/gtest.h>

namespace {

// NCBI translation table 1, codons in the order TTT, TTC, TTA, ... GGG; '*' is stop.
constexpr const char* kNcbiStandard = "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";

} // namespace

TEST(PCodonTranslator, StandardCodeAgreesWithTheNcbiTable)
{
    const POrganism standard = StandardCodeFromSource();
    const std::string bases = "TCAG";
    std::size_t index = 0;
    for (char first : bases)
        for (char second : bases)
            for (char third : bases) {
                const std::string codon{first, second, third};
                const char expected = kNcbiStandard[index++] == '*' ? '-' : kNcbiStandard[index - 1];
                EXPECT_EQ(PCodonTranslator::AminoAcidOf(codon, &standard), expected) << codon;
            }
}

TEST(PCodonTranslator, TranslatesFromTheStartAndIgnoresALeftover)
{
    const POrganism standard = StandardCodeFromSource();
    EXPECT_EQ(PCodonTranslator::Translate("ATGTAA", &standard, 1, false), "M-");
    EXPECT_EQ(PCodonTranslator::Translate("ATGTAA", &standard, 2, false), "C");
    EXPECT_EQ(PCodonTranslator::Translate("AUGUAA", &standard, 1, false), "M-");
    EXPECT_EQ(PCodonTranslator::Translate("ATGNNNTTT", &standard, 1, true), "M  *  F  ");
    EXPECT_EQ(PCodonTranslator::Translate("ATG", nullptr, 1, false), "*");
    EXPECT_EQ(PCodonTranslator::Translate("AT", &standard, 1, false), "");
}

TEST(PCodonTranslator, ComparesEveryUsedCodonOfASlot)
{
    POrganism table;
    std::vector<RWCString> leucine{"TTA", "TTG", "CTT", "CTC", "CTA", "CTG", "ATT", "ATA"};
    ASSERT_TRUE(table.SetCodons(9, leucine));
    EXPECT_EQ(PCodonTranslator::AminoAcidOf("ATA", &table), 'L');
    EXPECT_EQ(PCodonTranslator::AminoAcidOf("ATT", &table), 'L');
    EXPECT_EQ(PCodonTranslator::AminoAcidOf("   ", &table), '*');
}

TEST(PCodonTranslator, CodonTextUsesDegenerateCodons)
{
    const POrganism standard = StandardCodeFromSource();
    EXPECT_EQ(PCodonTranslator::CodonText("MW", &standard, true, ""), "ATGTGG");
    EXPECT_EQ(PCodonTranslator::CodonText("MW", &standard, false, ""), "AUGUGG");
    EXPECT_EQ(PCodonTranslator::CodonText("M*", &standard, true, "ATGCCUAG"), "ATGCCT");
    EXPECT_EQ(PCodonTranslator::CodonText("M*", &standard, true, "ATG"), "ATGNNN");
    EXPECT_EQ(PCodonTranslator::CodonText("M *", &standard, false, "ATGCCTAAATTT"), "AUGAAA");
}

TEST(PCodonTranslator, SpacesByReadingFrame)
{
    EXPECT_EQ(PCodonTranslator::SpaceByFrame("MK", 1), "M  K  ");
    EXPECT_EQ(PCodonTranslator::SpaceByFrame("MK", 2), " M  K ");
    EXPECT_EQ(PCodonTranslator::SpaceByFrame("MK", 3), "  M  K");
}
