#include "ShellFixture.h"

#include "align/MSAlignmentSet.h"
#include "align/PNativeAlignmentFile.h"
#include "store/PPreferences.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CStatusBar.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "seqedit_gui/PAlignmentEditView.h"
#include "seqedit_gui/PAlignmentScrollBar.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include <QImage>
#include <QWidget>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string AlignFixture(const std::string& name)
{
    return std::string(VANTIRO_FIXTURES) + "/align/" + name;
}

class AlignmentCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    // File > Open > Alignment, the file chosen in the open box.
    void OpenAlignment(const std::string& path)
    {
        responder.AnswerFile(path);
        app->DoMenuCommand(CommandIds::kOpenAlignmentItem);
        WindowProbe::Settle();
    }

    PTarvelynWindow& Window() const { return dynamic_cast<PTarvelynWindow&>(*Doc().GetWindow()); }
    PAlignmentEditView& View() const { return *Window().GetAlignmentView(); }

    std::vector<std::string> OpenNames() const
    {
        std::vector<std::string> names;
        for (const auto& record : Doc().GetSequenceList())
            names.push_back(record->GetName());
        return names;
    }

    // The recent file entry of the path, newest first, or -1.
    long RecentIndexOf(const std::string& path) const
    {
        const auto& paths = *PPreferences::GetCurrent()->recentFilePaths;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (paths[i] == path)
                return static_cast<long>(paths.size() - 1 - i);
        }
        return -1;
    }
    int RecentKindOf(const std::string& path) const
    {
        const PPreferences& preferences = *PPreferences::GetCurrent();
        for (std::size_t i = 0; i < preferences.recentFilePaths->size(); ++i) {
            if ((*preferences.recentFilePaths)[i] == path)
                return (*preferences.recentFileKinds)[i];
        }
        return -1;
    }

    std::string PositionText() const { return Window().GetStatus()->GetFieldText(PTarvelynWindow::kPositionField); }
};

TEST_F(AlignmentCommandsTest, NativeAndClustalFilesOpenFromTheFileMenuAsTheirRows)
{
    struct Case {
        const char* file;
        const char* name;
        std::vector<std::string> rows;
        const char* firstRowLetters;
    };
    const Case cases[] = {
        {"pax-three.aln", "pax-three", {"Pax6_human", "Pax6_mouse", "Pax6_fly"},
         "ATGCAGAACAGTCACAGCGGAGTGAATCAGCTCGGTGGTGTCTTTGTCAACGGGCGGCCACTGCCGGACTCCACCCGGCAGAAG"},
        {"adh-fourteen.aln", "adh-fourteen",
         {"Human_ADH1", "Mouse_Adh1", "Rat_Adh1", "Chicken_ADH", "Frog_adh", "Zebrafish_adh1", "Fly_Adh",
          "Yeast_ADH1", "Cow_ADH1", "Pig_ADH1", "Dog_ADH1", "Horse_ADH1", "Sheep_ADH1", "Goat_ADH1"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        OpenAlignment(AlignFixture(c.file));
        ASSERT_NE(Doc().GetAlignmentSet(), nullptr);
        ASSERT_EQ(responder.GetFileRequests().back().prompt, "Open alignment");
        EXPECT_TRUE(Window().IsAlignmentShown());
        EXPECT_EQ(Window().GetTitle(), std::string("Tarvelyn - ") + c.name);
        EXPECT_EQ(Doc().GetShownKind(), 0);
        EXPECT_EQ(Doc().GetOriginalKind(), 0);
        // The rows are the open sequences, without their gaps; the alignment's name comes last.
        EXPECT_EQ(OpenNames(), c.rows);
        for (const auto& record : Doc().GetSequenceList()) {
            EXPECT_EQ(record->GetText().find('-'), std::string::npos);
            EXPECT_TRUE(record->IsDNA());
        }
        if (c.firstRowLetters != nullptr) {
            EXPECT_EQ(Doc().GetSequenceList()[0]->GetText(), c.firstRowLetters);
        }
        PWR_NListButton& list = *Window().GetSequenceList();
        ASSERT_EQ(list.GetCount(), static_cast<int>(c.rows.size()) + 1);
        EXPECT_EQ(list.GetSelectedItem(), c.name);
        EXPECT_EQ(RecentIndexOf(AlignFixture(c.file)), 0);
        EXPECT_EQ(RecentKindOf(AlignFixture(c.file)), 0);
        EXPECT_EQ(PositionText(), "Pos:   00001");
        // An alignment has no header, strands, translations or clipboard commands here; it is
        // searched and its majority biased.
        PWR_CMenuBar& bar = *Window().GetMenuBar();
        using namespace CommandIds;
        for (long item : {kShowHeaderItem, kToDnaItem, kToProteinItem, kCutItem, kPasteItem, kSeqNoItem})
            EXPECT_FALSE(bar.IsEnabled(item)) << item;
        for (long item : {kFindItem, kFindNextItem, kGoToItem, kBiasMajorityItem})
            EXPECT_TRUE(bar.IsEnabled(item)) << item;
        EXPECT_EQ(bar.GetCaption(kBiasMajorityFirstItem), c.rows.front());
    }
}

// Ink under each text line of the view: labels and names at the left, consensus, numbers and
// rows at the right.
TEST_F(AlignmentCommandsTest, NamesConsensusColumnNumbersAndRowsAreDrawn)
{
    OpenAlignment(AlignFixture("pax-three.aln"));
    PAlignmentEditView& view = View();
    view.DrawNow();
    const QImage image = Window().GetCanvas()->grab().toImage();
    const PWR_CRect frame = view.GetGlobalFrame();
    const PAlignmentGeometry& geometry = view.GetGeometry();
    auto inkBetween = [&](int left, int right, std::size_t line) {
        const int baseline = static_cast<int>(frame.Top()) + geometry.Baseline(line);
        int dark = 0;
        for (int y = baseline - geometry.GetFontHeight() + 3; y <= baseline; ++y)
            for (int x = static_cast<int>(frame.Left()) + left; x < static_cast<int>(frame.Left()) + right; ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    const int residueLeft = geometry.GetResidueArea().left;
    const int residueRight = geometry.GetResidueArea().right;
    for (std::size_t line : {1u, 2u, 4u, 5u, 6u}) {
        EXPECT_GT(inkBetween(0, residueLeft, line), 0) << "no name on line " << line;
        EXPECT_GT(inkBetween(residueLeft + geometry.GetMargin(), residueRight, line), 0) << "no residues on line " << line;
    }
    EXPECT_GT(inkBetween(residueLeft, residueRight, 3), 0) << "no column numbers";
    EXPECT_EQ(inkBetween(0, residueRight, 7), 0) << "a fourth row where there are three";
    EXPECT_EQ(Doc().GetAlignmentSet()->GetMajorityConsensus().str().substr(0, 10), "ATGCAGAACA");
}

TEST_F(AlignmentCommandsTest, TheViewScrollsByCellsAndTheCaretFollowsTheKeys)
{
    OpenAlignment(AlignFixture("adh-fourteen.aln"));
    PAlignmentEditView& view = View();
    const std::size_t cells = view.GetGeometry().GetVisibleCells();
    ASSERT_LT(cells, 141u) << "the window shows every column; the test needs it narrower";
    MSAlignmentSet& set = *Doc().GetAlignmentSet();

    // A page is a group and its blank: 11 cells.
    view.GetHorizontalBar()->Scroll(SC_PAGE_DOWN);
    view.GetHorizontalBar()->Scroll(SC_PAGE_DOWN);
    EXPECT_EQ(view.GetHorizontalPosition(), 22u);
    EXPECT_EQ(view.GetFirstVisibleColumn(), 21u);
    EXPECT_EQ(set.GetFirstColumn(), 21u);
    EXPECT_EQ(set.GetLastColumn(), 22 + cells - (22 + cells) / 11);
    view.DrawNow();
    EXPECT_EQ(view.GetLastDrawnHorizontal(), 22);
    const std::string shownMajority = set.GetMajorityConsensus().str();
    set.ComputeConsensus(set.GetFirstColumn(), set.GetLastColumn());
    EXPECT_EQ(shownMajority, set.GetMajorityConsensus().str()) << "the consensus drawn is that of the visible columns";

    // End takes the caret to the row's last column and brings it into view.
    WindowProbe::PressKey(view, "End");
    EXPECT_EQ(view.GetCaretColumn(), set.GetRowLength(1));
    EXPECT_LE(view.GetLastVisibleColumn(), set.GetLongestLength() + 1);
    EXPECT_GE(view.GetLastVisibleColumn(), view.GetCaretColumn());
    EXPECT_EQ(PositionText(), "Pos:   00" + std::to_string(set.GetRowLength(1)));
    // Home comes back to column 1 and scrolls to the start.
    WindowProbe::PressKey(view, "Home");
    EXPECT_EQ(view.GetCaretColumn(), 1u);
    EXPECT_EQ(view.GetFirstVisibleColumn(), 1u);
    EXPECT_EQ(PositionText(), "Pos:   00001");

    WindowProbe::PressKey(view, "Right");
    WindowProbe::PressKey(view, "Down");
    EXPECT_EQ(view.GetCaretColumn(), 2u);
    EXPECT_EQ(view.GetCaretRow(), 2u);
    // Up from row 1 reaches the minority, then the majority line; Down comes back to the rows.
    for (const char* key : {"Up", "Up", "Up"})
        WindowProbe::PressKey(view, key);
    EXPECT_EQ(view.GetConsensusCaret(), 1);
    WindowProbe::PressKey(view, "Down");
    EXPECT_EQ(view.GetConsensusCaret(), 2);
    WindowProbe::PressKey(view, "Down");
    EXPECT_EQ(view.GetConsensusCaret(), 0);
    EXPECT_EQ(view.GetCaretRow(), view.GetVerticalPosition() + 1);
    EXPECT_TRUE(view.IsCaretShown());
}

TEST_F(AlignmentCommandsTest, SavedUnderANewNameItReopensFromTheRecentFiles)
{
    OpenAlignment(AlignFixture("adh-fourteen.aln"));
    const std::string copy = Home("adh-copy.aln");
    responder.AnswerFile(copy);
    Window().DoMenuCommand(CommandIds::kSaveAsItem);
    EXPECT_EQ(responder.GetFileRequests().back().prompt, "Save as:");
    EXPECT_EQ(Window().GetTitle(), "Tarvelyn - adh-copy.aln");
    EXPECT_EQ(Window().GetSequenceList()->GetSelectedItem(), "adh-copy.aln");
    EXPECT_EQ(Window().GetSequenceList()->GetCount(), 15) << "the new name replaces the alignment's entry";
    EXPECT_EQ(ReadWhole(copy).substr(0, 16), std::string("Kestrovalindrex\0", 16));
    EXPECT_EQ(RecentIndexOf(copy), 0);
    EXPECT_EQ(RecentKindOf(copy), 0);
    const std::vector<std::string> rows = OpenNames();

    OpenDna(FixtureFolder(), {"genbank.seq"});
    ASSERT_FALSE(Window().IsAlignmentShown());
    ASSERT_EQ(Doc().GetAlignmentSet(), nullptr);
    const long entry = RecentIndexOf(copy);
    ASSERT_GE(entry, 0);
    app->DoMenuCommand(CommandIds::kRecentFirstItem + entry);
    WindowProbe::Settle();
    ASSERT_NE(Doc().GetAlignmentSet(), nullptr);
    EXPECT_TRUE(Window().IsAlignmentShown());
    EXPECT_EQ(Doc().GetAlignmentSet()->GetPath().str(), copy);
    EXPECT_EQ(OpenNames(), rows);
    EXPECT_EQ(Window().GetTitle(), "Tarvelyn - adh-copy.aln");
    EXPECT_EQ(RecentIndexOf(copy), 0);
}

// The alignment keeps its entry while one of its rows is shown, and comes back as it was left.
TEST_F(AlignmentCommandsTest, TheAlignmentStaysInTheListWhileARowIsShown)
{
    OpenAlignment(AlignFixture("pax-three.aln"));
    PWR_NListButton& list = *Window().GetSequenceList();
    const std::vector<std::string> rows = OpenNames();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(list.GetCount(), 4);
    const std::string alignmentName = list.GetSelectedItem();
    const MSAlignmentSet* alignment = Doc().GetAlignmentSet();

    ChooseSequence(rows[1]);
    EXPECT_FALSE(Window().IsAlignmentShown());
    EXPECT_EQ(Doc().GetCurrentName(), rows[1]);
    EXPECT_EQ(list.GetCount(), 4) << "the alignment's entry is still offered";
    EXPECT_EQ(list.GetItem(3), alignmentName);

    ChooseSequence(alignmentName);
    EXPECT_TRUE(Window().IsAlignmentShown());
    EXPECT_EQ(Doc().GetAlignmentSet(), alignment) << "shown again, not read again";
    EXPECT_EQ(OpenNames(), rows);
    EXPECT_EQ(list.GetSelectedItem(), alignmentName);

    ChooseSequence(rows[0]);
    const long entry = RecentIndexOf(AlignFixture("pax-three.aln"));
    ASSERT_GE(entry, 0);
    app->DoMenuCommand(CommandIds::kRecentFirstItem + entry);
    WindowProbe::Settle();
    EXPECT_TRUE(Window().IsAlignmentShown());
    EXPECT_EQ(Doc().GetAlignmentSet(), alignment) << "a recent file that is held is shown, not read again";
}

// The file is read and checked first: what was open stays when it cannot be used.
TEST_F(AlignmentCommandsTest, AnUnusableFileIsReportedAndWhatWasOpenStays)
{
    struct Case {
        const char* file;
        std::string contents;
        const char* messageStart;
    };
    const Case cases[] = {
        {"damaged.aln", std::string("Kestrovalindrex\0", 16) + "VNTC\x01\x00garbage", "The alignment file "},
        {"notes.aln", "Some notes on an alignment\nACGT ACGT\n",
         "This file does not appear to be in Vantiro alignment or ClustalW format."},
        {"norows.aln", "CLUSTAL W (1.83) multiple sequence alignment\n\n\n", "The alignment file cannot be read"},
    };
    OpenAlignment(AlignFixture("pax-three.aln"));
    OpenDna(FixtureFolder(), {"genbank.seq"});
    const std::vector<std::string> open = OpenNames();
    const std::string text = Doc().GetShownText();
    const auto refused = [&](const std::string& path, const std::string& messageStart) {
        responder.Reset();
        responder.AnswerPrompt("OK");
        OpenAlignment(path);
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text.rfind(messageStart, 0), 0u) << responder.GetPrompts()[0].text;
        EXPECT_EQ(OpenNames(), open);
        EXPECT_EQ(Doc().GetShownText(), text);
        EXPECT_EQ(Doc().GetShownKind(), PSequenceDoc::kDNA);
        EXPECT_FALSE(Window().IsAlignmentShown());
        EXPECT_EQ(RecentIndexOf(path), -1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        refused(WriteFile(c.file, c.contents), c.messageStart);
    }
    // A named pipe is refused without waiting for a writer.
    const std::string pipe = Home("pipe.aln");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    refused(pipe, "The alignment file " + pipe + " is not a regular file.");
    // An alignment that is shown stays as well.
    OpenAlignment(AlignFixture("pax-three.aln"));
    responder.Reset();
    responder.AnswerPrompt("OK");
    OpenAlignment(Home("damaged.aln"));
    ASSERT_NE(Doc().GetAlignmentSet(), nullptr);
    EXPECT_EQ(Doc().GetAlignmentSet()->GetRowCount(), 3u);
    EXPECT_TRUE(Window().IsAlignmentShown());
}

} // namespace
