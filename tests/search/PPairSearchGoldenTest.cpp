// The default automatic pair search on a few templates under both thermodynamic models, compared
// entry by entry with the answers the search gave before it was made faster. The files in
// tests/fixtures/search/pair_search were written by `search_golden_generator --pair-search <folder>`
// built from the search as it stood then (commit ee6266a), not worked out by hand: they hold
// that version's outcome, the figures its passes showed, and every primer and pair in their
// order with positions, letters, ratings and figures to the bit.
#include "PSearchGoldenCase.h"

#include "store/PPreferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Recorded(const std::string& name)
{
    std::ifstream in(std::string(VANTIRO_FIXTURES) + "/search/pair_search/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first line where the two differ, to show where a change of the search took effect.
std::string FirstDifference(const std::string& found, const std::string& expected)
{
    const std::vector<std::string> foundLines = LinesOf(found);
    const std::vector<std::string> expectedLines = LinesOf(expected);
    for (std::size_t i = 0; i < std::max(foundLines.size(), expectedLines.size()); ++i) {
        const std::string a = i < foundLines.size() ? foundLines[i] : "(none)";
        const std::string b = i < expectedLines.size() ? expectedLines[i] : "(none)";
        if (a != b) {
            return "line " + std::to_string(i + 1) + "\n found:    " + a + "\n recorded: " + b;
        }
    }
    return "";
}

}  // namespace

TEST(PairSearchGolden, EveryTemplateUnderEitherModelGivesTheRecordedPrimersAndPairs)
{
    for (const auto& [name, text] : PSearchGoldenCase::PairSearchTemplates()) {
        for (const auto& [model, modelName] : {std::pair{PPreferences::kClassicModel, "classic"},
                                               std::pair{PPreferences::kUnifiedModel, "unified"}}) {
            const std::string expected = Recorded(name + "_" + modelName);
            ASSERT_FALSE(expected.empty()) << name << " " << modelName;
            const std::string found = PSearchGoldenCase::RunDefaultPairSearch(text, model);
            EXPECT_TRUE(found == expected) << name << " " << modelName << ": " << FirstDifference(found, expected);
        }
    }
}
