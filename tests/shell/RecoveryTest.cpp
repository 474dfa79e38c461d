// Work kept at an end from outside comes back at the next start as the unsaved work it was: under
// its own name, marked changed, and written to its file only by a Save.
#include "SessionProcess.h"
#include "ShellFixture.h"

#include "common/CommandIds.h"
#include "database/PPrimerDatabaseTable.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "shell/PRecoveryCopies.h"
#include "shell/PRecoveryKeeper.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct RecoveredCase {
    std::string file;
    std::string text;
    std::string name;
    // What the saved file begins with.
    std::string savedStart;
    // The type the Save As box offers, the format the file keeps.
    std::string offeredType;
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

    // Save As offers the format of the file it came from, first in the list.
    responder.AnswerFile(std::nullopt);
    Window().DoMenuCommand(CommandIds::kSaveAsItem);
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(responder.GetFileRequests()[0].type, recovered.offeredType);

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
    EachFormat, RecoveryTest,
    testing::Values(RecoveredCase{"kept.gb",
                                  "LOCUS       KEPT                      16 bp    DNA\nORIGIN\n        1 acgtacgtac gtacgt\n//\n",
                                  "KEPT", "LOCUS       KEPT", "gb"},
                    RecoveredCase{"seqB.fa", ">seqB a sample\nACGTACGTACGTACGT\n", "seqB", ">seqB a sample\n",
                                  "fasta"},
                    RecoveredCase{"kept.embl",
                                  "ID   KEPT; SV 2; linear; genomic DNA; STD; SYN; 16 BP.\nXX\n"
                                  "SQ   Sequence 16 BP; 4 A; 4 C; 4 G; 4 T; 0 other;\n"
                                  "     acgtacgtac gtacgt                                                   16\n//\n",
                                  "KEPT", "ID   KEPT; SV 2; linear; genomic DNA; STD; SYN; 18 BP.\n", "embl"}),
    [](const testing::TestParamInfo<RecoveredCase>& info) { return info.param.offeredType; });

class RecoveredWorkTest : public ShellTest {
protected:
    PTarvelynWindow& Window() const { return dynamic_cast<PTarvelynWindow&>(*Doc().GetWindow()); }

    // The program started, keeping its copies every interval (milliseconds) where one is given,
    // with a small FASTA sequence open and the caret before its first letter.
    PSequenceTextView& StartWithASequenceOpen(const char* keepingInterval = nullptr)
    {
        if (keepingInterval != nullptr)
            setenv(PRecoveryKeeper::kIntervalVariable, keepingInterval, 1);
        StartProgram();
        unsetenv(PRecoveryKeeper::kIntervalVariable);
        WriteFile("seqB.fa", ">seqB a sample\nACGTACGTACGTACGT\n");
        OpenDna(Home(), {"seqB.fa"});
        PSequenceTextView& view = *Window().GetSequenceView();
        view.SetCaret(0);
        return view;
    }
};

// Recovered databases the user keeps out of place: the note names the file they are in.
TEST_F(RecoveredWorkTest, DatabasesKeptOutOfPlaceAreNamedInTheNote)
{
    fs::create_directories(Home("data/recovery"));
    std::string error;
    ASSERT_TRUE(PPrimerDatabaseTable::Write(Home("data/recovery/PRIMERDB.TBL"), {}, error)) << error;
    responder.AnswerPrompt("Recover");
    responder.AnswerPrompt("Keep Saved");
    responder.AnswerPrompt("OK");
    StartProgram();
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_EQ(responder.GetPrompts()[1].text,
              "The primer databases were changed and not saved when the program ended. Replace the saved primer "
              "databases with the recovered ones?");
    EXPECT_EQ(responder.GetPrompts()[2].text, "The recovered work is in:\n" + Home("data/recovery/PRIMERDB.TBL"));
    EXPECT_TRUE(fs::exists(Home("data/recovery/PRIMERDB.TBL")));
}

// Polls until the condition holds or the limit passes; the answer is whether it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

// A program killed outright (kill -9, a power cut) has no moment to keep anything: the copies it
// kept while it ran, owner-only, are offered at the next start and bring the work back.
TEST_F(RecoveredWorkTest, WorkKeptWhileTheProgramRanComesBackAfterAKill)
{
    const pid_t session = Spawn({VANTIRO_ENDED_SESSION, Home("ready")}, Home(),
                                {"QT_QPA_PLATFORM=offscreen", "HOME=" + Home(),
                                 std::string(PRecoveryKeeper::kIntervalVariable) + "=50"});
    ASSERT_GT(session, 0);
    const bool kept = WaitUntil([this] { return !PRecoveryCopies(Home("data/")).Sequences().empty(); },
                                std::chrono::seconds(60));
    kill(session, SIGKILL);
    waitpid(session, nullptr, 0);
    ASSERT_TRUE(kept) << "no copy was kept while the session ran";
    EXPECT_EQ(ModeOf(Home("data/recovery")), 0700u);
    EXPECT_EQ(ModeOf(Home("data/recovery/NewSequence.seq")), 0600u);

    responder.AnswerPrompt("Recover");
    StartProgram();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text,
              "The program ended last time without asking, and kept copies of the work that was not saved. "
              "Recover them or discard them?");
    EXPECT_EQ(Doc().GetShownText(), "ACGTACGTACGGGCCCTTTAATG");
    ASSERT_NE(Doc().GetShownRecord(), nullptr);
    EXPECT_TRUE(Doc().GetShownRecord()->IsModified());
}

// While the program runs the copies follow the work: kept while it is unsaved, gone once it is
// saved.
TEST_F(RecoveredWorkTest, CopiesKeptWhileWorkIsUnsavedGoOnceItIsSaved)
{
    PSequenceTextView& view = StartWithASequenceOpen("20");
    for (const char letter : std::string("GG"))
        view.DoKey(PWR_CKey(letter, letter));
    const PRecoveryCopies copies(Home("data/"));
    const bool kept = WaitUntil(
        [&copies] {
            WindowProbe::Settle();
            return !copies.Sequences().empty();
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(kept) << "no copy was kept while the work was unsaved";
    EXPECT_EQ(ReadWhole(copies.Sequences().front().copyPath), ">seqB a sample\nGGACGTACGTACGTACGT\n");
    Window().DoMenuCommand(CommandIds::kSaveItem);
    EXPECT_TRUE(responder.GetPrompts().empty());
    EXPECT_FALSE(copies.Exist());
}

// A large edit is kept at once, not minutes later: letters typed in a number one short of a large
// edit are not, the next one makes it large.
TEST_F(RecoveredWorkTest, ALargeEditIsKeptAtOnce)
{
    PSequenceTextView& view = StartWithASequenceOpen();
    // A thousand letters make a large edit.
    for (int typed = 0; typed < 999; ++typed)
        view.DoKey(PWR_CKey('A', 'A'));
    const PRecoveryCopies copies(Home("data/"));
    EXPECT_FALSE(copies.Exist());
    view.DoKey(PWR_CKey('C', 'C'));
    ASSERT_EQ(copies.Sequences().size(), 1u);
    const std::string copy = ReadWhole(copies.Sequences().front().copyPath);
    EXPECT_EQ(copy.substr(0, copy.find('\n')), ">seqB a sample");
    EXPECT_EQ(copy.size(), std::string(">seqB a sample\n").size() + 1016 + 17);
}

// Quit in order, the changes discarded: the copies kept while the program ran go with it, and the
// next start offers nothing.
TEST_F(RecoveredWorkTest, AnOrderlyQuitLeavesNoCopies)
{
    PSequenceTextView& view = StartWithASequenceOpen("20");
    view.DoKey(PWR_CKey('G', 'G'));
    const PRecoveryCopies copies(Home("data/"));
    ASSERT_TRUE(WaitUntil(
        [&copies] {
            WindowProbe::Settle();
            return copies.Exist();
        },
        std::chrono::seconds(60)));
    responder.AnswerPrompt("Discard");
    ASSERT_TRUE(app->DoClose());
    EndProgram();
    EXPECT_FALSE(copies.Exist());
}

} // namespace
