#include "store/PLineTable.h"

#include <gtest/gtest.h>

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

TEST(PLineTable, KeepsOnlyPrintableCharacters)
{
    const PLineTable table = PLineTable::FromBytes(std::string("AC\r\n\tG\x01\x80\xff" "T\0A", 12));
    ASSERT_EQ(table.GetCount(), 2u);
    EXPECT_EQ(table.GetLine(0), "AC");
    EXPECT_EQ(table.GetLine(1), "GTA");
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
