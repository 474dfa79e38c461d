#include "app/PSequenceTextWriter.h"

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
