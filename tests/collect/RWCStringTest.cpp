#include "platform/collect/RWBoundsErr.h"
#include "platform/collect/RWCString.h"

#include <gtest/gtest.h>

namespace {

struct CompareCase {
    const char* left;
    const char* right;
    RWCString::caseCompare cmp;
    int expected;
};

TEST(RWCString, ComparesWithAndWithoutCase)
{
    const CompareCase cases[] = {
        {"Yeast", "yeast", RWCString::exact, -1},
        {"Yeast", "yeast", RWCString::ignoreCase, 0},
        {"yeast", "Yeast", RWCString::exact, 1},
        {"abc", "abcd", RWCString::exact, -1},
        {"ABCD", "abc", RWCString::ignoreCase, 1},
        {"", "", RWCString::exact, 0},
        {"Z", "a", RWCString::exact, -1},
        {"Z", "a", RWCString::ignoreCase, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RWCString(c.left).compareTo(c.right, c.cmp), c.expected)
            << c.left << " / " << c.right;
    }
}

TEST(RWCString, HighBytesCompareAboveAscii)
{
    EXPECT_LT(RWCString("z").compareTo("\xb0"), 0);
}

struct IndexCase {
    const char* text;
    const char* pattern;
    std::size_t start;
    RWCString::caseCompare cmp;
    std::size_t expected;
};

TEST(RWCString, IndexFindsFromAStartWithAndWithoutCase)
{
    const IndexCase cases[] = {
        {"LOCUS origin ORIGIN", "ORIGIN", 0, RWCString::exact, 13},
        {"LOCUS origin ORIGIN", "ORIGIN", 0, RWCString::ignoreCase, 6},
        {"LOCUS origin ORIGIN", "origin", 7, RWCString::ignoreCase, 13},
        {"AAAA", "AA", 1, RWCString::exact, 1},
        {"AAAA", "AA", 3, RWCString::exact, RW_NPOS},
        {"AAAA", "", 4, RWCString::exact, 4},
        {"AAAA", "A", 9, RWCString::exact, RW_NPOS},
        {"abc", "", 9, RWCString::ignoreCase, RW_NPOS},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RWCString(c.text).index(c.pattern, c.start, c.cmp), c.expected)
            << c.text << " / " << c.pattern << " from " << c.start;
    }
}

TEST(RWCString, SubStringsAreCheckedAgainstTheLength)
{
    const RWCString site("CTGCA^G");
    EXPECT_EQ(site(1, 4), "TGCA");
    EXPECT_EQ(site(7, 0), "");
    EXPECT_THROW(site(5, 3), RWBoundsErr);
    EXPECT_THROW(site(8, 0), RWBoundsErr);
    EXPECT_THROW(site[7], RWBoundsErr);
    EXPECT_EQ(site(5), '^');
}

TEST(RWCString, StripsTheChosenEnds)
{
    const RWCString padded("  GATC  ");
    EXPECT_EQ(padded.strip(), "  GATC");
    EXPECT_EQ(padded.strip(RWCString::leading), "GATC  ");
    EXPECT_EQ(padded.strip(RWCString::both), "GATC");
    EXPECT_EQ(RWCString("xxAxx").strip(RWCString::both, 'x'), "A");
    EXPECT_EQ(RWCString("    ").strip(RWCString::both), "");
}

TEST(RWCString, ChangesCaseOfAsciiLettersOnly)
{
    RWCString text("acgt-nN\xe9");
    text.toUpper();
    EXPECT_EQ(text, "ACGT-NN\xe9");
    EXPECT_EQ(toLower(text), "acgt-nn\xe9");
}

TEST(RWCString, EditsInPlace)
{
    RWCString text("GAATTC");
    text.insert(1, "^").append("!").prepend(">");
    EXPECT_EQ(text, ">G^AATTC!");
    text.remove(0, 1);
    text.remove(7);
    EXPECT_EQ(text, "G^AATTC");
    text.replace(1, 1, "");
    EXPECT_EQ(text, "GAATTC");
    text.append(' ', 2);
    EXPECT_EQ(text.length(), 8u);
    EXPECT_THROW(text.insert(9, "x"), RWBoundsErr);
    EXPECT_THROW(text.remove(3, 6), RWBoundsErr);
}

TEST(RWCString, FindsCharacters)
{
    const RWCString path("C:\\data\\PREF.TBL");
    EXPECT_EQ(path.first('\\'), 2u);
    EXPECT_EQ(path.last('\\'), 7u);
    EXPECT_EQ(path.first('/'), RW_NPOS);
    EXPECT_EQ(path.occurrencesOf('\\'), 2u);
    EXPECT_TRUE(path.contains("pref", RWCString::ignoreCase));
    EXPECT_FALSE(path.contains("pref"));
}

TEST(RWCString, KeepsEmbeddedZeroBytes)
{
    const RWCString text("a\0b", 3);
    EXPECT_EQ(text.length(), 3u);
    EXPECT_NE(text, RWCString("a"));
}

} // namespace
