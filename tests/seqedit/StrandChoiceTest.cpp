#include "seqedit/PStrandChoice.h"

#include <gtest/gtest.h>

namespace {

using Item = PStrandChoice::Item;

struct Case {
    const char* what;
    PStrandChoice before;
    Item chosen;
    bool dna;
    PStrandChoice after;
};

// Sense, anti-sense and both strands are one choice; worked from the strand items' rules.
class StrandChoiceTest : public testing::TestWithParam<Case> {};

TEST_P(StrandChoiceTest, ChoosingAnItemLeavesAtMostOneChecked)
{
    const Case& c = GetParam();
    const PStrandChoice after = c.before.After(c.chosen, c.dna);
    EXPECT_EQ(after.sense, c.after.sense) << c.what;
    EXPECT_EQ(after.antisense, c.after.antisense) << c.what;
    EXPECT_EQ(after.both, c.after.both) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Items, StrandChoiceTest,
    testing::Values(Case{"anti-sense from sense", {true, false, false}, Item::Antisense, true, {false, true, false}},
                    Case{"anti-sense off checks sense", {false, true, false}, Item::Antisense, true, {true, false, false}},
                    Case{"both from anti-sense", {false, true, false}, Item::Both, true, {false, false, true}},
                    Case{"anti-sense from both", {false, false, true}, Item::Antisense, true, {false, true, false}},
                    Case{"both off checks sense", {false, false, true}, Item::Both, true, {true, false, false}},
                    Case{"both on RNA or protein is turned off", {true, false, false}, Item::Both, false,
                         {true, false, false}},
                    Case{"the checked sense unchecks", {true, false, false}, Item::Sense, true, {false, false, false}},
                    Case{"sense from both", {false, false, true}, Item::Sense, true, {true, false, false}},
                    Case{"sense from none", {false, false, false}, Item::Sense, true, {true, false, false}}));

} // namespace
