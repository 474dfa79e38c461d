// The feature table of a GenBank or EMBL header follows the edits: features move, stretch,
// shrink or go, a changed CDS loses its translation, and untouched lines stay as they were.
#include "store/PFeatureTable.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kGenBank{
    "LOCUS       TESTSEQ       60 bp    DNA     linear   SYN 01-JAN-2020",
    "DEFINITION  Test.",
    "FEATURES             Location/Qualifiers",
    "     source          1..60",
    "                     /organism=\"synthetic construct\"",
    "     gene            10..30",
    "                     /gene=\"abc\"",
    "     CDS             10..30",
    "                     /gene=\"abc\"",
    "                     /translation=\"MKV",
    "                     LL\"",
    "     misc_feature    40..45",
    "                     /note=\"a /slash and",
    "                     /more inside the quotes\"",
    "ORIGIN",
};

TEST(FeatureTable, FollowsAnInsertInsideACdsAndADeletionOfAWholeFeature)
{
    PFeatureTable table = PFeatureTable::FromHeader(kGenBank, PFeatureTable::Style::GenBank);
    ASSERT_TRUE(table.IsReadable());
    std::vector<std::string> dropped;
    table.Follow({19, 0, 3}, dropped); // three letters before base 20
    table.Follow({42, 6, 0}, dropped); // bases 43..48: the moved misc_feature, all of it
    EXPECT_EQ(dropped, std::vector<std::string>{"misc_feature at 40..45"});
    const std::vector<std::string> expected{
        kGenBank[0], kGenBank[1], kGenBank[2],
        "     source          1..57",
        "                     /organism=\"synthetic construct\"",
        "     gene            10..33",
        "                     /gene=\"abc\"",
        "     CDS             10..33",
        "                     /gene=\"abc\"",
        "ORIGIN",
    };
    EXPECT_EQ(table.HeaderLines(), expected);
}

TEST(FeatureTable, KeepsUntouchedFeaturesByteForByteAndNamesDroppedOnes)
{
    PFeatureTable table = PFeatureTable::FromHeader(kGenBank, PFeatureTable::Style::GenBank);
    std::vector<std::string> dropped;
    table.Follow({55, 5, 0}, dropped); // bases 56..60: only the source shrinks
    std::vector<std::string> expected = kGenBank;
    expected[3] = "     source          1..55";
    EXPECT_EQ(table.HeaderLines(), expected);
    EXPECT_TRUE(dropped.empty());
    table.Follow({0, 35, 0}, dropped);
    EXPECT_EQ(dropped, (std::vector<std::string>{"gene abc at 10..30", "CDS abc at 10..30"}));
    EXPECT_EQ(table.Locations(), (std::vector<std::string>{"1..20", "5..10"}));
}

TEST(FeatureTable, ReverseComplementMapsEveryFeature)
{
    PFeatureTable table = PFeatureTable::FromHeader(kGenBank, PFeatureTable::Style::GenBank);
    table.ReverseComplement(60);
    EXPECT_EQ(table.Locations(), (std::vector<std::string>{"complement(1..60)", "complement(31..51)",
                                                           "complement(31..51)", "complement(16..21)"}));
}

TEST(FeatureTable, EmblLinesKeepTheirPrefixAndLongLocationsBreakAfterACommaBefore80Columns)
{
    const std::vector<std::string> header{
        "ID   X; SV 1; linear; genomic DNA; STD; SYN; 400 BP.",
        "FH   Key             Location/Qualifiers",
        "FT   CDS             join(10..20,30..40,50..60,70..80,90..100,110..120,130..140,",
        "FT                   150..160)",
        "FT                   /gene=\"x\"",
        "XX",
        "SQ   Sequence 400 BP; 100 A; 100 C; 100 G; 100 T; 0 other;",
    };
    PFeatureTable table = PFeatureTable::FromHeader(header, PFeatureTable::Style::Embl);
    ASSERT_TRUE(table.IsReadable());
    std::vector<std::string> dropped;
    table.Follow({0, 0, 1000}, dropped);
    const std::vector<std::string> expected{
        header[0], header[1],
        "FT   CDS             join(1010..1020,1030..1040,1050..1060,1070..1080,",
        "FT                   1090..1100,1110..1120,1130..1140,1150..1160)",
        "FT                   /gene=\"x\"",
        header[5], header[6],
    };
    EXPECT_EQ(table.HeaderLines(), expected);
}

TEST(FeatureTable, ATableItCannotReadIsKeptAsItStood)
{
    for (const char* bad : {"     CDS", "     CDS             J00194.1:100..202", "     gene            1..5 x",
                            "  junk"}) {
        std::vector<std::string> header = kGenBank;
        header.insert(header.begin() + 5, bad);
        PFeatureTable table = PFeatureTable::FromHeader(header, PFeatureTable::Style::GenBank);
        EXPECT_FALSE(table.IsReadable()) << bad;
        std::vector<std::string> dropped;
        table.Follow({0, 10, 0}, dropped);
        EXPECT_EQ(table.HeaderLines(), header) << bad;
    }
}

} // namespace
