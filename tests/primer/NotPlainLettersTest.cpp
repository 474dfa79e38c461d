#include "primer/NotPlainLetters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stretches up to and over the letters the alignment refuses, where they sit at the ends of the
// mask's words, in the middle of one, and in a word a long stretch runs through, in either case;
// plain bases in either case pass.
TEST(NotPlainLetters, FindsARefusedLetterExactlyInsideTheStretch)
{
    std::string strand;
    while (strand.size() < 150)
        strand += "AcGt";
    strand[63] = 'N';
    strand[64] = 'u';
    strand[100] = 'n';
    strand[149] = '-';
    const NotPlainLetters notPlain(strand);
    const struct {
        std::size_t start;
        std::size_t length;
        bool holds;
    } cases[] = {
        {0, 63, false},  {0, 64, true},    {63, 1, true},    {64, 1, true},   {65, 35, false},
        {65, 36, true},  {100, 1, true},   {101, 48, false}, {101, 49, true}, {149, 1, true},
        {62, 1, false},  {30, 0, false},   {0, 150, true},   {40, 60, true},  {65, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(notPlain.AnyIn(c.start, c.length), c.holds) << c.start << " " << c.length;
    std::string acrossWords(200, 'a');
    acrossWords[100] = 'N';
    const NotPlainLetters middle(acrossWords);
    EXPECT_TRUE(middle.AnyIn(10, 180));
    EXPECT_FALSE(middle.AnyIn(10, 90));
    EXPECT_FALSE(middle.AnyIn(101, 99));
    EXPECT_FALSE(NotPlainLetters("acgtACGT").AnyIn(0, 8));
    EXPECT_FALSE(NotPlainLetters("").AnyIn(0, 0));
}

}  // namespace
