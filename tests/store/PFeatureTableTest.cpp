// The feature table of a GenBank or EMBL header follows the edits: features move, stretch,
// shrink or go, a changed CDS loses its translation, and untouched lines stay as they were.
#include "store/PFeatureTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// The 60 letters of kGenBank's record.
const std::string kTableLetters = "ACGTTGCAAC" "GGATCCATGA" "AACCGGTTAA" "TTGGCCAAGG" "CCTTAAGGCC" "TTGACAGTCA";

// The letters after the edits, made here by hand as the editor makes them.
std::string Edited(std::string letters, const std::vector<std::pair<PLetterEdit, std::string>>& edits)
{
    for (const auto& [edit, typed] : edits)
        letters.replace(edit.start, edit.removed, typed);
    return letters;
}

std::vector<PLetterEdit> EditsOf(const std::vector<std::pair<PLetterEdit, std::string>>& edits)
{
    std::vector<PLetterEdit> plain;
    for (const auto& edit : edits)
        plain.push_back(edit.first);
    return plain;
}

// Follows the edits as a save does, from kTableLetters.
void Follow(PFeatureTable& table, const std::vector<std::pair<PLetterEdit, std::string>>& edits,
            std::vector<std::string>& dropped)
{
    table.Follow(EditsOf(edits), kTableLetters, Edited(kTableLetters, edits), dropped);
}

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
    Follow(table, {{{19, 0, 3}, "GGG"},  // three letters before base 20
                   {{42, 6, 0}, ""}},    // bases 43..48: the moved misc_feature, all of it
           dropped);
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
    Follow(table, {{{55, 5, 0}, ""}}, dropped); // bases 56..60: only the source shrinks
    std::vector<std::string> expected = kGenBank;
    expected[3] = "     source          1..55";
    EXPECT_EQ(table.HeaderLines(), expected);
    EXPECT_TRUE(dropped.empty());
    PFeatureTable again = PFeatureTable::FromHeader(kGenBank, PFeatureTable::Style::GenBank);
    Follow(again, {{{55, 5, 0}, ""}, {{0, 35, 0}, ""}}, dropped);
    EXPECT_EQ(dropped, (std::vector<std::string>{"gene abc at 10..30", "CDS abc at 10..30"}));
    EXPECT_EQ(again.Locations(), (std::vector<std::string>{"1..20", "5..10"}));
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
    table.Follow({{0, 0, 1000}}, std::string(400, 'A'), std::string(1400, 'A'), dropped);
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
    for (const char* bad : {"     CDS", "     CDS             one-of(100,102)..202", "     gene            1..5 x",
                            "  junk"}) {
        std::vector<std::string> header = kGenBank;
        header.insert(header.begin() + 5, bad);
        PFeatureTable table = PFeatureTable::FromHeader(header, PFeatureTable::Style::GenBank);
        EXPECT_FALSE(table.IsReadable()) << bad;
        std::vector<std::string> dropped;
        table.Follow({{0, 10, 0}}, kTableLetters, kTableLetters.substr(10), dropped);
        EXPECT_EQ(table.HeaderLines(), header) << bad;
    }
}

// A CDS keeps its /translation while it reads the same letters: moved by an edit before it, or
// overtyped with the letters it had; letters of its own changed, it loses it.
TEST(FeatureTable, ACdsKeepsItsTranslationWhileItsLettersStayTheSame)
{
    struct Case {
        const char* name;
        std::vector<std::pair<PLetterEdit, std::string>> edits;
        bool kept;
    };
    const Case cases[] = {
        {"insert before it", {{{2, 0, 4}, "TTTT"}}, true},
        {"delete before it", {{{0, 5, 0}, ""}}, true},
        {"edit after it", {{{40, 5, 0}, ""}}, true},
        {"overtyped with its own letters", {{{14, 4, 4}, "CCAT"}}, true},
        {"overtyped with others", {{{14, 4, 4}, "CCAG"}}, false},
        {"one letter overtyped", {{{29, 1, 1}, "G"}}, false},
        {"a letter inserted inside", {{{19, 0, 1}, "A"}}, false},
        {"changed, then put back", {{{14, 1, 1}, "G"}, {{14, 1, 1}, "C"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PFeatureTable table = PFeatureTable::FromHeader(kGenBank, PFeatureTable::Style::GenBank);
        std::vector<std::string> dropped;
        Follow(table, c.edits, dropped);
        const std::vector<std::string> lines = table.HeaderLines();
        const bool translated = std::find(lines.begin(), lines.end(), "                     /translation=\"MKV") !=
                                lines.end();
        EXPECT_EQ(translated, c.kept);
        EXPECT_TRUE(dropped.empty());
    }
}

// A part in another entry is read as it is and kept through the edits; the rest follows them.
TEST(FeatureTable, APartInAnotherEntryStaysWhereItIs)
{
    std::vector<std::string> header = kGenBank;
    header.insert(header.begin() + 11, {"     CDS             join(41..45,Z22175.1:18703..19791)",
                                        "                     /gene=\"far\""});
    PFeatureTable table = PFeatureTable::FromHeader(header, PFeatureTable::Style::GenBank);
    ASSERT_TRUE(table.IsReadable());
    std::vector<std::string> dropped;
    Follow(table, {{{0, 0, 2}, "GG"}}, dropped);
    EXPECT_EQ(table.Locations(), (std::vector<std::string>{"3..62", "12..32", "12..32",
                                                           "join(43..47,Z22175.1:18703..19791)", "42..47"}));
    EXPECT_EQ(table.HeaderLines()[11], "     CDS             join(43..47,Z22175.1:18703..19791)");
}

// A record cut to its first letters: features past them go and are named, those running past
// them end there, open, and a cut CDS loses its translation.
TEST(FeatureTable, CutAtTheEndNamesWhatWentAndWhatWasCut)
{
    PFeatureTable table = PFeatureTable::FromHeader(kGenBank, PFeatureTable::Style::GenBank);
    std::vector<std::string> cut;
    std::vector<std::string> dropped;
    table.CutAt(20, cut, dropped);
    EXPECT_EQ(cut, (std::vector<std::string>{"source at 1..60", "gene abc at 10..30", "CDS abc at 10..30"}));
    EXPECT_EQ(dropped, std::vector<std::string>{"misc_feature at 40..45"});
    const std::vector<std::string> expected{
        kGenBank[0], kGenBank[1], kGenBank[2],
        "     source          1..>20",
        "                     /organism=\"synthetic construct\"",
        "     gene            10..>20",
        "                     /gene=\"abc\"",
        "     CDS             10..>20",
        "                     /gene=\"abc\"",
        "ORIGIN",
    };
    EXPECT_EQ(table.HeaderLines(), expected);
}

} // namespace
