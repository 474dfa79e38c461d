#include "store/PLayoutScanner.h"
#include "store/PLineTable.h"
#include "store/PSequenceLayout.h"

#include <gtest/gtest.h>

struct LayoutCase {
    const char* label;
    const char* text;
    bool html;
    std::size_t markerLine;
    int format;
    std::size_t lineCount;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.label;
}

class PSequenceLayoutScan : public testing::TestWithParam<LayoutCase> {};

TEST_P(PSequenceLayoutScan, RecognisesTheMarkerLine)
{
    const LayoutCase& c = GetParam();
    const PLayoutScan scan = PLayoutScanner::Scan(PLineTable::FromBytes(c.text), c.html, true, 0);
    EXPECT_EQ(scan.markerLine, c.markerLine) << c.label;
    EXPECT_EQ(scan.fileFormat, c.format) << c.label;
    EXPECT_EQ(scan.lineCount, c.lineCount) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PSequenceLayoutScan,
    testing::Values(
        LayoutCase{"genbank", "LOCUS x\nORIGIN\n  1 acgt\n//\nmore\n", false, 2, 0, 3},
        LayoutCase{"fasta stops at the second entry", ">a one\nACGT\n>b\nTT\n>c\nGG\n", false, 1, 1, 2},
        LayoutCase{"pir", "ENTRY p\nSEQUENCE\nMKV\n///\n", false, 2, 2, 3},
        LayoutCase{"swissprot SQ is not PIR", "ID P1\nSQ   SEQUENCE 3 AA;\n MKV\n//\n", false, 2, 3, 3},
        LayoutCase{"fasta in html is not recognised", ">a\nACGT\n", true, 0, 0, 3},
        LayoutCase{"origin inside 100 columns of html", "<pre>                  ORIGIN\nACGT\n", true, 1, 0, 3},
        LayoutCase{"origin beyond 10 columns of text", "           ORIGIN\nACGT\n", false, 0, 0, 3},
        LayoutCase{"a last line without line feed is not examined", "ORIGIN", false, 0, 0, 1},
        LayoutCase{"slashes before any marker end the entry", "//\nORIGIN\nACGT\n", false, 0, 0, 0}));

TEST(PSequenceLayout, WithoutARecordEntriesAreNotCut)
{
    const PLayoutScan scan = PLayoutScanner::Scan(PLineTable::FromBytes("//\nORIGIN\nACGT\n"), false, false, 0);
    EXPECT_EQ(scan.markerLine, 2u);
    EXPECT_EQ(scan.lineCount, 4u);
}

struct NameCase {
    const char* text;
    int format;
    const char* name;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.text;
}

class PSequenceLayoutName : public testing::TestWithParam<NameCase> {};

TEST_P(PSequenceLayoutName, FindsTheNameToken)
{
    const auto name = PSequenceLayout::FindName(PLineTable::FromBytes(GetParam().text), GetParam().format);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, PSequenceLayoutName,
                         testing::Values(NameCase{"locus  pUC19   2686 bp\nORIGIN\n", 0, "pUC19"},
                                         NameCase{">sp|P1| description\nMKV\n", 1, "sp|P1|"},
                                         NameCase{"> ident more\nACGT\n", 1, "ident"},
                                         NameCase{"ID   TEST_HUMAN  Reviewed;\n", 3, "TEST_HUMAN"},
                                         NameCase{"ENTRY   PIR1 #type\n", 2, "PIR1"},
                                         NameCase{"LOCUS\n", 0, ""},
                                         NameCase{">>>\n", 1, ""}));

TEST(PSequenceLayout, NoNameKeywordGivesNothing)
{
    EXPECT_FALSE(PSequenceLayout::FindName(PLineTable::FromBytes("ORIGIN\nACGT\n"), 0).has_value());
}

TEST(PSequenceLayout, FileNameIsTheLastPathComponent)
{
    EXPECT_EQ(PSequenceLayout::FileNameOf("/home/u/seqs/pUC19.seq"), "pUC19.seq");
    EXPECT_EQ(PSequenceLayout::FileNameOf("plain"), "plain");
    EXPECT_TRUE(PSequenceLayout::IsHtmlPath("/a/page.html"));
    EXPECT_FALSE(PSequenceLayout::IsHtmlPath("/a/page.HTM"));
}
