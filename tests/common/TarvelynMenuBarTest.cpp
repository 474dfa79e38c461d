// The Tarvelyn window's menu bar resource against the table of its items, ids, texts and keys
// that the window was designed with.
#include "platform/classlib/PWR_CMenuResource.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Entry {
    std::string menu;  // the submenus' titles without mnemonics, "File > New"
    std::string text;  // with its mnemonic, without the key
    std::string key;
    bool enabled;
    bool submenu;
};

struct TarvelynItemCase {
    long id;
    const char* menu;
    const char* text;
    const char* key;
};

constexpr TarvelynItemCase kTarvelynItems[] = {
    {105, "File > New", "&DNA Sequence", ""},
    {115, "File > New", "&Protein Sequence", ""},
    {120, "File > Open", "&DNA Sequence", "Ctrl+O"},
    {130, "File > Open", "&Protein Sequence", ""},
    {557, "File > Open", "&Alignment", ""},
    {556, "File", "&Insert Sequence", ""},
    {32004, "File", "&Save", "Ctrl+S"},
    {32005, "File", "Save &As", ""},
    {140, "File", "Pre&ferences", "Ctrl+R"},
    {1141, "File", "&Degenerate Bases", "Ctrl+B"},
    {32008, "File", "&Print", ""},
    {32009, "File", "&Quit", ""},
    {722, "Edit", "Cu&t", ""},
    {723, "Edit", "&Copy", ""},
    {724, "Edit", "&Paste", ""},
    {731, "Edit", "&Find", "Ctrl+F"},
    {732, "Edit", "Find &Next", "Ctrl+N"},
    {733, "Edit", "&Go To Position", ""},
    {145, "Edit", "5' &Seq No", ""},
    {146, "View", "Show &Header", "Ctrl+H"},
    {1015, "View", "Sense Strand", ""},
    {1016, "View", "Anti-sense Strand", ""},
    {734, "View", "dsDNA", ""},
    {148, "View > Grouping", "3", "Ctrl+3"},
    {149, "View > Grouping", "10", "Ctrl+0"},
    {546, "Function", "&Primer Design", "Ctrl+P"},
    {545, "Function", "Restriction &Enzymes", "Ctrl+E"},
    {740, "Function", "&Motifs", "Ctrl+M"},
    {555, "Function", "&Align Cross Species", "Ctrl+A"},
    {804, "Function", "&Bias Majority by", ""},
    {1011, "Function > Speaker", "Seq&uence", "Ctrl+U"},
    {1012, "Function > Speaker", "&Keyboard", "Ctrl+K"},
    {151, "Translate", "To &DNA", "Ctrl+D"},
    {153, "Translate", "To &Protein", "Ctrl+T"},
    {154, "Translate", "&Change Parameters", ""},
    {142, "Translate", "Edit C&odon Table", ""},
    {32462, "Help", "&Contents", ""},
    {32457, "Help", "&Search for Help on...", ""},
    {32452, "Help", "&Using Help", ""},
    {160, "Help", "&About", ""},
};

struct SubmenuCase {
    long id;
    const char* menu;
    const char* text;
};

constexpr SubmenuCase kSubmenus[] = {
    {706, "", "F&unction"},        {150, "", "&Translate"},   {565, "", "&Window"},
    {712, "File", "Recent &Files"}, {1010, "Function", "Spea&ker"},
};

std::string WithoutMnemonic(std::string text)
{
    std::erase(text, '&');
    return text;
}

void Collect(const std::vector<PWR_CMenuItem>& items, const std::string& menu, std::map<long, Entry>& into)
{
    for (const PWR_CMenuItem& item : items) {
        if (item.IsSeparator())
            continue;
        into[item.GetId()] = {menu, item.GetCaption(), item.GetShortcut(), item.IsEnabled(), item.IsSubmenu()};
        if (item.IsSubmenu()) {
            const std::string title = WithoutMnemonic(item.GetCaption());
            Collect(item.GetItems(), menu.empty() ? title : menu + " > " + title, into);
        }
    }
}

std::map<long, Entry> TarvelynBar()
{
    std::map<long, Entry> entries;
    const auto top = PWR_CMenuResource::Load(100);
    if (top)
        Collect(*top, "", entries);
    return entries;
}

TEST(TarvelynMenuBarTest, ItemsHaveTheirMenusTextsAndKeys)
{
    const std::map<long, Entry> bar = TarvelynBar();
    ASSERT_FALSE(bar.empty());
    for (const TarvelynItemCase& expected : kTarvelynItems) {
        const auto found = bar.find(expected.id);
        ASSERT_NE(found, bar.end()) << expected.id;
        EXPECT_EQ(found->second.menu, expected.menu) << expected.id;
        EXPECT_EQ(found->second.text, expected.text) << expected.id;
        EXPECT_EQ(found->second.key, expected.key) << expected.id;
    }
}

TEST(TarvelynMenuBarTest, SubmenusHaveTheirIdsAndTitles)
{
    const std::map<long, Entry> bar = TarvelynBar();
    for (const SubmenuCase& expected : kSubmenus) {
        const auto found = bar.find(expected.id);
        ASSERT_NE(found, bar.end()) << expected.id;
        EXPECT_EQ(found->second.menu, expected.menu) << expected.id;
        EXPECT_EQ(found->second.text, expected.text) << expected.id;
    }
}

// An item the table does not name would be a command nobody routes.
TEST(TarvelynMenuBarTest, HoldsNoItemBeyondTheTable)
{
    std::map<long, bool> known;
    for (const TarvelynItemCase& item : kTarvelynItems)
        known[item.id] = true;
    for (const auto& [id, entry] : TarvelynBar()) {
        if (!entry.submenu && known.count(id) == 0)
            ADD_FAILURE() << "unexpected item " << id << " " << entry.text;
    }
}

TEST(TarvelynMenuBarTest, BiasMajorityWaitsDisabledForAnAlignment)
{
    const std::map<long, Entry> bar = TarvelynBar();
    ASSERT_EQ(bar.count(804), 1u);
    EXPECT_FALSE(bar.at(804).enabled);
}

} // namespace
