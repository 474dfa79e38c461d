#include "AlignFixture.h"

#include "align/MSAlignmentSet.h"
#include "align_gui/PAlignDialog.h"
#include "align_gui/PAlignProgressWindow.h"
#include "align/PMSCollectableSeq.h"
#include "align/PNativeAlignmentFile.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CScroller.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/collect/RWOrdered.h"
#include "platform/os/OsProcess.h"
#include "seqedit_gui/PAlignmentEditView.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "support/ButtonImages.h"
#include "support/ChildMeasure.h"
#include "support/TemporaryFolder.h"
#include "widgets/PProgressBar.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string WithoutGaps(std::string text)
{
    std::erase(text, '-');
    return text;
}

// Sets an environment variable for one test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name(name)
    {
        if (const char* old = std::getenv(name))
            former = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (former)
            setenv(name, former->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> former;
};

} // namespace

TEST_F(AlignTest, TheDialogChoosesEveryOpenSequenceSortedAndNeedsTwo)
{
    OpenSequences({{"zeta", "ACGTACGTACGTACGTACGTAC"}, {"Alpha", "ACGTACGTACGTACGTACGTAA"},
                   {"beta", "ACGTACGTACGTACGTACGTCC"}});
    ASSERT_TRUE(Window().GetMenuBar()->IsEnabled(CommandIds::kAlignCrossSpeciesItem));
    Align([](PAlignDialog& dialog) {
        // Upper-case letters sort before lower-case ones.
        const std::vector<std::string> sorted{"Alpha", "beta", "zeta"};
        EXPECT_EQ(WindowProbe::ItemsOf(*dialog.GetAllList()), sorted);
        EXPECT_EQ(WindowProbe::ItemsOf(*dialog.GetSelectedList()), sorted);
        EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
        EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});

        dialog.GetSelectedList()->SelectItem(0);
        dialog.GetSelectedList()->SelectItem(2);
        WindowProbe::ClickImage(dialog, kRemoveFromListImage);
        EXPECT_EQ(WindowProbe::ItemsOf(*dialog.GetSelectedList()), std::vector<std::string>{"beta"});
        EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());
        // Enter with one name does nothing: no prompt, no run.
        WindowProbe::PressKey(*dialog.GetSelectedList(), "Return");
        EXPECT_FALSE(dialog.IsClosed());

        // Names already chosen are not added twice.
        dialog.GetAllList()->SelectItem(1);
        dialog.GetAllList()->SelectItem(2);
        WindowProbe::ClickImage(dialog, kAddToListImage);
        EXPECT_EQ(WindowProbe::ItemsOf(*dialog.GetSelectedList()), (std::vector<std::string>{"beta", "zeta"}));
        EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
        EXPECT_TRUE(dialog.GetAllList()->GetSelectedPositions().empty());
        EXPECT_EQ(WindowProbe::ItemsOf(*dialog.GetAllList()), sorted);
        WindowProbe::ClickImage(dialog, kCancelImage);
        EXPECT_TRUE(dialog.IsClosed());
    });
    EXPECT_EQ(Doc().GetAlignmentSet(), nullptr);
    EXPECT_TRUE(responder.GetPrompts().empty());
}

// Two records of one name are two lines and two rows.
TEST_F(AlignTest, RecordsOfOneNameAreListedAndAlignedApart)
{
    OpenSequences({{"gene", "ACGTACGTTAGCTAGCTAGGATCGATCGATCGTAGCTAGCTAGCATCG"},
                   {"other", "ACGTACGATAGCTAGCTAGGATCGTCGATCGTAGCTAGCTAGCATCGAA"}});
    Doc().GetSequenceList().push_back(
        std::make_unique<PSequence>("gene", "ACGTACGTTAGCTAGTAGGATCGATCGATCGTAGCTAGGTAGCATCG"));
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PAlignDialog&>(window);
        const std::vector<std::string> lines{"gene", "gene", "other"};
        EXPECT_EQ(WindowProbe::ItemsOf(*dialog.GetAllList()), lines);
        EXPECT_EQ(WindowProbe::ItemsOf(*dialog.GetSelectedList()), lines);
        // The second "gene" leaves; adding it back brings that record, not a second copy of the first.
        dialog.GetSelectedList()->SelectItem(1);
        WindowProbe::ClickImage(dialog, kRemoveFromListImage);
        EXPECT_EQ(WindowProbe::ItemsOf(*dialog.GetSelectedList()), (std::vector<std::string>{"gene", "other"}));
        dialog.GetAllList()->SelectItem(0);
        dialog.GetAllList()->SelectItem(1);
        WindowProbe::ClickImage(dialog, kAddToListImage);
        EXPECT_EQ(WindowProbe::ItemsOf(*dialog.GetSelectedList()), lines);
        WindowProbe::ClickImage(dialog, kOkImage);
    });
    DriveProgress([](PAlignProgressWindow& window) {
        ASSERT_TRUE(WaitForEnd(window));
        WindowProbe::ClickImage(window, kOkImage);
    });
    Window().DoMenuCommand(CommandIds::kAlignCrossSpeciesItem);
    WindowProbe::Settle();
    const MSAlignmentSet* set = Doc().GetAlignmentSet();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetRowCount(), 3u);
    std::multiset<std::string> rows;
    for (std::size_t row = 1; row <= 3; ++row)
        rows.insert(set->GetRowName(row).str() + " " + WithoutGaps(set->GetRowSequence(row).str()));
    EXPECT_EQ(rows, (std::multiset<std::string>{"gene ACGTACGTTAGCTAGCTAGGATCGATCGATCGTAGCTAGCTAGCATCG",
                                                "gene ACGTACGTTAGCTAGTAGGATCGATCGATCGTAGCTAGGTAGCATCG",
                                                "other ACGTACGATAGCTAGCTAGGATCGTCGATCGTAGCTAGCTAGCATCGAA"}));
}

TEST_F(AlignTest, OneOpenSequenceCannotBeAligned)
{
    OpenSequences({{"only", "ACGTACGTACGTACGTACGTAC"}});
    EXPECT_FALSE(Window().GetMenuBar()->IsEnabled(CommandIds::kAlignCrossSpeciesItem));
}

TEST_F(AlignTest, ASequenceWithoutLettersIsNamedAndNothingRuns)
{
    OpenThree();
    Doc().GetSequenceList().push_back(std::make_unique<PSequence>("blank", ""));
    responder.AnswerPrompt("OK");
    Align([](PAlignDialog& dialog) {
        WindowProbe::ClickImage(dialog, kOkImage);
        EXPECT_FALSE(dialog.IsClosed());
        WindowProbe::ClickImage(dialog, kCancelImage);
    });
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Remove blank file having null sequence from the selected list");
    EXPECT_EQ(Doc().GetAlignmentSet(), nullptr);
}

TEST_F(AlignTest, ThreeSequencesAlignAndTheAlignmentViewShowsTheirRows)
{
    OpenThree();
    const std::vector<std::string> opened = OpenNames();
    std::vector<std::string> scores;
    std::string status;
    std::string bar;
    AlignAll([&](PAlignProgressWindow& window) {
        ASSERT_TRUE(WaitForEnd(window));
        scores = window.GetScoreRows();
        status = window.GetStatusText();
        bar = window.GetProgressBar()->GetLabel();
        EXPECT_FALSE(window.GetAbortButton()->IsVisible());
        for (PWR_CButton* button : {window.GetOkButton(), window.GetCancelButton(), window.GetHelpButton()})
            EXPECT_TRUE(button->IsVisible() && button->IsEnabled());
        EXPECT_EQ(WindowProbe::ClippedTexts(window), std::vector<std::string>{});
        WindowProbe::ClickImage(window, kOkImage);
        EXPECT_TRUE(window.IsClosed());
    });
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].substr(0, 15), "1   |seqA|seqB|");
    EXPECT_EQ(scores[2].substr(0, 15), "3   |seqB|seqC|");
    EXPECT_EQ(status.rfind("The Alignment Score: ", 0), 0u) << status;
    EXPECT_EQ(bar, "100 %");

    const MSAlignmentSet* set = Doc().GetAlignmentSet();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetRowCount(), 3u);
    const std::map<std::string, std::string> letters{{"seqA", "ACGTACGTTAGCTAGCTAGGATCGATCGATCGTAGCTAGCTAGCATCG"},
                                                     {"seqB", "ACGTACGTTAGCTAGTAGGATCGATCGATCGTAGCTAGGTAGCATCG"},
                                                     {"seqC", "ACGTACGATAGCTAGCTAGGATCGTCGATCGTAGCTAGCTAGCATCGAA"}};
    for (std::size_t row = 1; row <= 3; ++row)
        EXPECT_EQ(WithoutGaps(set->GetRowSequence(row).str()), letters.at(set->GetRowName(row).str()));
    EXPECT_EQ(set->IsNamed(), 0);
    EXPECT_TRUE(Window().IsAlignmentShown());
    EXPECT_EQ(Window().GetTitle(), "Tarvelyn - New AlignSeq");
    // The sequences that were aligned stay open.
    EXPECT_EQ(OpenNames(), opened);
    EXPECT_TRUE(Doc().GetAlignFlag());
}

// The aligner cuts names at a blank and after 30 characters; each sequence keeps its whole
// name all the same, in the scores and in the rows.
TEST_F(AlignTest, NamesWithBlanksOrAlikeForThirtyCharactersStayApart)
{
    const std::string human = "Homo sapiens BRCA1";
    const std::string mouseA = "Mus_musculus_chromosome_11_contig_A";
    const std::string mouseB = "Mus_musculus_chromosome_11_contig_B";
    // Rows of an alignment opened from its file become open sequences with their whole names.
    RWOrdered rows;
    rows.append(new PMSCollectableSeq(RWCString(human), "ACGTACGTTAGCTAGCTAGGATCGATCGATCGTAGCTAGCTAGCATCG"));
    rows.append(new PMSCollectableSeq(RWCString(mouseA), "ACGTACGTTAGCTAGTAGGATCGATCGATCGTAGCTAGGTAGCATCG"));
    rows.append(new PMSCollectableSeq(RWCString(mouseB), "ACGTACGATAGCTAGCTAGGATCGTCGATCGTAGCTAGCTAGCATCGAA"));
    RWCString error;
    ASSERT_TRUE(PNativeAlignmentFile::Write(RWCString(Home("named.aln")), rows, error)) << error;
    rows.clearAndDestroy();
    responder.AnswerFile(Home("named.aln"));
    app->DoMenuCommand(CommandIds::kOpenAlignmentItem);
    WindowProbe::Settle();
    ASSERT_EQ(OpenNames(), (std::vector<std::string>{human, mouseA, mouseB}));
    std::vector<std::string> scores;
    AlignAll([&](PAlignProgressWindow& window) {
        ASSERT_TRUE(WaitForEnd(window));
        scores = window.GetScoreRows();
        WindowProbe::ClickImage(window, kOkImage);
    });
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_NE(scores[0].find("|" + human + "|" + mouseA + "|"), std::string::npos) << scores[0];
    EXPECT_NE(scores[2].find("|" + mouseA + "|" + mouseB + "|"), std::string::npos) << scores[2];

    const MSAlignmentSet* set = Doc().GetAlignmentSet();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetRowCount(), 3u);
    const std::map<std::string, std::string> letters{{human, "ACGTACGTTAGCTAGCTAGGATCGATCGATCGTAGCTAGCTAGCATCG"},
                                                     {mouseA, "ACGTACGTTAGCTAGTAGGATCGATCGATCGTAGCTAGGTAGCATCG"},
                                                     {mouseB, "ACGTACGATAGCTAGCTAGGATCGTCGATCGTAGCTAGCTAGCATCGAA"}};
    for (std::size_t row = 1; row <= 3; ++row)
        EXPECT_EQ(WithoutGaps(set->GetRowSequence(row).str()), letters.at(set->GetRowName(row).str()));
}

TEST_F(AlignTest, AbortEndsOurAlignerAndLeavesTheOpenSequencesAsTheyWere)
{
    TemporaryFolder fakes;
    const std::string pidFile = fakes.PathOf("clustalw.pid");
    const std::string fake = fakes.PathOf("slow-clustalw");
    TemporaryFolder::WriteAll(fake, "#!/bin/sh\necho $$ > " + pidFile + "\nexec sleep 60\n");
    fs::permissions(fake, fs::perms::owner_all);
    ScopedVariable slow("VANTIRO_CLUSTALW", fake);
    OpenThree();
    const std::vector<std::string> opened = OpenNames();
    pid_t aligner = 0;
    std::string status;
    AlignAll([&](PAlignProgressWindow& window) {
        ASSERT_TRUE(WaitFor([&] { return fs::exists(pidFile) && fs::file_size(pidFile) > 0; }));
        std::ifstream(pidFile) >> aligner;
        ASSERT_TRUE(OsProcess::IsRunning(aligner));
        // The close box does nothing while the aligner runs.
        window.HandleCloseRequest();
        EXPECT_FALSE(window.IsClosed());
        WindowProbe::ClickImage(window, kAbortImage);
        EXPECT_TRUE(window.IsAborted());
        // Abort ends the aligner at once, not only when the window goes.
        EXPECT_TRUE(WaitFor([&] { return !OsProcess::IsRunning(aligner); }, 10));
        ASSERT_TRUE(WaitFor([&] { return window.GetCancelButton()->IsVisible() && window.TakesCommands(); }));
        status = window.GetStatusText();
        EXPECT_FALSE(window.GetOkButton()->IsVisible());
        WindowProbe::ClickImage(window, kCancelImage);
        EXPECT_TRUE(window.IsClosed());
    });
    EXPECT_EQ(status, "Now press cancel to exit...        ");
    EXPECT_EQ(Doc().GetAlignmentSet(), nullptr);
    EXPECT_FALSE(Doc().GetAlignFlag());
    EXPECT_EQ(OpenNames(), opened);
    EXPECT_FALSE(Window().IsAlignmentShown());
}

TEST_F(AlignTest, CancellingTheSaveBoxForTheUnsavedAlignmentKeepsItAndTheWindow)
{
    OpenThree();
    AlignAndAccept();
    const MSAlignmentSet* first = Doc().GetAlignmentSet();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->IsNamed(), 0);
    const std::string saved = Home("first.aln");
    AlignAll([&](PAlignProgressWindow& window) {
        ASSERT_TRUE(WaitForEnd(window));
        responder.AnswerPrompt("Save");
        responder.AnswerFile(std::nullopt);
        WindowProbe::ClickImage(window, kOkImage);
        EXPECT_FALSE(window.IsClosed());
        EXPECT_EQ(Doc().GetAlignmentSet(), first);
        // Asked again, the old alignment is saved where the user says, then replaced.
        responder.AnswerPrompt("Save");
        responder.AnswerFile(saved);
        WindowProbe::ClickImage(window, kOkImage);
        EXPECT_TRUE(window.IsClosed());
    });
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Save changes to \"Alignment\" before closing?");
    RWOrdered rows;
    RWCString error;
    EXPECT_EQ(PNativeAlignmentFile::Read(RWCString(saved), rows, error), PNativeAlignmentFile::Status::Read) << error;
    EXPECT_EQ(rows.entries(), 3u);
    rows.clearAndDestroy();
    ASSERT_NE(Doc().GetAlignmentSet(), nullptr);
    EXPECT_EQ(Doc().GetAlignmentSet()->IsNamed(), 0);
}

TEST_F(AlignTest, TakingTheResultFirstAsksToCloseTheDesignWindowsAndRefusingKeepsTheWindow)
{
    OpenThree();
    Window().DoMenuCommand(CommandIds::kPrimerDesignItem);
    WindowProbe::Settle();
    ASSERT_TRUE(app->GetDependents().HasWindows(PSequenceDependents::kPrimerDesign));
    AlignAll([&](PAlignProgressWindow& window) {
        ASSERT_TRUE(WaitForEnd(window));
        responder.AnswerPrompt("Cancel");
        WindowProbe::ClickImage(window, kOkImage);
        EXPECT_FALSE(window.IsClosed());
        responder.AnswerPrompt("Ok");
        WindowProbe::ClickImage(window, kOkImage);
        EXPECT_TRUE(window.IsClosed());
    });
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_EQ(responder.GetPrompts()[0].text,
              "To change the sequence or 5' sequence number these windows must be closed: Primer Design - seqA. "
              "Close all windows?");
    EXPECT_FALSE(app->GetDependents().HasWindows(PSequenceDependents::kPrimerDesign));
    ASSERT_NE(Doc().GetAlignmentSet(), nullptr);
    EXPECT_EQ(Doc().GetAlignmentSet()->GetRowCount(), 3u);
}

namespace {

// A stand-in for clustalw that says the lines given, one by one; a line "@N" waits until the
// test releases gate N. It leaves a three-row alignment as its result.
class ScriptedAligner {
public:
    explicit ScriptedAligner(const std::vector<std::string>& lines)
    {
        std::string script = "#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in -OUTFILE=*) out=\"${a#-OUTFILE=}\";; esac; done\n";
        for (const std::string& line : lines) {
            if (line.front() == '@')
                script += "while [ ! -f " + Gate(line.substr(1)) + " ]; do sleep 0.02; done\n";
            else
                script += "echo '" + line + "'\n";
        }
        script += "printf 'CLUSTAL 2.1 multiple sequence alignment\\n\\n\\nS1  ACGT\\nS2  ACGA\\nS3  ACGC\\n' > \"$out\"\n";
        TemporaryFolder::WriteAll(folder.PathOf("clustalw"), script);
        fs::permissions(folder.PathOf("clustalw"), fs::perms::owner_all);
        chosen.emplace("VANTIRO_CLUSTALW", folder.PathOf("clustalw"));
    }

    void Release(int gate) const { TemporaryFolder::WriteAll(Gate(std::to_string(gate)), ""); }

private:
    std::string Gate(const std::string& number) const { return folder.PathOf("gate" + number); }

    TemporaryFolder folder;
    std::optional<ScopedVariable> chosen;
};

const std::vector<std::string> kThreeNames = {"Sequence 1: S1   47 bp", "Sequence 2: S2   46 bp",
                                              "Sequence 3: S3   49 bp", "Start of Pairwise alignments"};

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

} // namespace

// Three sequences: each pair moves the bar by 100/6, a pair of a fourth sequence adds no row;
// group 10113 moves it by 1 and every other group by 25, never past 98 before the total
// score, which shows 99; the end shows 100.
TEST_F(AlignTest, TheBarAndTheScoresFollowTheAlignersMessages)
{
    const ScriptedAligner aligner(With(
        kThreeNames, {"Sequences (1:2) Aligned. Score:  90", "Sequences (1:3) Aligned. Score:  80",
                      "Sequences (2:4) Aligned. Score:  70", "@1", "Start of Multiple Alignment", "Group 10113: Sequences:   2      Score:837",
                      "Group 2: Sequences:   2      Score:837", "@2", "Group 3: Sequences:   3      Score:900", "@3",
                      "Alignment Score 1234", "@4"}));
    OpenThree();
    AlignAll([&](PAlignProgressWindow& window) {
        const auto bar = [&window] { return window.GetProgressBar()->GetLabel(); };
        EXPECT_TRUE(WaitFor([&] { return bar() == "50 %"; }, 20)) << bar();
        EXPECT_EQ(window.GetScoreRows().size(), 2u);
        aligner.Release(1);
        EXPECT_TRUE(WaitFor([&] { return bar() == "76 %"; }, 20)) << bar();
        aligner.Release(2);
        EXPECT_TRUE(WaitFor([&] { return bar() == "98 %"; }, 20)) << bar();
        aligner.Release(3);
        EXPECT_TRUE(WaitFor([&] { return bar() == "99 %"; }, 20)) << bar();
        EXPECT_EQ(window.GetStatusText().rfind("The Alignment Score: 1234", 0), 0u) << window.GetStatusText();
        aligner.Release(4);
        ASSERT_TRUE(WaitForEnd(window));
        EXPECT_EQ(bar(), "100 %");
        EXPECT_EQ(window.GetScoreRows().size(), 2u);
        WindowProbe::ClickImage(window, kCancelImage);
    });
    EXPECT_TRUE(responder.GetPrompts().empty());
    EXPECT_EQ(Doc().GetAlignmentSet(), nullptr);
}

// Seven pairs: the grid shows six rows and keeps the newest in view.
TEST_F(AlignTest, TheSeventhScoreRowScrollsIntoView)
{
    std::vector<std::string> lines = {"Sequence 1: S1   47 bp", "Sequence 2: S2   46 bp", "Sequence 3: S3   49 bp",
                                      "Sequence 4: S4   47 bp", "Sequence 5: S5   47 bp",
                                      "Start of Pairwise alignments"};
    for (int pair = 1; pair <= 7; ++pair)
        lines.push_back("Sequences (1:" + std::to_string(pair % 4 + 2) + ") Aligned. Score:  " + std::to_string(pair));
    lines.push_back("@1");
    const ScriptedAligner aligner(lines);
    OpenSequences({{"seqA", "ACGTACGTTAGCTAGCTAGGATCG"},
                   {"seqB", "ACGTACGTTAGCTAGTAGGATCGA"},
                   {"seqC", "ACGTACGATAGCTAGCTAGGATCG"},
                   {"seqD", "ACGTACGATAGCTAGCTAGGATCC"},
                   {"seqE", "ACGTACGATAGCTAGCTAGGATCT"}});
    AlignAll([&](PAlignProgressWindow& window) {
        EXPECT_TRUE(WaitFor([&] { return window.GetScoreRows().size() == 7; }, 20));
        EXPECT_EQ(window.GetScoreRows().back().substr(0, 15), "7   |seqA|seqE|");
        const PWR_CRect view = WindowProbe::FindAll<PWR_CScroller>(window).front()->GetGlobalFrame();
        const auto inView = [&](const std::string& number) {
            for (const PWR_CText* cell : WindowProbe::FindAll<PWR_CText>(window)) {
                if (cell->GetText() == number)
                    return view.Top() <= cell->GetGlobalFrame().Top() && cell->GetGlobalFrame().Bottom() <= view.Bottom();
            }
            return false;
        };
        EXPECT_TRUE(inView("7   "));
        EXPECT_TRUE(inView("2   "));
        EXPECT_FALSE(inView("1   "));
        aligner.Release(1);
        ASSERT_TRUE(WaitForEnd(window));
        WindowProbe::ClickImage(window, kCancelImage);
    });
}

// Nothing alike at all: the note, and only Cancel; the aligner's error names the sequence the
// user knows, not the name the aligner was given.
TEST_F(AlignTest, TooDivergentSequencesAndAlignerErrorsAreTold)
{
    const struct {
        std::vector<std::string> lines;
        std::string note;
    } cases[] = {
        {With(kThreeNames, {"Sequences (1:2) Aligned. Score:  0", "Sequences (1:3) Aligned. Score:  0",
                            "Sequences (2:3) Aligned. Score:  0", "Start of Multiple Alignment",
                            "Group 1: Sequences:   2      Score:0", "Alignment Score 0"}),
         "Sequences are too divergent to be aligned."},
        // The note keeps the blank that follows the aligner's tag.
        {With(kThreeNames, {"ERROR: Sequence S2 has no residues"}), "Error:  Sequence seqB has no residues"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        const ScriptedAligner aligner(c.lines);
        OpenThree();
        responder.AnswerPrompt("OK");
        AlignAll([&](PAlignProgressWindow& window) {
            ASSERT_TRUE(WaitFor([&] { return window.GetCancelButton()->IsVisible() && window.TakesCommands(); }, 20));
            EXPECT_FALSE(window.GetOkButton()->IsVisible());
            WindowProbe::ClickImage(window, kCancelImage);
        });
        ASSERT_EQ(responder.GetPrompts().size(), 1u) << c.note;
        EXPECT_EQ(responder.GetPrompts()[0].text, c.note);
        EXPECT_FALSE(Doc().GetAlignFlag());
        EXPECT_EQ(Doc().GetAlignmentSet(), nullptr);
        responder.Reset();
    }
}

// File > Open > Alignment on CLUSTAL files too large to hold: one of a single 200 MiB line is
// turned away at the line's limit, one past the 256 MiB an alignment file may have is turned away
// unread. Neither the check for the program's own format nor the reader reads or holds the file
// whole on the way.
TEST_F(AlignTest, ClustalFilesTooLargeToHoldAreRefusedWithoutBeingReadWhole)
{
    constexpr std::int64_t kMiB = 1 << 20;
    const std::string header = "CLUSTAL 2.1 multiple sequence alignment\n\n\nseqA ";
    const std::string oneLine = Home("one-line.aln");
    {
        std::ofstream out(oneLine, std::ios::binary);
        out << header;
        const std::string piece(kMiB, 'A');
        for (int i = 0; i < 200; ++i)
            out << piece;
    }
    const std::string tooLarge = Home("too-large.aln");
    TemporaryFolder::WriteAll(tooLarge, header + "ACGT\n");
    fs::resize_file(tooLarge, 256 * kMiB + 1);
    const std::pair<std::string, std::string> cases[] = {
        {oneLine, oneLine + ", line 4: the line is longer than 2097152 bytes"},
        {tooLarge, tooLarge + " is larger than an alignment file may be (256 MB)"},
    };
    for (const auto& [path, refusal] : cases) {
        SCOPED_TRACE(path);
        responder.Reset();
        responder.AnswerFile(path);
        responder.AnswerPrompt("OK");
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::int64_t memoryBefore = ChildMeasure::Figure("/proc/self/status", "VmRSS:");
        const std::int64_t readBefore = ChildMeasure::Figure("/proc/self/io", "rchar:");
        app->DoMenuCommand(CommandIds::kOpenAlignmentItem);
        const std::int64_t bytesRead = ChildMeasure::Figure("/proc/self/io", "rchar:") - readBefore;
        const std::int64_t memoryGrowth = ChildMeasure::Figure("/proc/self/status", "VmHWM:") - memoryBefore;
        WindowProbe::Settle();
        fs::remove(path);

        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, "The alignment file cannot be read: " + refusal);
        EXPECT_EQ(Doc().GetAlignmentSet(), nullptr);
        // The line's limit and the readers' buffers, far below the size of the file.
        EXPECT_LT(bytesRead, 24 * kMiB) << "the file was read whole";
        if (ChildMeasure::kMemoryIsMeasurable) {
            EXPECT_LT(memoryGrowth, 24 * kMiB) << "the file was held whole";
        }
    }
}
