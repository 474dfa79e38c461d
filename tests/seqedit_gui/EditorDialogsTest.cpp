#include "TarvelynFixture.h"

#include "common/CommandIds.h"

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

} // namespace
