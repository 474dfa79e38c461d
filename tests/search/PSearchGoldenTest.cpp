// The search's lists, passes and figures as they stood before its speed-up, in
// tests/fixtures/search/search_golden.txt, written once by search_golden_generator (beside this test).
#include "PSearchGoldenCase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> RecordedLines()
{
    std::ifstream in(std::string(VANTIRO_FIXTURES) + "/search/search_golden.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(SearchGolden, EverySeededCaseGivesTheRecordedListsPassesAndFigures)
{
    const std::vector<std::string> recorded = RecordedLines();
    ASSERT_EQ(recorded.size(), static_cast<std::size_t>(PSearchGoldenCase::kCases));
    int differing = 0;
    for (int number = 0; number < PSearchGoldenCase::kCases; ++number) {
        const std::string line = PSearchGoldenCase::Run(number);
        EXPECT_EQ(line, recorded[static_cast<std::size_t>(number)]) << "case " << number;
        differing += line == recorded[static_cast<std::size_t>(number)] ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
}
