#include "TarvelynFixture.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using EditorDialogsTest = TarvelynFixture;

TEST_F(EditorDialogsTest, EveryDialogShowsItsTitleAndItsTextsWhole)
{
    Open("ACGTACGTAC");
    const std::vector<std::function<void()>> openers = {
        [this] { window->DoMenuCommand(CommandIds::kPrintItem); },
        [this] { window->DoMenuCommand(CommandIds::kSeqNoItem); },
        [this] { View().DoMenuCommand(CommandIds::kFindItem); },
        [this] { View().DoMenuCommand(CommandIds::kGoToItem); },
    };
    for (const auto& open : openers) {
        responder.DriveModal([](PWR_CWindow& dialog) {
            EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{}) << dialog.GetTitle();
            dialog.Close();
        });
        open();
    }
}

// The entry sits in a panel that carries the caption.
TEST_F(EditorDialogsTest, FindAndGoToCaptionTheirEntryPanel)
{
    Open("ACGTACGTAC");
    const struct {
        long item;
        const char* caption;
    } cases[] = {{CommandIds::kFindItem, "Find Sequence:"}, {CommandIds::kGoToItem, "Position:"}};
    for (const auto& c : cases) {
        responder.DriveModal([&c](PWR_CWindow& dialog) {
            const auto panels = WindowProbe::FindAll<PWR_PShadowRect>(dialog);
            ASSERT_EQ(panels.size(), 1u) << c.caption;
            EXPECT_EQ(panels[0]->GetTitle(), c.caption);
            const auto entries = WindowProbe::FindAll<PWR_PNLineText>(*panels[0]);
            EXPECT_EQ(entries.size(), 1u) << c.caption;
            EXPECT_TRUE(WindowProbe::FindAll<PWR_CText>(dialog).empty()) << c.caption;
            dialog.Close();
        });
        View().DoMenuCommand(c.item);
    }
}

} // namespace
