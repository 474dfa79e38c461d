/*
 * Checks how a search rates, counts or drops primer pairs by the products they would also make on
 * background sequences, and that pcr finds those same products. The fixture points XDG_CACHE_HOME
 * at a temporary folder before a test and puts the old value back after it; child processes
 * inherit it through the environment. Tests search one random template of 600 bases against files
 * holding the template, a copy or part of it, and compare the printed tables cell by cell.
 */
#include "CliHome.h"
#include "CliProcess.h"

#include "search/PSearchTextsForTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// The header is row 0, and the line break at the end of the output adds no empty row, so a table
// without results has size 1. An empty cell in the middle of a line keeps its place.
std::vector<std::vector<std::string>> Rows(const std::string& out)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, '\t');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Columns count from 0. The off-target column exists only with a background and moves those after
// it one to the right: without it, column 6 is sense_position.
constexpr std::size_t kRatingColumn = 3;
constexpr std::size_t kOffTargetColumn = 6;

}  // namespace

// The subcommand keeps its index in a cache folder of the test's own.
class CliSearchBackground : public testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied before setenv, which may overwrite or free the text getenv points
        // to.
        if (const char* old = std::getenv("XDG_CACHE_HOME"))
            oldCache = old;
        setenv("XDG_CACHE_HOME", cache.Folder().c_str(), 1);
    }
    void TearDown() override
    {
        // An empty oldCache stands for a variable that was not set, so it is removed again rather
        // than left pointing to the test's folder.
        if (oldCache.empty())
            unsetenv("XDG_CACHE_HOME");
        else
            setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
    }

    CliProcess::Outcome Search(std::vector<std::string> words)
    {
        // The template and home come first, so a test passes only the options it is about.
        std::vector<std::string> all = {"search", templateFile, "--home", home.Path()};
        all.insert(all.end(), words.begin(), words.end());
        return CliProcess::Run(all);
    }

    CliHome home;
    TemporaryFolder cache;
    std::string oldCache;
    // Members are initialized in the order they are declared: home and letters have to stand above
    // templateFile, which is written from both.
    const std::string letters = RandomBases(600, 3);
    const std::string templateFile = home.Write("t.fa", ">t\n" + letters + "\n");
};

// The template alone holds each pair's own product only; a second copy of it gives every pair
// one product besides, which costs each pair 10 of its rating or drops it.
TEST_F(CliSearchBackground, EachPairRowCountsItsProductsBesidesItsOwn)
{
    const CliProcess::Outcome plain = Search({});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const auto plainRows = Rows(plain.out);
    ASSERT_GT(plainRows.size(), 1u);
    EXPECT_EQ(plainRows[0][kOffTargetColumn], "sense_position") << "no column without a background";

    // Four more bases at each end and another record name: the pair's own product is still known
    // as its own although it lies four bases further on. With "drop", a wrong count of 1 would
    // lose the row.
    const std::string own = home.Write("own.fa", ">plasmid\nGGGG" + letters + "CCCC\n");
    const CliProcess::Outcome alone = Search({"--background", own, "--off-targets", "drop"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    const auto aloneRows = Rows(alone.out);
    EXPECT_EQ(aloneRows.size(), plainRows.size());
    EXPECT_EQ(aloneRows[0][kOffTargetColumn], "off_target_products");
    for (std::size_t row = 1; row < aloneRows.size(); ++row) {
        EXPECT_EQ(aloneRows[row][kOffTargetColumn], "0");
        EXPECT_EQ(aloneRows[row][kRatingColumn], plainRows[row][kRatingColumn]);
    }

    const std::string copy = home.Write("copy.fa", ">copy\n" + letters + "\n");
    // No --off-targets here, so this also shows that rating is the default.
    const CliProcess::Outcome rated = Search({"--background", own, "--background", copy});
    ASSERT_EQ(rated.status, 0) << rated.err;
    const auto ratedRows = Rows(rated.out);
    ASSERT_EQ(ratedRows.size(), plainRows.size());
    for (std::size_t row = 1; row < ratedRows.size(); ++row) {
        EXPECT_EQ(ratedRows[row][kOffTargetColumn], "1");
        // The rating stops at 0: a pair rated 64 alone comes to 54, one rated 7 to 0 and not -3.
        EXPECT_EQ(std::stoi(ratedRows[row][kRatingColumn]), std::max(0, std::stoi(plainRows[row][kRatingColumn]) - 10));
    }
    const CliProcess::Outcome json = Search({"--background", own, "--background", copy, "--json"});
    EXPECT_NE(json.out.find("\"ta_opt\":"), std::string::npos);
    EXPECT_NE(json.out.find(",\"off_target_products\":1,"), std::string::npos) << json.out;

    // The copy gives each pair an extra product, so dropping leaves no pair at all; the header is
    // still printed, and the status is 1.
    const CliProcess::Outcome dropped = Search({"--background", own, "--background", copy, "--off-targets", "drop"});
    EXPECT_EQ(dropped.status, 1);
    EXPECT_EQ(Rows(dropped.out).size(), 1u) << "the header alone";
}

TEST_F(CliSearchBackground, BadBackgroundsAndSettingsEndWithStatusTwo)
{
    const std::string letter = home.Write("letter.txt", "Dear colleague,\n");
    const std::string onlyN = home.Write("n.fa", ">n\nNNNNNNNN\n");
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    // The background of N would be an error by itself, as the first case shows. The others give
    // that same file and still expect the option's message, so the options are checked before the
    // background's content. The numbers lie one outside their limits: 65 over 64, -1 under 0 and 0
    // under 1.
    const Case cases[] = {
        {{"--background", onlyN}, "The background holds only N: there is nothing to find products in."},
        {{"--background", onlyN, "--off-targets", "keep"}, "--off-targets takes drop or rate, not \"keep\""},
        {{"--background", onlyN, "--max-mismatches", "65"},
         "--max-mismatches takes a whole number from 0 to 64, not \"65\""},
        {{"--background", onlyN, "--three-prime-exact", "-1"},
         "--three-prime-exact takes a whole number from 0 to 64, not \"-1\""},
        {{"--background", onlyN, "--max-product", "0"},
         "--max-product takes a whole number from 1 to 1000000000, not \"0\""},
    };
    for (const Case& c : cases) {
        const CliProcess::Outcome run = Search(c.words);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vantiro search: " + c.err + "\nTry 'vantiro search --help'.\n");
    }
    const CliProcess::Outcome notSequence = Search({"--background", letter});
    EXPECT_EQ(notSequence.status, 2);
    // Only the beginning is compared, up to the path; the reason after it is left open.
    EXPECT_EQ(notSequence.err.rfind("vantiro search: The background file " + letter, 0), 0u) << notSequence.err;
    const CliProcess::Outcome help = CliProcess::Run({"search", "--help"});
    EXPECT_NE(help.out.find("--background FILE"), std::string::npos);
    EXPECT_NE(help.out.find("--off-targets drop|rate"), std::string::npos);
}

// The table a pair search writes, given to pcr as its pairs: every pair is looked for in one
// run, and each lists its own product and the others the search counted for it.
TEST_F(CliSearchBackground, PcrTakesTheSearchsTableOfPairs)
{
    // Only the first 400 of the 600 bases are copied, so a pair has a product on the copy only if
    // both its primers lie within them. The counts can thus differ from row to row.
    const std::string copy = home.Write("copy.fa", ">copy\n" + letters.substr(0, 400) + "\n");
    const std::string own = home.Write("own.fa", ">plasmid\nGGGG" + letters + "CCCC\n");
    const CliProcess::Outcome searched = Search({"--background", own, "--background", copy, "--pairs", "10"});
    ASSERT_EQ(searched.status, 0) << searched.err;
    const auto searchRows = Rows(searched.out);
    ASSERT_GT(searchRows.size(), 1u);
    const std::string pairs = home.Write("pairs.tsv", searched.out);

    // The templates are the two files the search had as backgrounds; with others the two counts
    // could not be compared.
    const CliProcess::Outcome pcr = CliProcess::Run({"pcr", "--pair-file", pairs, own, copy});
    ASSERT_EQ(pcr.status, 0) << pcr.err;
    const auto pcrRows = Rows(pcr.out);
    ASSERT_GT(pcrRows.size(), 1u);
    EXPECT_EQ(pcrRows[0], (std::vector<std::string>{"pair", "forward", "reverse", "sequence", "start", "end", "strand",
                                                     "length", "forward_mismatches", "reverse_mismatches"}));
    // These are the position columns as shifted by the off-target column; the sequence stands one
    // to the right of each. The two header checks stop the test if the layout changes.
    const std::size_t rank = 2, sense = 7, antisense = 14;
    ASSERT_EQ(searchRows[0][sense + 1], "sense_sequence");
    ASSERT_EQ(searchRows[0][antisense + 1], "antisense_sequence");
    for (std::size_t row = 1; row < searchRows.size(); ++row) {
        // A pair is named by its template and rank, so rank 3 of t is "t #3".
        const std::string name = "t #" + searchRows[row][rank];
        const auto listed = std::count_if(pcrRows.begin(), pcrRows.end(), [&](const auto& cells) {
            return cells[0] == name && cells[1] == searchRows[row][sense + 1] && cells[2] == searchRows[row][antisense + 1];
        });
        // The search leaves out the pair's own product and pcr lists it, hence the one more: a
        // count of 1 means two lines for the pair, a count of 0 one line.
        EXPECT_EQ(listed, std::stoi(searchRows[row][kOffTargetColumn]) + 1) << name;
    }
}
