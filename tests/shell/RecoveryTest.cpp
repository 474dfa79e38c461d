// Work kept at an end from outside comes back at the next start as the unsaved work it was: under
// its own name, marked changed, and written to its file only by a Save.
#include "ShellFixture.h"

#include "common/CommandIds.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "shell/PRecoveryCopies.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RecoveredCase {
    std::string file;
    std::string text;
    std::string name;
    // What the saved file begins with.
    std::string savedStart;
};

class RecoveryTest : public ShellTest, public testing::WithParamInterface<RecoveredCase> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    PTarvelynWindow& Window() const { return dynamic_cast<PTarvelynWindow&>(*Doc().GetWindow()); }

    // The letters typed at the start of the file's sequence, then an end without asking and the
    // next start, where the user answers these.
    void EditEndAndStartAgain(const std::string& file, const std::string& letters, const std::vector<std::string>& answers)
    {
        OpenDna(Home(), {file});
        PSequenceTextView& view = *Window().GetSequenceView();
        view.SetCaret(0);
        for (const char letter : letters)
            view.DoKey(PWR_CKey(letter, letter));
        app->WriteRecoveryCopies();
        EndProgram();
        app = std::make_unique<PMainApp>();
        app->SetSplashMilliseconds(0);
        app->OpenTaskWindow(CommandIds::kMainMenuBar, "Vantiro", "Vantiro");
        for (const std::string& answer : answers)
            responder.AnswerPrompt(answer);
        StartProgram();
    }
};

TEST_P(RecoveryTest, RecoveredSequencesOpenAgainUnsavedUnderTheirOwnNames)
{
    const RecoveredCase& recovered = GetParam();
    const std::string path = WriteFile(recovered.file, recovered.text);
    EditEndAndStartAgain(recovered.file, "GG", {"Recover"});
    EXPECT_EQ(responder.GetPrompts().size(), 1u);
    ASSERT_EQ(OpenSequenceNames(), std::vector<std::string>{recovered.name});
    const PSequence& record = OpenSequence(recovered.name);
    EXPECT_TRUE(record.IsModified());
    EXPECT_EQ(record.GetFilePath(), path);
    EXPECT_EQ(Doc().GetShownText().substr(0, 12), "GGACGTACGTAC");
    EXPECT_TRUE(Window().IsTranslatedView()) << "the work counts as unsaved";
    // Nothing was written over the file, nor left where the user would not look.
    EXPECT_EQ(ReadWhole(path), recovered.text);
    EXPECT_TRUE(fs::is_empty(Home("data/recovery")));
    EXPECT_FALSE(fs::exists(Home(recovered.name + ".seq")));

    // Save writes the recovered letters into the file they came from.
    Window().DoMenuCommand(CommandIds::kSaveItem);
    const std::string saved = ReadWhole(path);
    EXPECT_EQ(saved.rfind(recovered.savedStart, 0), 0u) << saved;
    std::string letters;
    for (const char c : saved.substr(saved.find('\n')))
        if (std::isalpha(static_cast<unsigned char>(c)))
            letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(letters.find("GGACGTACGTACGT"), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(
    GenBankAndFasta, RecoveryTest,
    testing::Values(RecoveredCase{"kept.gb",
                                  "LOCUS       KEPT                      16 bp    DNA\nORIGIN\n        1 acgtacgtac gtacgt\n//\n",
                                  "KEPT", "LOCUS       KEPT"},
                    RecoveredCase{"seqB.fa", ">seqB a sample\nACGTACGTACGTACGT\n", "seqB", ">seqB a sample\n"}));

} // namespace
