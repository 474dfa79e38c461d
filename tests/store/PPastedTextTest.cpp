#include "store/PPastedText.h"

#include <gtest/gtest.h>

namespace {

TEST(PastedText, HeaderLinesAreLeftOutAndCounted)
{
    const struct {
        const char* clipboard;
        const char* sequence;
        std::size_t leftOut;
    } cases[] = {
        {"ACGT\r\n", "ACGT\r\n", 0},
        {">seq1 a test\nACGT\nTTGG\n", "ACGT\nTTGG\n", 12},
        {">seq1\r\nACGT\r\n", "ACGT\r\n", 5},
        {"  >indented header\nAC", "AC", 18},
        {">one\nAAAA\n>two\nCCCC", "AAAA\nCCCC", 8},
        {">only a header", "", 14},
        {"AC>GT\n", "AC>GT\n", 0},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        const PPastedText pasted(c.clipboard);
        EXPECT_EQ(pasted.GetSequenceLines(), c.sequence) << c.clipboard;
        EXPECT_EQ(pasted.GetLeftOut(), c.leftOut) << c.clipboard;
    }
}

} // namespace
