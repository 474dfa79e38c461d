#include "GuiTest.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/toolkit/xvt_cb.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(ScreenRect, CentresAndLosesAUnitOnOddSizes)
{
    EXPECT_EQ(PCGlobalUser::CentredRect(500, 400, 410, 320), PWR_CRect(295, 240, 705, 560));
    EXPECT_EQ(PCGlobalUser::CentredRect(500, 400, 411, 321), PWR_CRect(295, 240, 705, 560));
}

TEST(HomeFolder, EndsInOneSlash)
{
    EXPECT_EQ(PCGlobalUser::HomeFolderFor("/"), "/");
    EXPECT_EQ(PCGlobalUser::HomeFolderFor("/home/user"), "/home/user/");
    EXPECT_EQ(PCGlobalUser::HomeFolderFor("/home/user/"), "/home/user/");
}

TEST_F(GuiTest, GlobalUserHasItsVersionFontsAndEnvironments)
{
    const PCGlobalUser user("/tmp");
    EXPECT_EQ(user.GetVersion(), "5.00");
    EXPECT_EQ(user.GetDataFolder(), "/tmp/data/");
    EXPECT_EQ(user.GetEnvironment(1).GetFont(), user.GetBoldHelvetica());
    EXPECT_EQ(user.GetEnvironment(3).GetFont(), user.GetCourier());
    EXPECT_EQ(user.GetEnvironment(9).GetBackgroundColor(), COLOR_BLACK);
    EXPECT_EQ(user.GetSmallBoldSymbol().GetSize(), 7);
    EXPECT_GT(user.GetCharWidth(), 0);
    EXPECT_GT(user.GetLineHeight(), 0);
}

class KeyDialog : public PWR_PCWindow {
public:
    KeyDialog() : PWR_PCWindow(nullptr, PWR_CRect(0, 0, 100, 100), "Keys", WSF_NONE, W_MODELESS) {}
    void DoCommand(long command, void*) override { commands.push_back(command); }
    void DoKey(const PWR_CKey& key) override { DialogDoKey(*this, key); }
    std::vector<long> commands;
};

TEST_F(GuiTest, EnterActsAsOkAndOtherKeysGoOn)
{
    KeyDialog dialog;
    dialog.DoKey(PWR_CKey('A', 'A'));
    dialog.DoKey(PWR_CKey(K_ESC, K_ESC));
    EXPECT_TRUE(dialog.commands.empty());
    dialog.DoKey(PWR_CKey(K_ENTER, K_ENTER));
    EXPECT_EQ(dialog.commands, std::vector<long>{CommandIds::kOkCommand});
}

// The dialogs' cut and paste count the field's positions in characters, beside an "ü" too.
TEST_F(GuiTest, CutAndPasteTakeTheCharactersSelectedBesideLettersOutsideAscii)
{
    KeyDialog dialog;
    PWR_NLineText field(&dialog, PWR_CRect(5, 5, 95, 25), "Z\xC3\xBCrich");
    const auto show = [&field](const std::string& text) { field.SetText(text); };
    PWR_SetLineTextSelection(field, 2, 4);
    DialogCopyOrCut(field, true, show);
    EXPECT_EQ(xvt_cb_get_text(), std::optional<std::string>("ri\r\n"));
    EXPECT_EQ(field.GetText(), "Z\xC3\xBC" "ch");
    EXPECT_EQ(field.GetInsertPosition(), 2);
    DialogPasteIntoSelection(field, "\xC3\xA4", show);
    EXPECT_EQ(field.GetText(), "Z\xC3\xBC\xC3\xA4" "ch");
    EXPECT_EQ(field.GetInsertPosition(), 3);
}

} // namespace
