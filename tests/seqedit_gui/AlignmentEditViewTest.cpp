// Editing an alignment in the Tarvelyn window: blocks selected and dragged with the mouse, gaps
// typed and removed, columns and rows deleted, searches with their highlighted matches, Go To
// and the bias of the majority consensus.
#include "TarvelynFixture.h"

#include "align/MSAlignmentSet.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CStatusBar.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "seqedit_gui/PAlignmentEditView.h"
#include "seqedit_gui/PAlignmentScrollBar.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Geometry = PAlignmentGeometry;
using Rows = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kCloseWindows =
    "To change the sequence or 5' sequence number all affected windows must be closed. Close all windows?";

class AlignmentEditViewTest : public TarvelynFixture {
protected:
    PAlignmentEditView& View() const { return *window->GetAlignmentView(); }
    MSAlignmentSet& Set() const { return *doc->GetAlignmentSet(); }
    std::string Row(std::size_t row) const { return Set().GetRowSequence(row).str(); }

    void Press(int key) { View().DoKey(PWR_CKey(key < 128 ? key : 0, key)); }
    // Inside a column's cell on a row (-1 the majority line, 0 the minority line).
    PWR_CPoint Cell(std::size_t column, long row) const
    {
        const PWR_CPoint baseline = View().CellPoint(column, row);
        return {baseline.x + 1, baseline.y - View().GetGeometry().GetFontHeight() / 2};
    }
    void Click(const PWR_CPoint& point)
    {
        View().MouseDown(point, 0, false, false);
        View().MouseUp(point, 0, false, false);
    }
    void DoubleClick(const PWR_CPoint& point)
    {
        Click(point);
        View().MouseDouble(point, 0, false, false);
        View().MouseUp(point, 0, false, false);
    }
    void Drag(const PWR_CPoint& from, const PWR_CPoint& to)
    {
        View().MouseDown(from, 0, false, false);
        View().MouseMove(to, 0, false, false);
        View().MouseUp(to, 0, false, false);
    }
    unsigned CellGround(std::size_t column, long row)
    {
        const PWR_CPoint baseline = View().CellPoint(column, row);
        return WindowProbe::ColourAt(*window, {baseline.x + 1, baseline.y - View().GetGeometry().GetFontHeight() + 4});
    }
    // The consensus the edits kept must equal one counted afresh over the same columns.
    void ExpectConsensusCountedAfresh(const std::string& step)
    {
        const RWCString majority = Set().GetMajorityConsensus();
        const RWCString minority = Set().GetMinorityConsensus();
        Set().ComputeConsensus(Set().GetFirstColumn(), Set().GetLastColumn());
        EXPECT_EQ(majority, Set().GetMajorityConsensus()) << step;
        EXPECT_EQ(minority, Set().GetMinorityConsensus()) << step;
    }
    void AnswerFind(const std::string& pattern)
    {
        responder.DriveModal([pattern](PWR_CWindow& dialog) {
            auto fields = WindowProbe::FindAll<PWR_PNLineText>(dialog);
            ASSERT_EQ(fields.size(), 1u);
            WindowProbe::ClearField(*fields.front());
            WindowProbe::Type(*fields.front(), pattern);
            WindowProbe::ClickImage(dialog, 900);
        });
    }
};

// Rows that all hold the same letters have them on the Majority line too: the row is drawn with
// the same ink as the consensus above it, letter for letter.
TEST_F(AlignmentEditViewTest, RowsAreDrawnWithTheirOwnLetters)
{
    const std::string letters = "ACGTTGCAACGTTGCAACGTTGCA";
    ShowAlignment({{"a", letters}, {"b", letters}});
    // The caret goes to the second row.
    Click(Cell(3, 2));
    const auto lineArea = [this, &letters](long row) {
        const PWR_CPoint first = View().CellPoint(1, row);
        const PWR_CPoint last = View().CellPoint(letters.size(), row);
        const UNITS height = View().GetGeometry().GetFontHeight();
        return PWR_CRect(first.x, first.y - height + 3, last.x + View().GetGeometry().GetCellWidth(), first.y + 3);
    };
    EXPECT_EQ(WindowProbe::ColoursIn(*window, lineArea(1)), WindowProbe::ColoursIn(*window, lineArea(-1)));
}

TEST_F(AlignmentEditViewTest, ADoubleClickSelectsARunThatIsDraggedIntoTheGapsBeforeIt)
{
    ShowAlignment({{"a", "AC--GT-A"}, {"b", "ACGTACGT"}, {"c", "ACGTACGA"}});
    DoubleClick(Cell(5, 1));
    ASSERT_TRUE(View().HasSelection());
    EXPECT_EQ(View().GetSelectionStart(), 5);
    EXPECT_EQ(View().GetSelectionEnd(), 6);
    EXPECT_EQ(CellGround(5, 1), 0x000000u) << "the selection shows white on black";
    EXPECT_EQ(CellGround(4, 1), 0xFFFFFFu);
    // Three cells asked, two gaps to go into.
    const PWR_CPoint grip = Cell(5, 1);
    const int cell = View().GetGeometry().GetCellWidth();
    Drag(grip, {grip.x - 3 * cell, grip.y});
    EXPECT_EQ(Row(1), "ACGT---A");
    EXPECT_EQ(View().GetSelectionStart(), 3);
    EXPECT_EQ(View().GetSelectionEnd(), 4);
    EXPECT_TRUE(View().IsEdited());
    EXPECT_EQ(Set().IsEdited(), 0) << "a block move marks the view, not the set";
    EXPECT_TRUE(responder.GetPrompts().empty()) << "nothing depends on the alignment";
    ExpectConsensusCountedAfresh("after the drag");
    // Right again, as far as the gaps after it reach.
    Drag(Cell(3, 1), {Cell(3, 1).x + 9 * cell, grip.y});
    EXPECT_EQ(Row(1), "AC---GTA");
    ExpectConsensusCountedAfresh("after the drag right");
    // A click on the selection without moving it ends the selection.
    Click(Cell(6, 1));
    EXPECT_FALSE(View().HasSelection());
    EXPECT_EQ(Row(1), "AC---GTA");
}

TEST_F(AlignmentEditViewTest, DoubleClicksSelectRunsBetweenGapsOrAWholeRowByItsName)
{
    ShowAlignment({{"gapped", "ACGT--A"}, {"plain", "ACGTACGT"}, {"third", "AC-GTACG"}});
    DoubleClick(Cell(2, 1));
    EXPECT_EQ(View().GetSelectionStart(), 1);
    EXPECT_EQ(View().GetSelectionEnd(), 4);
    DoubleClick(Cell(3, 2));
    EXPECT_FALSE(View().HasSelection()) << "a row without gaps";
    EXPECT_EQ(View().GetCaretRow(), 2u);
    // On the name's text the row is selected; beside it, not.
    const Geometry& geometry = View().GetGeometry();
    const PWR_CPoint rowStart = View().CellPoint(1, 3);
    const PWR_CPoint nameLeft = View().GetGlobalFrame().TopLeft();
    const PWR_CPoint onName{nameLeft.x + geometry.GetMargin() / 2 + 3, rowStart.y - 3};
    DoubleClick(onName);
    EXPECT_TRUE(View().IsRowSelected());
    EXPECT_EQ(View().GetHighlightRow(), 3u);
    EXPECT_EQ(CellGround(4, 3), 0x000000u);
    Press(K_DOWN);
    EXPECT_FALSE(View().IsRowSelected());
    const PWR_CPoint besideName{nameLeft.x + geometry.GetMargin() / 2 + 12 * geometry.GetCellWidth(), rowStart.y - 3};
    DoubleClick(besideName);
    EXPECT_FALSE(View().IsRowSelected()) << "past the end of the name";
}

TEST_F(AlignmentEditViewTest, ARefusedBlockMoveIsUndoneAtTheRelease)
{
    ShowAlignment({{"a", "AC--GT-A"}, {"b", "ACGTACGT"}});
    host.designOpen = true;
    responder.AnswerPrompt("Cancel");
    const RWCString majority = Set().GetMajorityConsensus();
    DoubleClick(Cell(5, 1));
    const PWR_CPoint grip = Cell(5, 1);
    View().MouseDown(grip, 0, false, false);
    View().MouseMove({grip.x - 2 * View().GetGeometry().GetCellWidth(), grip.y}, 0, false, false);
    EXPECT_EQ(Row(1), "ACGT---A") << "the block moves while it is dragged";
    EXPECT_TRUE(View().IsBlockMovePending());
    View().MouseUp(grip, 0, false, false);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, kCloseWindows);
    EXPECT_EQ(Row(1), "AC--GT-A");
    EXPECT_EQ(View().GetSelectionStart(), 5);
    EXPECT_EQ(View().GetSelectionEnd(), 6);
    EXPECT_EQ(View().GetHorizontalPosition(), 0u);
    EXPECT_EQ(Set().GetMajorityConsensus(), majority);
    EXPECT_TRUE(host.designOpen);
}

// Blocks at the row's ends and on a single row stay inside the row.
TEST_F(AlignmentEditViewTest, BlocksAtTheRowsEndsStayInsideTheRow)
{
    ShowAlignment({{"only", "GT--AC"}});
    const int cell = View().GetGeometry().GetCellWidth();
    DoubleClick(Cell(1, 1));
    Drag(Cell(1, 1), {Cell(1, 1).x - 4 * cell, Cell(1, 1).y});
    EXPECT_EQ(Row(1), "GT--AC") << "nothing before the first column";
    DoubleClick(Cell(6, 1));
    ASSERT_EQ(View().GetSelectionStart(), 5);
    Drag(Cell(6, 1), {Cell(6, 1).x + 4 * cell, Cell(6, 1).y});
    EXPECT_EQ(Row(1), "GT--AC") << "nothing after the last column";
    Drag(Cell(6, 1), {Cell(6, 1).x - 5 * cell, Cell(6, 1).y});
    EXPECT_EQ(Row(1), "GTAC") << "a block that ends the row leaves no gaps behind";
    EXPECT_EQ(Set().GetLongestLength(), 4u);
    EXPECT_EQ(View().GetHorizontalBar()->GetHigh(), static_cast<int>(Geometry::CellIndex(4, 10)));
    ExpectConsensusCountedAfresh("after the row got shorter");
}

TEST_F(AlignmentEditViewTest, KeysInsertAndRemoveGapsInTheCaretRow)
{
    struct Case {
        const char* row;
        std::size_t caret;
        int key;
        const char* after;
        std::size_t caretAfter;
    };
    const Case cases[] = {
        {"AC-GT", 2, ' ', "A-CGT", 3},  {"ACGT", 2, ' ', "A-CGT", 3},   {"A-CG-T", 3, K_BS, "ACG--T", 2},
        {"ACGT", 3, K_BS, "ACGT", 3},    {"AC-GT", 3, K_DEL, "ACGT", 3}, {"ACGT", 2, K_DEL, "ACGT", 2},
        {"A", 1, ' ', "-A", 2},          {"AC", 2, '-', "A-C", 3},       {"-A", 1, K_BS, "-A", 1},
        {"-A", 1, K_DEL, "A", 1},        {"ACGT", 2, 'G', "ACGT", 2},
    };
    for (const Case& c : cases) {
        ShowAlignment({{"edited", c.row}, {"other", "ACGTACGTACGTACGT"}});
        View().GoToColumn(c.caret);
        Press(c.key);
        EXPECT_EQ(Row(1), c.after) << c.row << " key " << c.key;
        EXPECT_EQ(View().GetCaretColumn(), c.caretAfter) << c.row << " key " << c.key;
        EXPECT_EQ(View().IsEdited(), Row(1) != c.row) << c.row;
        EXPECT_EQ(Row(2), "ACGTACGTACGTACGT");
        ExpectConsensusCountedAfresh(c.row);
        window->Close();
        WindowProbe::Settle();
        window = nullptr;
    }
}

TEST_F(AlignmentEditViewTest, AnEditedAlignmentIsOfferedForSavingAtClose)
{
    ShowAlignment({{"a", "AC-GT"}, {"b", "ACGGT"}});
    View().GoToColumn(2);
    Press(' ');
    ASSERT_TRUE(window->IsAlignmentModified());
    window->Close();
    window = nullptr;
    WindowProbe::Settle();
    EXPECT_EQ(host.saveOffers, 1);
}

// The longest row's growth widens the horizontal range by its cells: one, or two when a new
// group begins (ACGTACGTAC, ten letters, ends a group of ten).
TEST_F(AlignmentEditViewTest, AGapInTheLongestRowWidensTheHorizontalRange)
{
    for (const auto& [row, cells] : {std::pair<std::string, int>{"ACGTACGTA", 1}, {"ACGTACGTAC", 2}}) {
        ShowAlignment({{"long", row}, {"short", "ACG"}});
        const int before = View().GetHorizontalBar()->GetHigh();
        View().GoToColumn(2);
        Press(' ');
        EXPECT_EQ(View().GetHorizontalBar()->GetHigh(), before + cells) << row;
        window->Close();
        WindowProbe::Settle();
        window = nullptr;
    }
}

TEST_F(AlignmentEditViewTest, ConsensusLinesInsertAndDeleteGapColumns)
{
    ShowAlignment({{"a", "ACGTACGTAC"}, {"b", "ACGAACGTAC"}, {"c", "TCGTACGTACGG"}});
    Press(K_UP);
    EXPECT_EQ(View().GetConsensusCaret(), 2);
    Press(K_UP);
    EXPECT_EQ(View().GetConsensusCaret(), 1);
    View().GoToColumn(7);
    Press(' ');
    EXPECT_EQ(Row(1), "ACGTAC-GTAC");
    EXPECT_EQ(Row(3), "TCGTAC-GTACGG");
    EXPECT_EQ(View().GetCaretColumn(), 8u);
    ExpectConsensusCountedAfresh("gap column");
    Press(K_BS);
    EXPECT_EQ(Row(1), "ACGTACGTAC") << "the column before the caret held only gaps";
    EXPECT_EQ(View().GetCaretColumn(), 7u);
    Press(K_DEL);
    EXPECT_EQ(Row(1), "ACGTACGTAC") << "column 7 holds residues";
    View().GoToColumn(11);
    EXPECT_EQ(View().GetCaretColumn(), 10u) << "the consensus reaches the shortest row only";
    ExpectConsensusCountedAfresh("after the deletions");
    Press(K_DOWN);
    Press(K_DOWN);
    EXPECT_EQ(View().GetConsensusCaret(), 0);
    EXPECT_EQ(View().GetCaretRow(), 1u);
}

TEST_F(AlignmentEditViewTest, DeleteRemovesASelectedRowButLeavesTwoRows)
{
    ShowAlignment({{"first", "ACGT"}, {"second", "ACCT"}, {"third", "AGGT"}});
    const Geometry& geometry = View().GetGeometry();
    const PWR_CPoint left = View().GetGlobalFrame().TopLeft();
    const auto onName = [&](long row) {
        return PWR_CPoint{left.x + geometry.GetMargin() / 2 + 3, View().CellPoint(1, row).y - 3};
    };
    DoubleClick(onName(2));
    ASSERT_TRUE(View().IsRowSelected());
    Press(K_DEL);
    ASSERT_EQ(Set().GetRowCount(), 2u);
    EXPECT_EQ(Set().GetRowName(2), "third");
    EXPECT_EQ(View().GetCaretRow(), 2u);
    EXPECT_TRUE(View().IsEdited());
    EXPECT_FALSE(window->GetMenuBar()->HasItem(CommandIds::kBiasMajorityFirstItem + 2));
    DoubleClick(onName(1));
    ASSERT_TRUE(View().IsRowSelected());
    Press(K_DEL);
    EXPECT_EQ(Set().GetRowCount(), 2u);
}

// An edit the user refuses, to keep the primer design windows, changes nothing.
TEST_F(AlignmentEditViewTest, ARefusedEditLeavesTheAlignmentAsItWas)
{
    ShowAlignment({{"a", "AC-GT"}, {"b", "ACGGT"}, {"c", "ACGGT"}});
    host.designOpen = true;
    const RWCString majority = Set().GetMajorityConsensus();
    const RWCString minority = Set().GetMinorityConsensus();
    for (int key : {int{' '}, int{K_DEL}}) {
        responder.AnswerPrompt("Cancel");
        View().GoToColumn(3);
        Press(key);
    }
    Press(K_UP);
    Press(K_UP);
    responder.AnswerPrompt("Cancel");
    Press(' ');
    EXPECT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_EQ(Row(1), "AC-GT");
    EXPECT_EQ(Row(2), "ACGGT");
    EXPECT_EQ(Set().GetMajorityConsensus(), majority);
    EXPECT_EQ(Set().GetMinorityConsensus(), minority);
    EXPECT_FALSE(View().IsEdited());
    responder.AnswerPrompt("Ok");
    View().GoToColumn(3);
    Press(K_DOWN);
    Press(' ');
    EXPECT_FALSE(host.designOpen) << "Ok closes the design windows";
    EXPECT_EQ(Row(1), "AC--GT");
}

TEST_F(AlignmentEditViewTest, FindHighlightsMatchesUpToTheRowsEnd)
{
    ShowAlignment({{"a", "ACG-AC"}, {"b", "ACGGAC"}});
    AnswerFind("AC");
    window->DoMenuCommand(CommandIds::kFindItem);
    ASSERT_TRUE(View().IsMatchHighlighted());
    EXPECT_EQ(View().GetSearchPosition(), 2u);
    EXPECT_EQ(CellGround(2, 1), 0x000000u);
    EXPECT_FALSE(View().GetBlockRectangle().has_value()) << "a residue after the match";
    window->DoMenuCommand(CommandIds::kFindNextItem);
    ASSERT_TRUE(View().IsMatchHighlighted());
    EXPECT_EQ(CellGround(6, 1), 0x000000u) << "the match that ends the row";
    View().DoKey(PWR_CKey(14, 'N', false, true));
    EXPECT_TRUE(View().IsMatchHighlighted()) << "Ctrl+N is the menu's";
    EXPECT_EQ(CellGround(2, 1), 0xFFFFFFu) << "the highlight moved";
    EXPECT_TRUE(View().GetBlockRectangle().has_value()) << "a gap before it, the row's end after it";
    // A match on the row's last residue ends the search of the row; the one after starts
    // again from the caret.
    AnswerFind("C");
    window->DoMenuCommand(CommandIds::kFindItem);
    EXPECT_EQ(CellGround(6, 1), 0x000000u);
    EXPECT_EQ(View().GetSearchPosition(), 1u);
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(CommandIds::kFindNextItem);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "The pattern C could not be found after the current position.");
    EXPECT_EQ(CellGround(6, 1), 0xFFFFFFu);
    window->DoMenuCommand(CommandIds::kFindNextItem);
    EXPECT_EQ(CellGround(2, 1), 0x000000u);
    EXPECT_TRUE(window->GetSequenceList()->IsEnabled());
}

// The position box shows the column where each match begins, and the caret's column again once
// a key leaves the match.
TEST_F(AlignmentEditViewTest, ThePositionBoxFollowsFind)
{
    ShowAlignment({{"a", "TTGAATTCGGAATTCA"}, {"b", "TTGAATTCGGAATTCA"}});
    const auto position = [this] { return window->GetStatus()->GetFieldText(PTarvelynWindow::kPositionField); };
    EXPECT_EQ(position(), "Pos:   00001");
    AnswerFind("GAATTC");
    window->DoMenuCommand(CommandIds::kFindItem);
    EXPECT_EQ(position(), "Pos:   00003");
    window->DoMenuCommand(CommandIds::kFindNextItem);
    EXPECT_EQ(position(), "Pos:   00010");
    WindowProbe::PressKey(View(), "Home");
    EXPECT_FALSE(View().IsMatchHighlighted());
    EXPECT_EQ(position(), "Pos:   00001");
}

TEST_F(AlignmentEditViewTest, AFailedFindSaysSoAndAMatchOutOfViewComesIntoView)
{
    std::string row(300, 'A');
    ShowAlignment({{"long", row}, {"other", row}});
    responder.AnswerPrompt("OK");
    AnswerFind("GGG");
    window->DoMenuCommand(CommandIds::kFindItem);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "The pattern GGG could not be found.");
    EXPECT_TRUE(window->GetSequenceList()->IsEnabled());
    window->Close();
    WindowProbe::Settle();

    ShowAlignment({{"long", row}, {"other", row}});
    const std::size_t last = View().GetLastVisibleColumn();
    Set().ReplaceRowText(1, RWCString(row.replace(last - 2, 4, "TTTT")), 1, 300);
    AnswerFind("TTTT");
    window->DoMenuCommand(CommandIds::kFindItem);
    ASSERT_TRUE(View().IsMatchHighlighted());
    EXPECT_EQ(View().GetFirstVisibleColumn(), last - 1) << "the match's first column comes first";
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(CommandIds::kFindNextItem);
    EXPECT_EQ(responder.GetPrompts().back().text, "The pattern TTTT could not be found after the current position.");
    EXPECT_FALSE(View().IsMatchHighlighted());
}

// Cancelled, Find leaves an empty pattern and the sequence list usable; on a consensus line it
// does not open at all.
TEST_F(AlignmentEditViewTest, FindCancelledOrOnAConsensusLineSearchesNothing)
{
    ShowAlignment({{"a", "ACG-AC"}, {"b", "ACGGAC"}});
    responder.DriveModal([](PWR_CWindow& dialog) { WindowProbe::ClickImage(dialog, 901); });
    window->DoMenuCommand(CommandIds::kFindItem);
    EXPECT_EQ(View().GetSearchPattern(), "");
    EXPECT_FALSE(View().IsMatchHighlighted());
    EXPECT_TRUE(View().IsCaretShown());
    EXPECT_TRUE(window->GetSequenceList()->IsEnabled());
    Press(K_UP);
    window->DoMenuCommand(CommandIds::kFindItem);
    EXPECT_EQ(View().GetSearchPattern(), "") << "no dialog was driven";
}

TEST_F(AlignmentEditViewTest, AFoundMatchBetweenGapsIsDraggedAsABlock)
{
    ShowAlignment({{"a", "--ACG--T"}, {"b", "ACGTACGT"}});
    AnswerFind("ACG");
    window->DoMenuCommand(CommandIds::kFindItem);
    ASSERT_TRUE(View().GetBlockRectangle().has_value());
    const int cell = View().GetGeometry().GetCellWidth();
    Drag(Cell(4, 1), {Cell(4, 1).x + 2 * cell, Cell(4, 1).y});
    EXPECT_EQ(Row(1), "----ACGT");
    EXPECT_TRUE(View().HasSelection());
    EXPECT_FALSE(View().IsMatchHighlighted());
    ExpectConsensusCountedAfresh("dragged match");
    // A match with a residue beside it cannot be grabbed.
    AnswerFind("CGT");
    View().ClearSelection();
    window->DoMenuCommand(CommandIds::kFindItem);
    EXPECT_FALSE(View().GetBlockRectangle().has_value());
}

// AC- of -AC--T has gaps on both sides, but its own last column is a gap: no block of residues.
TEST_F(AlignmentEditViewTest, AFoundMatchEndingOnAGapIsNoBlockToDrag)
{
    ShowAlignment({{"a", "-AC--T"}, {"b", "ACGTAC"}});
    AnswerFind("AC-");
    window->DoMenuCommand(CommandIds::kFindItem);
    ASSERT_TRUE(View().IsMatchHighlighted());
    EXPECT_FALSE(View().GetBlockRectangle().has_value());
    const int cell = View().GetGeometry().GetCellWidth();
    Drag(Cell(3, 1), {Cell(3, 1).x + 2 * cell, Cell(3, 1).y});
    EXPECT_EQ(Row(1), "-AC--T");
    EXPECT_FALSE(View().HasSelection());
}

TEST_F(AlignmentEditViewTest, GoToTakesColumnsUpToTheCaretRowsLength)
{
    ShowAlignment({{"ten", "ACGTACGTAC"}, {"longer", "ACGTACGTACGTACGT"}});
    responder.AnswerPrompt("OK");
    responder.AnswerPrompt("OK");
    responder.DriveModal([](PWR_CWindow& dialog) {
        auto* field = WindowProbe::FindAll<PWR_PNLineText>(dialog).front();
        for (const char* entry : {"12", "0", "10"}) {
            WindowProbe::ClearField(*field);
            WindowProbe::Type(*field, entry);
            WindowProbe::ClickImage(dialog, 900);
        }
    });
    window->DoMenuCommand(CommandIds::kGoToItem);
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Please enter a number between 1 and 10.");
    EXPECT_EQ(View().GetCaretColumn(), 10u);
    EXPECT_EQ(View().GetGoToLimit(), 10u);
    Press(K_DOWN);
    EXPECT_EQ(View().GetGoToLimit(), 16u);
    Press(K_UP);
    Press(K_UP);
    EXPECT_EQ(View().GetGoToLimit(), 10u) << "on a consensus line, the shortest row";
    // Cancelled: the caret stays.
    responder.DriveModal([](PWR_CWindow& dialog) { WindowProbe::ClickImage(dialog, 901); });
    window->DoMenuCommand(CommandIds::kGoToItem);
    EXPECT_EQ(View().GetCaretColumn(), 10u);
}

TEST_F(AlignmentEditViewTest, BiasMajorityListsTheFirstTwentyRowsAndChecksTheChosenOne)
{
    Rows rows;
    for (int row = 1; row <= 22; ++row)
        rows.emplace_back("row" + std::to_string(row), row % 2 == 1 ? "AAGT" : "CAGT");
    ShowAlignment(rows);
    PWR_CMenuBar& bar = *window->GetMenuBar();
    EXPECT_TRUE(bar.IsEnabled(CommandIds::kBiasMajorityItem));
    EXPECT_TRUE(bar.HasItem(2021));
    EXPECT_TRUE(bar.HasItem(2040));
    EXPECT_FALSE(bar.HasItem(2041));
    EXPECT_EQ(bar.GetCaption(2025), "row5");
    ASSERT_TRUE(bar.Choose(2022));
    EXPECT_EQ(Set().GetCurrentRow(), 2u);
    EXPECT_EQ(Set().GetMajorityConsensus()(0), 'C') << "11 of 22 rows: no majority, the chosen row decides";
    ASSERT_TRUE(bar.Choose(2025));
    EXPECT_EQ(Set().GetCurrentRow(), 5u);
    EXPECT_EQ(Set().GetMajorityConsensus()(0), 'A');
    for (long item = 2021; item <= 2040; ++item)
        EXPECT_EQ(bar.IsChecked(item), item == 2025) << item;
    // Kept for the primer design windows: nothing changes.
    host.designOpen = true;
    responder.AnswerPrompt("Cancel");
    ASSERT_TRUE(bar.Choose(2022));
    EXPECT_EQ(Set().GetCurrentRow(), 5u);
    EXPECT_TRUE(bar.IsChecked(2025));
    // The design goes before the window closes, which would otherwise ask to close it.
    host.designOpen = false;
}

} // namespace
