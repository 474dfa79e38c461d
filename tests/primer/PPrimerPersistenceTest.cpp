#include "PTestDesignDocument.h"

#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWpistream.h"
#include "platform/collect/RWpostream.h"
#include "primer/PCPrimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

std::string Saved(const PCPrimer& primer)
{
    std::ostringstream out;
    RWpostream stream(out);
    primer.saveGuts(stream);
    return out.str();
}

PCPrimer Restored(const std::string& text, PCPrimer primer = PCPrimer())
{
    std::istringstream in(text);
    RWpistream stream(in);
    primer.restoreGuts(stream);
    return primer;
}

TEST(PrimerPersistence, RoundTripKeepsLettersPlaceAndName)
{
    const RWCString name("forward 1");
    const PCPrimer named(&name, RWCString("ACGTTGCAAGGCTTAG"), 42, 0, 1, 0);
    const PCPrimer restored = Restored(Saved(named));
    EXPECT_TRUE(restored.IsSamePrimer(named));
    EXPECT_EQ(restored.GetSequence3to5(), named.GetSequence3to5());
    ASSERT_NE(restored.GetName(), nullptr);
    EXPECT_EQ(*restored.GetName(), "forward 1");
    // The properties are computed again; the primer stays unanalysed.
    EXPECT_EQ(restored.GetTm(), named.GetTm());
    EXPECT_EQ(restored.GetGcPercent(), named.GetGcPercent());
    EXPECT_FALSE(restored.IsAnalyzed());
}

TEST(PrimerPersistence, UnnamedPrimerWritesFlagZeroAndDropsAnOldName)
{
    const PCPrimer unnamed(RWCString("ACGTTGCAAGGCTTAG"), 3, 1, 0, 0);
    const std::string text = Saved(unnamed);
    EXPECT_EQ(text.substr(text.size() - 2), "0\n");
    const RWCString oldName("old");
    const PCPrimer target(&oldName, RWCString("GGGGGGGGGG"), 0, 1, 1, 0);
    EXPECT_EQ(Restored(text, target).GetName(), nullptr);
}

TEST(PrimerPersistence, NameFlagOtherThanOneReadsNoName)
{
    const RWCString name("x");
    std::string text = Saved(PCPrimer(&name, RWCString("ACGTTGCAAGGCTTAG"), 3, 1, 1, 0));
    text.replace(text.rfind("1\n1\nx"), 1, "2");
    EXPECT_EQ(Restored(text).GetName(), nullptr);
}

TEST(PrimerPersistence, RoundTripAsACollectable)
{
    const RWCString name("probe");
    const PCPrimer primer(&name, RWCString("ACGTTGCAAGGCTTAG"), 7, 1, 1, 0);
    std::ostringstream out;
    RWpostream output(out);
    primer.recursiveSaveOn(output);
    std::istringstream in(out.str());
    RWpistream input(in);
    std::unique_ptr<RWCollectable> restored(RWCollectable::recursiveRestoreFrom(input));
    ASSERT_EQ(restored->isA(), PCPrimer::classId);
    const PCPrimer& copy = static_cast<const PCPrimer&>(*restored);
    EXPECT_TRUE(copy.IsSamePrimer(primer));
    EXPECT_EQ(*copy.GetName(), "probe");
}

TEST(PrimerPersistence, StoredPrimerOfSeventyOneLettersReadsBack)
{
    const PCPrimer longest(RWCString(std::string(35, 'A') + std::string(36, 'C')), 4, 0, 0, 0);
    const PCPrimer restored = Restored(Saved(longest));
    EXPECT_TRUE(restored.IsSamePrimer(longest));
    EXPECT_EQ(restored.GetSequence().length(), 71u);
    EXPECT_EQ(restored.GetTm(), longest.GetTm());
}

TEST(PrimerPersistence, DamagedRecordsAreRefused)
{
    std::string tooLong = Saved(PCPrimer(RWCString(std::string(71, 'A')), 0, 1, 0, 0));
    for (std::size_t at = tooLong.find("71\n"); at != std::string::npos; at = tooLong.find("71\n", at + 4)) {
        tooLong.replace(at, 2, "72");
        tooLong.insert(tooLong.find('\n', at + 3), "A");
    }
    EXPECT_THROW(Restored(tooLong), RWExternalErr);

    std::string mismatched = Saved(PCPrimer(RWCString("ACGTTGCAAGGCTTAG"), 0, 1, 0, 0));
    mismatched.replace(mismatched.rfind("GATTC"), 5, "GATTA");
    EXPECT_THROW(Restored(mismatched), RWExternalErr);
    EXPECT_THROW(Restored("1\n"), RWExternalErr);
}

TEST(PrimerOutput, ResultRow)
{
    const PTestDesignDocument document(std::string(200, 'N'));
    PCPrimer primer(RWCString("ACGTTGCAAGGCTTAGCATC"), 119, 1, 0, 0);
    std::ostringstream out;
    primer.WriteResultRow(out);
    char expected[256];
    std::snprintf(expected, sizeof expected, "%d\t120\t20.0\t%.1f\t50.0\t%.1f\t%.1f\n", primer.GetRating(),
                  double(primer.GetTm()), double(primer.GetFreeEnergy()), double(primer.GetNmolesPerOD()));
    EXPECT_EQ(out.str(), expected);
    EXPECT_TRUE(primer.IsAnalyzed());
}

// A line copied to an order orders the primer itself: an anti-sense primer, given as it lies
// 3' to 5' along the template, is written from its 5' end, and both ends say which they are.
TEST(PrimerOutput, SequenceLineReadsFiveToThreePrimeBetweenItsEndMarks)
{
    std::ostringstream out;
    PCPrimer(RWCString("ACGTTGCAAGGCTTAG"), 0, 1, 0, 0).WriteSequenceLine(out);
    PCPrimer(RWCString("ACGTTGCAAGGCTTAG"), 0, 0, 0, 0).WriteSequenceLine(out);
    EXPECT_EQ(out.str(), "5'-ACGTTGCAAGGCTTAG-3'\n5'-GATTCGGAACGTTGCA-3'\n");
}

TEST(PrimerOutput, StructuresOfTheWorkedPrimer)
{
    const PTestDesignDocument document(std::string(40, 'N'));
    PCPrimer primer(RWCString("GGATCCGTTTTCGGATCCAA"), 0, 1, 0, 0);
    std::ostringstream out;
    primer.WriteStructures(out);
    EXPECT_EQ(out.str(), "Most Stable Hairpin:   dG = -10.9[kcals/mol]\n"
                         "/TTGCCTAGG 5'\n"
                         "|  |||||||\n"
                         "\\TTCGGATCCAA 3'\n"
                         "Most Stable Dimer:   dG = -14.4[kcals/mol]\n"
                         "  5' GGATCCGTTTTCGGATCCAA 3'\n" +
                             std::string(5, ' ') + "|||||||    :::::::" +
                             "\n3' AACCTAGGCTTTTGCCTAGG 5'\n"
                             "No False Priming Sites Found\n" +
                             std::string(78, '-') + "\n");
}

}  // namespace
