#include "store/PLineTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sstream>

TEST(PLineTable, SplitsLongLinesAt120Characters)
{
    const PLineTable table = PLineTable::FromBytes(std::string(300, 'A') + "\n");
    ASSERT_EQ(table.GetCount(), 4u);
    EXPECT_EQ(table.GetLine(0).size(), 120u);
    EXPECT_EQ(table.GetLine(1).size(), 120u);
    EXPECT_EQ(table.GetLine(2).size(), 60u);
    EXPECT_EQ(table.GetLine(3), "");
}

TEST(PLineTable, LineOfExactly120IsFollowedByAnEmptyEntry)
{
    const PLineTable table = PLineTable::FromBytes(std::string(120, 'C') + "\nGT\n");
    ASSERT_EQ(table.GetCount(), 4u);
    EXPECT_EQ(table.GetLine(1), "");
    EXPECT_EQ(table.GetLine(2), "GT");
}

// Control bytes go; a tab is the blanks to the next tab stop; a byte that is no part of a
// UTF-8 character is Latin-1, kept in UTF-8.
TEST(PLineTable, KeepsTextAndReadsBytesOutsideUtf8AsLatin1)
{
    const PLineTable table = PLineTable::FromBytes(std::string("AC\r\n\tG\x01\x80\xff" "T\0A", 12));
    ASSERT_EQ(table.GetCount(), 2u);
    EXPECT_EQ(table.GetLine(0), "AC");
    EXPECT_EQ(table.GetLine(1), "        G\xC2\x80\xC3\xBFTA");
    EXPECT_TRUE(table.HadLatin1());
}

TEST(PLineTable, KeepsUtf8ByteForByteAndTakesEveryOtherByteAsLatin1)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string line;
        bool latin1;
    };
    const Case cases[] = {
        {"two-byte character", "Caf\xC3\xA9", "Caf\xC3\xA9", false},
        {"three and four bytes", "\xE2\x80\x9C\xF0\x9F\x98\x80", "\xE2\x80\x9C\xF0\x9F\x98\x80", false},
        {"Latin-1", "Caf\xE9 5 \xB5M", "Caf\xC3\xA9 5 \xC2\xB5M", true},
        {"a lead byte without its follower", "\xC3(", "\xC3\x83(", true},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF", true},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80", true},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80", true},
        {"a character the line feed cuts", "ab\xE2\x82\n", "ab\xC3\xA2\xC2\x82", true},
        {"a character the file's end cuts", "ab\xE2\x82", "ab\xC3\xA2\xC2\x82", true},
        {"tab stops", "a\tb\t12345678\tx", "a       b       12345678        x", false},
        {"a character is one column", "\xC3\xA9\tx", "\xC3\xA9       x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PLineTable table = PLineTable::FromBytes(c.bytes);
        EXPECT_EQ(table.GetLine(0), c.line);
        EXPECT_EQ(table.HadLatin1(), c.latin1);
        // UTF-8 is text however much of it there is; these few bytes of Latin-1 are too many.
        EXPECT_EQ(table.LooksBinary(), c.latin1);
    }
}

// A character whose bytes come in two reads is one character.
TEST(PLineTable, ACharacterSplitBetweenTwoReadsIsKeptWhole)
{
    PLineSplitter splitter;
    std::vector<std::string> lines;
    const auto take = [&lines](std::string& line) {
        lines.push_back(line);
        return true;
    };
    ASSERT_TRUE(splitter.Feed("Caf\xC3", take));
    ASSERT_TRUE(splitter.Feed("\xA9\n\xE2\x80", take));
    ASSERT_TRUE(splitter.Feed("\x9C", take));
    EXPECT_EQ(lines, std::vector<std::string>{"Caf\xC3\xA9"});
    EXPECT_EQ(splitter.OpenLine(), "\xE2\x80\x9C");
    EXPECT_EQ(splitter.GetLatin1Bytes(), 0u);
}

TEST(PLineTable, DropsTheDeleteByteAndKeepsSpaceAndTildeInLongStretches)
{
    const PLineTable table = PLineTable::FromBytes("ABCDEFGH\x7fIJKLMNO ~abcdefgh\x1fZ\n~ ~ ~ ~ ~ \n");
    ASSERT_EQ(table.GetCount(), 3u);
    EXPECT_EQ(table.GetLine(0), "ABCDEFGHIJKLMNO ~abcdefghZ");
    EXPECT_EQ(table.GetLine(1), "~ ~ ~ ~ ~ ");
    EXPECT_FALSE(table.LooksBinary());
}

TEST(PLineTable, ReadsAFileOfManyThousandLinesWhole)
{
    std::string text;
    for (int i = 0; i < 7000; ++i)
        text += "line\n";
    std::istringstream in(text);
    const PLineTable table = PLineTable::Read(in);
    EXPECT_EQ(table.GetCount(), 7001u);
    EXPECT_FALSE(table.HadReadError());
}

TEST(PLineTable, StopsAtTheLineLimitAndSaysSo)
{
    std::istringstream in(std::string(PLineTable::kMaxLines + 10, '\n'));
    const PLineTable table = PLineTable::Read(in);
    EXPECT_TRUE(table.WasCut());
    EXPECT_LE(table.GetCount(), PLineTable::kMaxLines + 1);
    EXPECT_FALSE(PLineTable::FromBytes("short\n").WasCut());
}

struct OriginCase {
    const char* text;
    std::size_t after;
};

void PrintTo(const OriginCase& c, std::ostream* out)
{
    *out << "after " << c.after;
}

class PLineTableOrigin : public testing::TestWithParam<OriginCase> {};

TEST_P(PLineTableOrigin, FindsTheLineAfterTheLastOrigin)
{
    EXPECT_EQ(PLineTable::FromBytes(GetParam().text).IndexAfterLastLineWith("ORIGIN"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, PLineTableOrigin,
                         testing::Values(OriginCase{"a\nb\nc\nd\ne\nf\ng\nh\ni\norigin 10\nk\nl\nm\nn\no\np\nq\nr\ns\n"
                                                    "origin 20\nACGT\n",
                                                    20},
                                         OriginCase{"LOCUS x\nACGT\nORIGIN", 0},
                                         OriginCase{"no marker\nACGT\n", 0},
                                         OriginCase{"ORIGIN\nACGT\n", 1}));
