#include "platform/collect/RWCTokenizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> Tokens(const char* text, const char* delimiters)
{
    RWCTokenizer next(text);
    std::vector<std::string> tokens;
    for (RWCString token = next(delimiters); !token.isNull(); token = next(delimiters)) {
        tokens.push_back(token.str());
    }
    return tokens;
}

TEST(RWCTokenizer, SkipsEmptyTokens)
{
    // An address block split at its line feeds: empty lines are skipped.
    EXPECT_EQ(Tokens("\nFirst line\n\n\nSecond\n", "\n"),
              (std::vector<std::string>{"First line", "Second"}));
    EXPECT_EQ(Tokens("  a b\tc ", " \t\n"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Tokens("", "\n").empty());
    EXPECT_TRUE(Tokens("\n\n", "\n").empty());
}

TEST(RWCTokenizer, DelimitersMayChangeBetweenCalls)
{
    RWCTokenizer next("key=value;rest");
    EXPECT_EQ(next("="), "key");
    EXPECT_EQ(next(";"), "=value");
    EXPECT_EQ(next(";"), "rest");
    EXPECT_EQ(next(";"), "");
    EXPECT_EQ(next(";"), "");
}

} // namespace
