#include "platform/classlib/PWR_CMenuResource.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuResourceTest, ReadsNestedItemsWithFlagsAndShortcuts)
{
    const auto items = PWR_CMenuResource::Parse("# comment\n"
                                                "submenu 32000 \"&File\"\n"
                                                "  submenu 1100 \"&New\"\n"
                                                "    item 105 \"&DNA Sequence\"\n"
                                                "  item 120 \"&Open\\tCtrl+O\" disabled\n"
                                                "  separator\n"
                                                "submenu 1200 \"&View\"\n"
                                                "  item 148 \"Groups of &3\" checkable checked\n");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    const PWR_CMenuItem& file = (*items)[0];
    EXPECT_EQ(file.GetId(), 32000);
    ASSERT_EQ(file.GetItems().size(), 3u);
    EXPECT_EQ(file.GetItems()[0].GetItems()[0].GetId(), 105);
    EXPECT_EQ(file.GetItems()[1].GetCaption(), "&Open");
    EXPECT_EQ(file.GetItems()[1].GetShortcut(), "Ctrl+O");
    EXPECT_FALSE(file.GetItems()[1].IsEnabled());
    EXPECT_TRUE(file.GetItems()[2].IsSeparator());
    const PWR_CMenuItem& grouping = (*items)[1].GetItems()[0];
    EXPECT_TRUE(grouping.IsCheckable());
    EXPECT_TRUE(grouping.IsChecked());
}

TEST(MenuResourceTest, RejectsBrokenLines)
{
    EXPECT_FALSE(PWR_CMenuResource::Parse("item x \"A\"\n"));
    EXPECT_FALSE(PWR_CMenuResource::Parse("submenu 1 \"A\"\n      item 2 \"B\"\n"));
    EXPECT_FALSE(PWR_CMenuResource::Parse("item 2 no quotes\n"));
}

TEST(MenuResourceTest, MainMenuBarIsBuiltIn)
{
    const auto items = PWR_CMenuResource::Load(9001);
    ASSERT_TRUE(items);
    EXPECT_FALSE(items->empty());
}

} // namespace
