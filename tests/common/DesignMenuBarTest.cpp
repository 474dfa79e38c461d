// Where the primer design menu bar puts the design document's commands.
#include "platform/classlib/PWR_CMenuResource.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Placed {
    std::string menu;  // the submenu's title with its mnemonic
    std::string text;
};

std::optional<Placed> Find(const std::vector<PWR_CMenuItem>& items, const std::string& menu, long id)
{
    for (const PWR_CMenuItem& item : items) {
        if (!item.IsSubmenu() && item.GetId() == id)
            return Placed{menu, item.GetCaption()};
        if (item.IsSubmenu())
            if (std::optional<Placed> found = Find(item.GetItems(), item.GetCaption(), id))
                return found;
    }
    return std::nullopt;
}

struct ItemCase {
    long id;
    const char* menu;
    const char* text;
};

constexpr ItemCase kItems[] = {
    {541, "&Search", "&Search"},
    {542, "&Search", "Search &Results"},
    {753, "&Search", "Batch &Folder..."},
    {752, "&Search", "Batch &Report File..."},
    {754, "&Search", "Run &Batch"},
    {543, "F&unction", "&Edit Primer"},
    {711, "F&unction", "Multiplex/&Nested"},
    {2064, "F&unction", "In-silico &PCR..."},
    {544, "F&unction", "&Tarvelyn"},
    {2051, "&Export Search Results", "As &TSV (Tab-separated)..."},
    {2052, "&Export Search Results", "As &CSV (Comma-separated)..."},
};

TEST(DesignMenuBarTest, EditPrimerAndMultiplexStandUnderFunction)
{
    const auto bar = PWR_CMenuResource::Load(500);
    ASSERT_TRUE(bar);
    for (const ItemCase& expected : kItems) {
        const std::optional<Placed> found = Find(*bar, "", expected.id);
        ASSERT_TRUE(found) << expected.id;
        EXPECT_EQ(found->menu, expected.menu) << expected.id;
        EXPECT_EQ(found->text, expected.text) << expected.id;
    }
}

} // namespace
