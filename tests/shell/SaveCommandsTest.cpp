#include "ShellFixture.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include <filesystem>
#include <string>

namespace {

class SaveCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        path = WriteFile("pvtr12.gb", ReadWhole(FixtureFolder() + "/pvtr12.gb"));
    }

    PTarvelynWindow& Window() const { return dynamic_cast<PTarvelynWindow&>(*Doc().GetWindow()); }

    // File > Open > DNA Sequence, the letters typed at the end, then the editor's File > Save.
    void OpenTypeAndSave(const std::string& letters)
    {
        OpenDna(Home(), {"pvtr12.gb"});
        PSequenceTextView& view = *Window().GetSequenceView();
        view.SetCaret(Doc().GetShownText().size());
        for (char letter : letters)
            view.DoKey(PWR_CKey(letter, letter));
        Window().DoMenuCommand(CommandIds::kSaveItem);
    }

    std::string path;
};

TEST_F(SaveCommandsTest, ASecondSaveAfterReloadingWritesTheSameBytes)
{
    OpenTypeAndSave("GGATCC");
    const std::string first = ReadWhole(path);
    OpenTypeAndSave("");
    EXPECT_EQ(ReadWhole(path), first);
    EXPECT_TRUE(responder.GetPrompts().empty());
    EXPECT_NE(first.find("LOCUS       PVTR12                   191 bp    DNA"), std::string::npos) << first;
    EXPECT_EQ(first.find("ORIGIN"), first.rfind("ORIGIN"));
    EXPECT_EQ(first.find(" \n"), std::string::npos);
}

TEST_F(SaveCommandsTest, AReadOnlyFileIsRefusedAndKept)
{
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadWhole(path);
    responder.AnswerPrompt("OK");
    OpenTypeAndSave("A");
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Unable to save file pvtr12.gb. The file appears to be read only.");
    EXPECT_EQ(ReadWhole(path), before);
    EXPECT_TRUE(Window().IsTranslatedView());
    fs::permissions(path, fs::perms::owner_all);
}

} // namespace
