/*
 * Runs the questions asked when changed sequences or alignments are about to be lost: on quitting,
 * on closing the editor window, on File > New or Open, and on files handed over. A test puts work
 * into the document through the fixture, queues the answers on the shared responder, triggers the
 * close, then checks the recorded prompts, the files on disk and the modified flags. Answers have
 * to be queued before the action, in the order the questions come, because the action runs
 * straight through them. Later tests cover saves refused because of the path, permissions or a
 * full disk, and what Discard restores.
 */
#include "ShellFixture.h"

#include "support/InjectedWriteFailure.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "shell/PSelectFilesDialog.h"
#include "shell/PSequenceDocument.h"
#include "store/PSequenceWindow.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "align/MSAlignmentSet.h"
#include "align/PMSCollectableSeq.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/collect/RWOrdered.h"
#include "platform/toolkit/xvt_fsys.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

// Tests that expect no write compare the file with this text as a whole, so a rewrite that only
// changed spacing would fail them too.
const std::string kEditedRecord =
    "LOCUS       EDITED        24 bp    DNA\nORIGIN\n        1 acgtacgtac gtacgtacgt acgt\n//\n";
// Has the same 24-letter length as the record. Sequences are written in lower case in groups of
// ten, so a saved edit shows up as an unbroken "tttttttttt", a run the loaded record does not
// contain.
const std::string kEditedLetters = "TTTTTTTTTTTTTTTTTTTTTTTT";

class ClosePromptsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    // An opened sequence that the user changed in the editor.
    PSequence& EditOpenedSequence()
    {
        WriteFile("edited.seq", kEditedRecord);
        OpenDna(Home(), {"edited.seq"});
        return EditFirstSequence(kEditedLetters);
    }

    // Both rows are nine columns wide, the gap in the first standing opposite the fifth letter of
    // the second. The set is marked as unnamed and handed over with an empty file location, so
    // saving it has no file to fall back on.
    void AddUnnamedAlignment()
    {
        RWOrdered rows;
        rows.insert(new PMSCollectableSeq("one", "ACGT-ACGT"));
        rows.insert(new PMSCollectableSeq("two", "ACGTTACGT"));
        auto set = std::make_unique<MSAlignmentSet>(rows);
        set->SetNamed(0);
        Doc().TakeAlignment(std::move(set), "New AlignSeq", PFileLocation{}, true);
    }

    // Reads the file afresh on each call, so it shows what is on disk at that moment and not what
    // the document holds.
    std::string Saved() const { return ReadWhole(Home("edited.seq")); }

    // Save at the close question, OK to the note that the save was refused, then this answer to
    // the question asked again.
    void AnswerARefusedSave(const std::string& then)
    {
        // The three answers match three prompts in a fixed order. A test that uses Save As as the
        // last answer must also queue a file answer, since that button leads to the file chooser.
        responder.AnswerPrompt("Save");
        responder.AnswerPrompt("OK");
        responder.AnswerPrompt(then);
    }

    // The next close, its save refused again, saved by Save As to copy.seq: it closes and the
    // copy holds the edit.
    void CloseSavingACopyAfterTheRefusal()
    {
        // Drops the prompts recorded by the first close. The refused path is still set on the
        // sequence, so the second close runs into the same refusal and needs the full set of
        // answers again.
        responder.Reset();
        AnswerARefusedSave("Save As");
        responder.AnswerFile(Home("copy.seq"));
        EXPECT_TRUE(app->DoClose());
        EXPECT_NE(ReadWhole(Home("copy.seq")).find("tttttttttt"), std::string::npos) << ReadWhole(Home("copy.seq"));
    }
};

TEST_F(ClosePromptsTest, SaveWritesTheChangedSequenceToItsFile)
{
    EditOpenedSequence();
    responder.AnswerPrompt("Save");
    EXPECT_TRUE(app->DoClose());
    EXPECT_EQ(responder.GetPrompts()[0].text, "Save changes to \"EDITED\" before closing?");
    EXPECT_NE(Saved().find("tttttttttt"), std::string::npos) << Saved();
}

TEST_F(ClosePromptsTest, ClosingTheEditorOverChangedWorkOffersToSaveIt)
{
    EditOpenedSequence();
    responder.AnswerPrompt("Save");
    // Closes only the editor window instead of the program. The document hands out its window as a
    // PSequenceWindow, so the cast is needed to reach Close.
    dynamic_cast<PWR_CWindow*>(Doc().GetWindow())->Close();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Save changes to \"EDITED\" before closing?");
    EXPECT_NE(Saved().find("tttttttttt"), std::string::npos) << Saved();
}

TEST_F(ClosePromptsTest, OpeningOverWorkThatCannotBeSavedKeepsTheWorkOpen)
{
    PSequence& record = EditOpenedSequence();
    // The folder "gone" is not created, so the save has nowhere to go. The path is changed after
    // the edit, which leaves the sequence modified and pointing at an unusable file.
    record.SetFilePath(Home("gone/edited.seq"));
    WriteFile("next.seq", "LOCUS       NEXT        4 bp    DNA\nORIGIN\n        1 gggg\n//\n");
    AnswerARefusedSave("Cancel");
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    WindowProbe::Settle();
    // Said before any file is chosen: the choice of files never opens.
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_EQ(responder.GetPrompts()[1].text, "Unable to save file " + Home("gone/edited.seq") + ". No such file or directory.");
    EXPECT_TRUE(responder.GetFileRequests().empty());
    ASSERT_EQ(Doc().GetSequenceList().size(), 1u);
    // Compares addresses: the very object that was edited must still be there, not a copy loaded
    // again from disk.
    EXPECT_EQ(Doc().GetSequenceList().front().get(), &record);
    EXPECT_EQ(Doc().GetCurrentName(), "EDITED");
    EXPECT_EQ(Doc().GetViewText(0), "TTTTTTTTTTTTTTTTTTTTTTTT");
    EXPECT_TRUE(Doc().NeedsSave());
    EXPECT_TRUE(Doc().GetWindow()->IsTranslatedView());
}

TEST_F(ClosePromptsTest, DiscardClosesWithoutWriting)
{
    EditOpenedSequence();
    responder.AnswerPrompt("Discard");
    EXPECT_TRUE(app->DoClose());
    // The edit was made in memory only, so after Discard the file must still equal the loaded
    // record in full.
    EXPECT_EQ(Saved(), kEditedRecord);
}

TEST_F(ClosePromptsTest, CancelKeepsTheProgramAndWritesNothing)
{
    PSequence& record = EditOpenedSequence();
    responder.AnswerPrompt("Cancel");
    EXPECT_FALSE(app->DoClose());
    // A cancelled close must also leave the shutdown state off, otherwise the program would stay
    // open while believing it is quitting.
    EXPECT_FALSE(app->IsShuttingDown());
    EXPECT_EQ(Saved(), kEditedRecord);
    EXPECT_TRUE(record.IsModified());
}

// Saving at close a sequence read from a FASTA file goes to a file the user chooses: cancelling
// that choice cancels the close; choosing one writes it there and leaves the FASTA file alone.
TEST_F(ClosePromptsTest, ASequenceOfAnotherLayoutIsSavedAtCloseToAChosenFile)
{
    // Two entries are in the file but just the first is read, so writing the sequence back over it
    // would lose "two". That is what triggers the refusal checked below.
    const std::string fasta = ">one first entry\nacgtacgtac\n>two second entry\nggcc\n";
    WriteFile("one.fasta", fasta);
    OpenDna(Home(), {"one.fasta"});
    auto* editor = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(editor, nullptr);
    // The key goes in before the first letter, turning the ten letters acgtacgtac into the eleven
    // of GACGTACGTAC. The final check expects them as a group of ten and a single C.
    WindowProbe::PressKey(*editor->GetSequenceView(), "G");
    const std::string refusal = "one.fasta holds more than the one entry that was read; saving over it would lose "
                                "the others. Choose a file to save the sequence in.";
    responder.AnswerPrompt("Save");
    responder.AnswerPrompt("OK");
    // An empty answer stands for cancelling the file chooser. Here the chooser follows directly
    // after the note, without the question being asked a second time, so two prompts are recorded
    // and not three.
    responder.AnswerFile(std::nullopt);
    EXPECT_FALSE(app->DoClose());
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_EQ(responder.GetPrompts()[1].text, refusal);
    // A cancelled choice must not leave the sequence pointing at another file, or the next save
    // would go there unasked.
    EXPECT_EQ(Doc().GetSequenceList().front()->GetFilePath(), Home("one.fasta"));

    // Clears the records of the first attempt, so the count of file requests below covers the
    // second close alone.
    responder.Reset();
    responder.AnswerPrompt("Save");
    responder.AnswerPrompt("OK");
    responder.AnswerFile(Home("one.seq"));
    EXPECT_TRUE(app->DoClose());
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    // The folder field is compared with a complete file path: for one.fasta the chooser is offered
    // one.seq in the same folder. Both sides are normalised so that redundant separators or dots
    // do not matter.
    EXPECT_EQ(std::filesystem::path(responder.GetFileRequests()[0].folder).lexically_normal(),
              std::filesystem::path(Home("one.seq")).lexically_normal());
    EXPECT_EQ(ReadWhole(Home("one.fasta")), fasta);
    EXPECT_EQ(ReadWhole(Home("one.seq")), ">one first entry\nORIGIN\n\n    1 GACGTACGTA C\n//\n");
}

TEST_F(ClosePromptsTest, ANewSequenceAsksForItsFileAndCancellingThatCancelsTheClose)
{
    // A new sequence has no file yet, so Save at the close question leads straight to the file
    // chooser.
    MakeNewEditedDna();
    responder.AnswerPrompt("Save");
    responder.AnswerFile(std::nullopt);
    EXPECT_FALSE(app->DoClose());
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(responder.GetFileRequests()[0].prompt, "Save as:");
    // The first close was cancelled at the chooser, so no half-made choice of a file may be left
    // behind for the second close to pick up.
    EXPECT_FALSE(Doc().GetSaveTarget().has_value());
    responder.AnswerPrompt("Save");
    responder.AnswerFile(Home("new.seq"));
    EXPECT_TRUE(app->DoClose());
    EXPECT_NE(ReadWhole(Home("new.seq")).find("ORIGIN"), std::string::npos);
}

TEST_F(ClosePromptsTest, AnUnnamedAlignmentIsAskedForAndSavedToTheChosenFile)
{
    // Clearing the flag leaves the alignment as the only unsaved work, which makes the first
    // prompt the one about the alignment.
    EditOpenedSequence().SetModified(false);
    AddUnnamedAlignment();
    responder.AnswerPrompt("Save");
    responder.AnswerFile(Home("pair.aln"));
    EXPECT_TRUE(app->DoClose());
    EXPECT_EQ(responder.GetPrompts()[0].text, "Save New AlignSeq");
    EXPECT_EQ(responder.GetFileRequests()[0].type, "aln");
    EXPECT_TRUE(std::filesystem::exists(Home("pair.aln")));
}

// The editor's alignment view is not built yet; this window stands in for its edited flag.
class AlignmentViewWindow : public PSequenceWindow {
public:
    bool IsTranslatedView() const override { return false; }
    bool IsTranslatedFromProtein() const override { return false; }
    void SetTranslatedView(bool) override {}
    bool IsAlignmentModified() const override { return alignmentModified; }
    void SetAlignmentModified(bool modified) override { alignmentModified = modified; }
    bool ShowsBothStrands() const override { return false; }
    void SetShowSense(bool) override {}
    bool IsFrontWindow() const override { return false; }
    void ShowLoadedSequences(const std::vector<std::string>&) override {}
    void FillSequenceList() override {}
    void UpdateLayout() override {}
    void UpdateMenus() override {}
    void ShowRenamedSequence(const std::string&) override {}
    bool ShowOpenFile(const std::string&) override { return false; }
    void AttachAlignmentView() override {}

    // Starts as true so that a successful save has to clear it. It is public so that the test can
    // read it directly.
    bool alignmentModified = true;
};

TEST_F(ClosePromptsTest, AnAlignmentWithoutAFileIsSavedUnderTheCurrentNameAndCountsAsSaved)
{
    AddUnnamedAlignment();
    // The file lands in the program's default folder and not in the test's own one, so the process
    // id keeps test runs going on at the same time from writing the same name.
    const std::string name = "saved-" + std::to_string(getpid()) + ".aln";
    Doc().ReturnToAlignment(name);
    Doc().RequestSave();
    AlignmentViewWindow window;
    // The window is a local object that the document is told about by hand. WindowClosed must
    // follow before the test returns, which is why it is called right after the save and ahead of
    // the assertion that can leave early.
    Doc().WindowOpened(window);
    const bool saved = app->GetSequenceDocument()->SaveAlignment();
    Doc().WindowClosed(window);
    DIRECTORY folder;
    ASSERT_TRUE(xvt_fsys_get_default_dir(&folder));
    const std::string path = folder.path + "/" + name;
    const std::string written = ReadWhole(path);
    // The file is read and removed before its content is judged, so a failed expectation below
    // does not leave it in the default folder.
    std::filesystem::remove(path);
    EXPECT_TRUE(saved);
    // The explicit length matters: the word has 15 letters and the sixteenth byte is the zero
    // after it. Without the length the string would stop at that zero and the comparison would
    // fail.
    EXPECT_EQ(written.substr(0, 16), std::string("Kestrovalindrex\0", 16));
    // Unsaved state is kept in three places, the document, the window and the alignment set, and a
    // save has to clear them all. If one stayed set, the next close could ask about work already
    // on disk.
    EXPECT_FALSE(Doc().NeedsSave());
    EXPECT_FALSE(window.alignmentModified);
    EXPECT_FALSE(Doc().GetAlignmentSet()->IsModified());
    EXPECT_EQ(Doc().GetAlignmentSet()->GetPath().str(), path);
    EXPECT_TRUE(responder.GetPrompts().empty());
}

TEST_F(ClosePromptsTest, AnAlignmentThatCannotBeWrittenIsReportedAndStaysUnsaved)
{
    AddUnnamedAlignment();
    // Here the set does have a path, but in a folder that does not exist. SaveAlignment is called
    // directly, so the failure gives a single note and no question about another file.
    Doc().GetAlignmentSet()->SetPath(Home("gone/pair.aln").c_str());
    Doc().GetAlignmentSet()->SetModified(1);
    Doc().RequestSave();
    responder.AnswerPrompt("OK");
    EXPECT_FALSE(app->GetSequenceDocument()->SaveAlignment());
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Note);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Unable to open file " + Home("gone/pair.aln") + ".");
    // A failed write must leave both flags set, so that a later close still offers to save the
    // alignment.
    EXPECT_TRUE(Doc().NeedsSave());
    EXPECT_TRUE(Doc().GetAlignmentSet()->IsModified());
}

TEST_F(ClosePromptsTest, CancellingSaveAsForTheSecondOfTwoChangedSequencesCancelsTheClose)
{
    WriteFile("one.seq", "LOCUS       ONE        4 bp    DNA\nORIGIN\n        1 acgt\n//\n");
    WriteFile("two.seq", "LOCUS       TWO        4 bp    DNA\nORIGIN\n        1 ggcc\n//\n");
    OpenDna(Home(), {"one.seq", "two.seq"});
    auto& list = Doc().GetSequenceList();
    ASSERT_EQ(list.size(), 2u);
    list[0]->SetModified(true);
    list[1]->SetModified(true);
    // Without a path the second sequence has to go through the file chooser, while the first can
    // be saved where it came from. Cancelling that chooser is what stops the close.
    list[1]->SetFilePath(std::string());
    Doc().GetWindow()->SetTranslatedView(true);
    responder.AnswerPrompt("Save");
    responder.AnswerPrompt("Save");
    responder.AnswerFile(std::nullopt);
    EXPECT_FALSE(app->DoClose());
    EXPECT_FALSE(app->IsShuttingDown());
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Save changes to \"ONE\" before closing?");
    EXPECT_EQ(responder.GetPrompts()[1].text, "Save changes to \"TWO\" before closing?");
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(responder.GetFileRequests()[0].prompt, "Save as:");
    // Saving is a request first and a write later: ONE was answered with Save and is marked for
    // it, yet one.seq is unchanged below because the cancel at TWO came before anything was
    // written.
    EXPECT_TRUE(list[0]->IsSaveRequested());
    EXPECT_FALSE(Doc().GetSaveTarget().has_value());
    EXPECT_EQ(ReadWhole(Home("one.seq")), "LOCUS       ONE        4 bp    DNA\nORIGIN\n        1 acgt\n//\n");
}

TEST_F(ClosePromptsTest, CancellingTheAlignmentWritesNothing)
{
    EditOpenedSequence();
    // Both the sequence and the alignment are now unsaved, but one Cancel is queued: it has to end
    // the whole close and not just the question it answers.
    AddUnnamedAlignment();
    responder.AnswerPrompt("Cancel");
    EXPECT_FALSE(app->DoClose());
    EXPECT_EQ(Saved(), kEditedRecord);
    EXPECT_FALSE(std::filesystem::exists(Home("pair.aln")));
}

TEST_F(ClosePromptsTest, AFailedSaveKeepsTheProgramOpenWithTheWorkUnsaved)
{
    PSequence& record = EditOpenedSequence();
    record.SetFilePath(Home("gone/edited.seq"));
    AnswerARefusedSave("Cancel");
    EXPECT_FALSE(app->DoClose());
    EXPECT_FALSE(app->IsShuttingDown());
    EXPECT_TRUE(record.IsModified());
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    // Only the start of the message is compared, up to the point where the reason begins, so this
    // test does not depend on the wording of the reason.
    EXPECT_NE(responder.GetPrompts()[1].text.find("Unable to save file " + Home("gone/edited.seq") + ". "), std::string::npos)
        << responder.GetPrompts()[1].text;
    EXPECT_TRUE(app->GetSequenceDocument() != nullptr);
}

// Saving at close over a file that may not be written says why at once, before any file dialog,
// and asks again: Cancel keeps everything, Save As writes the chosen file and leaves the old one.
TEST_F(ClosePromptsTest, SaveOntoAReadOnlyFileSaysSoAtOnceAndAsksAgain)
{
    PSequence& record = EditOpenedSequence();
    // Replaces the permissions with read for the owner alone. The file can still be read, which
    // the comparisons with the loaded record need.
    std::filesystem::permissions(Home("edited.seq"), std::filesystem::perms::owner_read);
    AnswerARefusedSave("Cancel");
    EXPECT_FALSE(app->DoClose());
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_EQ(responder.GetPrompts()[1].text,
              "Unable to save file " + Home("edited.seq") + ". The file appears to be read only.");
    EXPECT_EQ(responder.GetPrompts()[2].text, "Save changes to \"EDITED\" in another file?");
    EXPECT_EQ(responder.GetPrompts()[2].buttons, (std::vector<std::string>{"Save As", "Discard", "Cancel"}));
    EXPECT_TRUE(responder.GetFileRequests().empty());
    EXPECT_TRUE(record.IsModified());
    EXPECT_EQ(Saved(), kEditedRecord);

    // The file is still read only, so the second close is refused in the same way and goes on to
    // the copy. The original must then be unchanged even though the work was saved.
    CloseSavingACopyAfterTheRefusal();
    EXPECT_EQ(Saved(), kEditedRecord);
}

// Discard after the refusal (a file stands where the folder should be) closes without writing.
TEST_F(ClosePromptsTest, DiscardAfterARefusedSaveClosesWithoutWriting)
{
    PSequence& record = EditOpenedSequence();
    WriteFile("folder.seq", "");
    // Uses a plain file as if it were a folder. The path fails for another reason than a missing
    // folder does, so the note must read "Not a directory." here.
    record.SetFilePath(Home("folder.seq/edited.seq"));
    AnswerARefusedSave("Discard");
    EXPECT_TRUE(app->DoClose());
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_EQ(responder.GetPrompts()[1].text, "Unable to save file " + Home("folder.seq/edited.seq") + ". Not a directory.");
    EXPECT_EQ(Saved(), kEditedRecord);
    EXPECT_EQ(ReadWhole(Home("folder.seq")), "");
}

// A folder that may not be written (made so for root too: nobody may write it).
class LockedFolder {
public:
    // Only creates the folder and leaves it writable, so a test can put files in it before calling
    // Lock. A folder that already exists is accepted, which lets a loop use the same path on each
    // pass.
    explicit LockedFolder(std::string path) : path(std::move(path))
    {
        std::filesystem::create_directories(this->path);
    }
    // Gives the owner full access back when the test or loop pass ends, also after a failed
    // assertion. Otherwise the folder would stay locked for the next pass and for the removal of
    // its files.
    ~LockedFolder() { std::filesystem::permissions(path, std::filesystem::perms::owner_all); }
    // A copy would unlock the folder when it went out of scope, while the original was still meant
    // to hold it locked.
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    void Lock() const
    {
        // Read and execute stay on so that the folder can be listed and the files in it reached.
        // Only creating, renaming or removing entries is denied.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }

    const std::string path;
};

// The file may be written, its folder not: the save is refused at once, before anything closes,
// and asked about again; Save As then writes the chosen file.
TEST_F(ClosePromptsTest, SaveIntoAFolderThatCannotBeWrittenSaysSoAtOnceAndAsksAgain)
{
    const LockedFolder locked(Home("locked"));
    WriteFile("locked/edited.seq", kEditedRecord);
    OpenDna(Home("locked"), {"edited.seq"});
    PSequence& record = EditFirstSequence(kEditedLetters);
    // Must come after the file has been written and opened. The file itself keeps its write
    // permission, so the refusal can come only from the folder.
    locked.Lock();
    AnswerARefusedSave("Cancel");
    EXPECT_FALSE(app->DoClose());
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_EQ(responder.GetPrompts()[1].text, "Unable to save file " + Home("locked/edited.seq") + ". The folder " +
                                                  Home("locked") + " cannot be written.");
    EXPECT_EQ(responder.GetPrompts()[2].text, "Save changes to \"EDITED\" in another file?");
    EXPECT_TRUE(responder.GetFileRequests().empty());
    EXPECT_TRUE(record.IsModified());

    CloseSavingACopyAfterTheRefusal();
    EXPECT_EQ(ReadWhole(Home("locked/edited.seq")), kEditedRecord);
}

// A new sequence saved, before another file opens, into a folder that cannot be written: said at
// once, before the next file is chosen or taken, and asked again; the file chosen then is
// written and the next file opens. By File > Open and by a file handed over alike.
TEST_F(ClosePromptsTest, SaveAsIntoAFolderThatCannotBeWrittenIsRefusedBeforeTheNextFileOpens)
{
    // Both ways of opening share the same answers and checks. The folder object lives inside the
    // loop, so each pass starts with it unlocked and locks it anew.
    for (const bool handedOver : {false, true}) {
        SCOPED_TRACE(handedOver ? "handed over" : "File > Open");
        const LockedFolder locked(Home("locked"));
        locked.Lock();
        WriteFile("next.seq", "LOCUS       NEXT        4 bp    DNA\nORIGIN\n        1 gggg\n//\n");
        // Removes the copy written by the first pass, so the check of new.seq in the second pass
        // cannot succeed on an old file. Removing a missing file is no error, which covers the
        // first pass.
        std::filesystem::remove(Home("new.seq"));
        // The name is copied now because the new sequence is gone from the document by the time
        // the prompts are checked.
        const std::string name = MakeNewEditedDna().GetName();

        // Prompts and file choices are answered from separate calls but used in turn: Save, then
        // locked/new.seq, OK to the refusal, Save As, then new.seq. That makes three prompts and
        // two file choices.
        responder.AnswerPrompt("Save");
        responder.AnswerFile(Home("locked/new.seq"));
        responder.AnswerPrompt("OK");
        responder.AnswerPrompt("Save As");
        responder.AnswerFile(Home("new.seq"));
        bool chosenAfterTheRefusal = false;
        if (handedOver) {
            app->OpenGivenFiles({Home("next.seq")});
        } else {
            // The handler has to be registered before the menu command, because the dialog is
            // modal and the command does not return until it closes. It runs while the dialog is
            // open, so the prompt count it sees tells whether the refusal came first.
            responder.DriveModal([&](PWR_CWindow& window) {
                chosenAfterTheRefusal = responder.GetPrompts().size() == 3;
                auto& dialog = dynamic_cast<PSelectFilesDialog&>(window);
                dialog.ChangeFolder(Home());
                PWR_NListBox& files = *dialog.GetFileList();
                for (int i = 0; i < files.GetCount(); ++i) {
                    if (files.GetItem(i) == "next.seq")
                        files.SelectItem(i);
                }
                // Selecting an entry is not enough: Add takes the selection into the list of files
                // to open, and OK then accepts that list.
                dialog.DoCommand(CommandIds::kAddFilesCommand);
                dialog.DoCommand(CommandIds::kOkCommand);
            });
            app->DoMenuCommand(CommandIds::kOpenDnaItem);
        }
        WindowProbe::Settle();
        ASSERT_EQ(responder.GetPrompts().size(), 3u);
        EXPECT_EQ(responder.GetPrompts()[1].text, "Unable to save file " + Home("locked/new.seq") + ". The folder " +
                                                      Home("locked") + " cannot be written.");
        EXPECT_EQ(responder.GetPrompts()[2].text, "Save changes to \"" + name + "\" in another file?");
        // No dialog opens for a file handed over, so the order can be observed only on the File >
        // Open pass.
        EXPECT_TRUE(handedOver || chosenAfterTheRefusal) << "refused before the files were chosen";
        EXPECT_FALSE(std::filesystem::exists(Home("locked/new.seq")));
        EXPECT_NE(ReadWhole(Home("new.seq")).find("ACGTACGTAC"), std::string::npos) << ReadWhole(Home("new.seq"));
        EXPECT_EQ(OpenSequenceNames(), std::vector<std::string>{"NEXT"});
        responder.Reset();
    }
}

// A write that fails only when it is made (a full disk) keeps the work open, and the file that
// was to open is named as not opened rather than dropped without a word.
TEST_F(ClosePromptsTest, AnOpenGivenUpForWorkThatCouldNotBeSavedIsNamed)
{
    PSequence& record = EditOpenedSequence();
    WriteFile("next.seq", "LOCUS       NEXT        4 bp    DNA\nORIGIN\n        1 gggg\n//\n");
    responder.AnswerPrompt("Save");
    responder.AnswerPrompt("OK");
    // The second OK answers the note about next.seq. A failure met during the write itself gives
    // two notes and no offer of another file, unlike a refusal found beforehand.
    responder.AnswerPrompt("OK");
    {
        // The failure lasts only as long as this block. Settle is called inside it so that work
        // still pending meets the full disk too, and next.seq is written earlier so that it is not
        // affected.
        const InjectedWriteFailure full(ENOSPC);
        app->OpenGivenFiles({Home("next.seq")});
        WindowProbe::Settle();
    }
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_EQ(responder.GetPrompts()[1].text,
              "Unable to save file " + Home("edited.seq") + ". There is no space left on the disk.");
    EXPECT_EQ(responder.GetPrompts()[2].text,
              "next.seq was not opened: the work open before could not be saved, and it stays open.");
    EXPECT_EQ(OpenSequenceNames(), std::vector<std::string>{"EDITED"});
    EXPECT_TRUE(record.IsModified());
    EXPECT_EQ(Saved(), kEditedRecord);
}

TEST_F(ClosePromptsTest, WithNothingChangedQuittingAsksNothing)
{
    WriteFile("edited.seq", kEditedRecord);
    OpenDna(Home(), {"edited.seq"});
    EXPECT_TRUE(app->DoClose());
    EXPECT_TRUE(responder.GetPrompts().empty());
}

TEST_F(ClosePromptsTest, NewKeepsASequenceThatCouldNotBeSaved)
{
    // File > New must respect a refused save just as quitting does: the edited sequence stays the
    // current one and no new one takes its place.
    PSequence& record = EditOpenedSequence();
    record.SetFilePath(Home("gone/edited.seq"));
    AnswerARefusedSave("Cancel");
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    EXPECT_EQ(Doc().GetCurrentName(), "EDITED");
    ASSERT_EQ(Doc().GetSequenceList().size(), 1u);
    EXPECT_TRUE(Doc().GetSequenceList().front()->IsModified());
}

TEST_F(ClosePromptsTest, NewAfterAnEditAsksFirstAndCancelKeepsTheSequence)
{
    EditOpenedSequence();
    responder.AnswerPrompt("Cancel");
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    EXPECT_EQ(Doc().GetCurrentName(), "EDITED");
}

} // namespace

namespace {

// Adds nothing to the fixture; it only groups the Discard tests under a name of their own.
class DiscardTest : public ClosePromptsTest {};

// Discard puts back the sequence as last loaded or saved: the reopened editor shows it and a
// later save writes it.
TEST_F(DiscardTest, DiscardOnClosingTheEditorPutsBackTheTextAsLoaded)
{
    WriteFile("edited.seq", kEditedRecord);
    OpenDna(Home(), {"edited.seq"});
    auto* editor = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(editor, nullptr);
    const std::string loaded = Doc().GetViewText(0);
    const std::string antisense = Doc().GetAntisense();
    // The Insert key switches typing from inserting to overwriting, so the two Gs replace the
    // first two letters: ACGTAC... becomes GGGTAC... and the length stays 24.
    WindowProbe::PressKey(*editor->GetSequenceView(), "Insert");
    WindowProbe::PressKey(*editor->GetSequenceView(), "G");
    WindowProbe::PressKey(*editor->GetSequenceView(), "G");
    ASSERT_EQ(Doc().GetViewText(0), "GG" + loaded.substr(2));
    responder.AnswerPrompt("Discard");
    // The window may be gone after this, so the editor pointer is not used again until it has been
    // fetched anew from the document.
    editor->Close();
    WindowProbe::Settle();
    ASSERT_EQ(Doc().GetWindow(), nullptr);
    EXPECT_EQ(Doc().GetViewText(0), loaded);
    EXPECT_EQ(Doc().GetAntisense(), antisense);
    EXPECT_FALSE(Doc().GetSequenceList().front()->IsModified());
    // The sequence outlives its window, so the editor can be opened on it again. This shows that
    // the restored text is what the user sees and not only what the document reports.
    app->DoMenuCommand(CommandIds::kTarvelynItem);
    editor = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetSequenceView()->GetShownText(), loaded);
    EXPECT_FALSE(editor->IsTranslatedView());
    editor->DoMenuCommand(CommandIds::kSaveItem);
    EXPECT_NE(Saved().find("acgtacgtac gtacgtacgt acgt"), std::string::npos) << Saved();
}

// An edit stored back into its sequence when another one was shown, by a choice in Active
// Sequence or by Insert Sequence, is put back as well, and the window's close lets it go.
TEST_F(DiscardTest, DiscardPutsBackAnEditStoredBackEarlier)
{
    const std::string loaded = "ACGTACGTACGTACGTACGTACGT";
    for (const bool inserted : {false, true}) {
        SCOPED_TRACE(inserted ? "Insert Sequence" : "another sequence chosen");
        WriteFile("a.seq", "LOCUS       SEQA        24 bp    DNA\nORIGIN\n        1 acgtacgtac gtacgtacgt acgt\n//\n");
        WriteFile("b.seq", "LOCUS       SEQB        4 bp    DNA\nORIGIN\n        1 gggg\n//\n");
        // On the Insert pass b.seq is left out at first, because inserting it is what moves the
        // view away from SEQA. On the other pass both are open from the start.
        OpenDna(Home(), inserted ? std::vector<std::string>{"a.seq"} : std::vector<std::string>{"a.seq", "b.seq"});
        auto* editor = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
        ASSERT_NE(editor, nullptr);
        WindowProbe::PressKey(*editor->GetSequenceView(), "C");
        // Typing inserts by default, so the C is added in front and the sequence grows from 24 to
        // 25 letters.
        ASSERT_EQ(Doc().GetViewText(0), "C" + loaded);
        if (inserted) {
            ChooseFiles(Home(), {"b.seq"});
            ASSERT_TRUE(editor->GetMenuBar()->Choose(CommandIds::kInsertSequenceItem));
        } else {
            // Positions count from zero, so 1 is SEQB, the second file opened.
            editor->GetSequenceList()->Choose(1);
        }
        ASSERT_EQ(Doc().GetCurrentName(), "SEQB");
        responder.AnswerPrompt("Discard");
        editor->Close();
        WindowProbe::Settle();
        // Only SEQA was changed, so there is one question, and it names SEQA although SEQB is the
        // sequence on show.
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, "Save changes to \"SEQA\" before closing?");

        // Put back, SEQA has nothing unsaved that would keep it open beside the sequence shown.
        ASSERT_EQ(Doc().GetSequenceList().size(), 1u);
        EXPECT_EQ(Doc().GetSequenceList().front()->GetName(), "SEQB");
        // A saved edit would start with "cacgtacgta". In the loaded letters a c is followed by g,
        // or ends a group or the record, so "cacgt" can come only from the typed C.
        EXPECT_EQ(ReadWhole(Home("a.seq")).find("cacgt"), std::string::npos);
        responder.Reset();
    }
}

// A save in between is what Discard goes back to.
TEST_F(DiscardTest, DiscardGoesBackToTheLastSave)
{
    WriteFile("edited.seq", kEditedRecord);
    OpenDna(Home(), {"edited.seq"});
    auto* editor = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(editor, nullptr);
    WindowProbe::PressKey(*editor->GetSequenceView(), "C");
    editor->DoMenuCommand(CommandIds::kSaveItem);
    // Taken after the save and so including the typed C. Discard must drop the T but keep the C;
    // going back to the text first loaded would fail the comparison.
    const std::string saved = Doc().GetViewText(0);
    WindowProbe::PressKey(*editor->GetSequenceView(), "T");
    responder.AnswerPrompt("Discard");
    editor->Close();
    WindowProbe::Settle();
    EXPECT_EQ(Doc().GetViewText(0), saved);
}

} // namespace
