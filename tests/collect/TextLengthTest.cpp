#include "platform/collect/TextLength.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextLength, CountsCharactersAndEveryStrayByteAsOne)
{
    const struct {
        std::string text;
        std::size_t characters;
    } cases[] = {
        {"", 0},
        {"MyPrimers", 9},
        {"Z\xC3\xBCrich_Primers_2026\xC3\xA9", 20},       // 22 bytes
        {"\xE2\x82\xAC" "5", 2},                           // a euro sign
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2},           // two characters past the first plane
        {"Z\xFCrich", 6},                                  // a single-byte file's u umlaut
        {"\xC3", 1},                                       // a character cut short
        {"\xE2\x82", 2},
        {"\xC0\x80", 2},                                   // an overlong form
        {"\xED\xA0\x80", 3},                               // a surrogate
        {"\xF4\x90\x80\x80", 4},                           // past U+10FFFF
        {"\x80\xBF", 2},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(TextLength::Of(entry.text), entry.characters) << entry.text;
}

TEST(TextLength, KeepsAStartWithinTheLimitWithoutCuttingACharacter)
{
    const std::string name = "Z\xC3\xBCrich_Primers_2026\xC3\xA9";
    EXPECT_EQ(TextLength::Within(name, 20), name);
    EXPECT_EQ(TextLength::Within(name, 19), name.substr(0, 20));
    EXPECT_EQ(TextLength::Within(name, 1), "Z");
    EXPECT_EQ(TextLength::Within(name, 2), "Z\xC3\xBC");
    EXPECT_EQ(TextLength::Within("\xF0\x9F\x98\x80x", 1), "\xF0\x9F\x98\x80");
    EXPECT_EQ(TextLength::Within("abc", 0), "");
}

} // namespace
