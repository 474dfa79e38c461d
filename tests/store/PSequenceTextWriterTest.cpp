#include "store/PSequenceTextWriter.h"

#include <gtest/gtest.h>

TEST(PSequenceTextWriter, WritesNumberedGroupsOfTen)
{
    EXPECT_EQ(PSequenceTextWriter::Format({}, true, "ACGTACGTACGT"), "ORIGIN\n\n    1 ACGTACGTAC GT\n//\n");
}

TEST(PSequenceTextWriter, KeepsHeaderLinesAndWritesAnEmptyText)
{
    EXPECT_EQ(PSequenceTextWriter::Format({"LOCUS x", "ORIGIN"}, false, ""), "LOCUS x\nORIGIN\n\n//\n");
}

TEST(PSequenceTextWriter, StartsANumberedLineEvery50Letters)
{
    const std::string text = PSequenceTextWriter::Format({}, false, std::string(10001, 'A'));
    EXPECT_NE(text.find("\n   51 AAAAAAAAAA"), std::string::npos);
    EXPECT_NE(text.find("\n10001 A\n//\n"), std::string::npos);
    EXPECT_NE(text.find("\n    1 AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA\n"), std::string::npos);
}

TEST(PSequenceTextWriter, WritesHeaderLinesWithoutPaddingBlanks)
{
    // Header lines kept in a record's note are padded to 120 characters; the file gets them bare.
    const std::vector<std::string> padded{"LOCUS x" + std::string(113, ' '), "ORIGIN" + std::string(114, ' ')};
    EXPECT_EQ(PSequenceTextWriter::Format(padded, false, "AC"), "LOCUS x\nORIGIN\n\n    1 AC\n//\n");
}

TEST(PSequenceTextWriter, DropsTheEmptyLineTheReaderMadeAfterAFullWidthLine)
{
    const std::string full(120, 'C');
    EXPECT_EQ(PSequenceTextWriter::Format({full, "", "", "ORIGIN"}, false, ""), full + "\n\nORIGIN\n\n//\n");
}

TEST(PSequenceTextWriter, WritesOneMarkerLineOnly)
{
    struct Case {
        std::vector<std::string> header;
        const char* written;
    };
    const Case cases[] = {
        {{"LOCUS x", "ORIGIN"}, "LOCUS x\nORIGIN\n\n    1 AC\n//\n"},
        {{"LOCUS x", "ORIGIN      "}, "LOCUS x\nORIGIN\n\n    1 AC\n//\n"},
        {{">x some text"}, ">x some text\n\n    1 AC\n//\n"},
        {{"ID   X;", "SQ   Sequence 2 BP;"}, "ID   X;\nSQ   Sequence 2 BP;\n\n    1 AC\n//\n"},
        {{"LOCUS x", "DEFINITION y"}, "LOCUS x\nDEFINITION y\nORIGIN\n\n    1 AC\n//\n"},
        {{}, "ORIGIN\n\n    1 AC\n//\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PSequenceTextWriter::Format(c.header, true, "AC"), c.written);
}

TEST(PSequenceTextWriter, LocusLineCarriesTheWrittenLength)
{
    struct Case {
        const char* line;
        std::size_t length;
        const char* written;
    };
    const Case cases[] = {
        {"LOCUS       pTEST1        64 bp    DNA     circular SYN 01-JAN-2020", 68,
         "LOCUS       pTEST1        68 bp    DNA     circular SYN 01-JAN-2020"},
        {"LOCUS       pTEST1        64 bp    DNA     circular SYN 01-JAN-2020", 7,
         "LOCUS       pTEST1         7 bp    DNA     circular SYN 01-JAN-2020"},
        {"LOCUS       pTEST1        64 bp    DNA     circular SYN 01-JAN-2020", 12345,
         "LOCUS       pTEST1     12345 bp    DNA     circular SYN 01-JAN-2020"},
        {"LOCUS       AB1 64 bp    DNA", 12345, "LOCUS       AB1 12345 bp    DNA"},
        {"LOCUS       XP_1   120 aa  linear   PRI", 99, "LOCUS       XP_1    99 aa  linear   PRI"},
        {"LOCUS       pTEST1", 10, "LOCUS       pTEST1"},
        {"LOCUS       2021 strain 64 bp", 5, "LOCUS       2021 strain  5 bp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PSequenceTextWriter::WithLocusLength(c.line, c.length), c.written) << c.line;
    EXPECT_EQ(PSequenceTextWriter::Format({"LOCUS       s  4 bp", "ORIGIN"}, false, "ACGTA"),
              "LOCUS       s  5 bp\nORIGIN\n\n    1 ACGTA\n//\n");
    EXPECT_EQ(PSequenceTextWriter::Format({"DEFINITION  LOCUS 4 bp", "ORIGIN"}, false, "A"),
              "DEFINITION  LOCUS 4 bp\nORIGIN\n\n    1 A\n//\n");
}
