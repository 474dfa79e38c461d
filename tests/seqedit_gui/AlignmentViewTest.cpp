#include "TarvelynFixture.h"

#include "align/MSAlignmentSet.h"
#include "align/PMSCollectableSeq.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CStatusBar.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/collect/RWOrdered.h"
#include "seqedit_gui/PAlignmentEditView.h"
#include "seqedit_gui/PAlignmentScrollBar.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Geometry = PAlignmentGeometry;

class AlignmentViewTest : public TarvelynFixture {
protected:
    static std::vector<std::pair<std::string, std::string>> Rows(std::size_t count, std::size_t length)
    {
        std::vector<std::pair<std::string, std::string>> rows;
        for (std::size_t i = 0; i < count; ++i)
            rows.emplace_back("row" + std::to_string(i + 1), std::string(length, "ACGT"[i % 4]));
        return rows;
    }

    PAlignmentEditView& Alignment() const { return *window->GetAlignmentView(); }
    void Press(int virtualKey) { Alignment().DoKey(PWR_CKey(0, virtualKey)); }
};

// An alignment without rows shows nothing and takes keys, presses and paints without harm.
TEST_F(AlignmentViewTest, AnAlignmentWithoutRowsShowsAnEmptyView)
{
    Open("ACGTACGTACGTACGTACGTACGT");
    doc->TakeAlignment(std::make_unique<MSAlignmentSet>(), "empty", PFileLocation{}, true);
    window->AttachAlignmentView();
    EXPECT_FALSE(window->IsAlignmentShown()) << "attaching an empty alignment changes nothing";
    EXPECT_EQ(window->GetAlignmentView(), nullptr);
    EXPECT_TRUE(window->GetSequenceList()->IsEnabled());
    EXPECT_EQ(window->GetSequenceList()->GetCount(), 1);

    auto* view = new PAlignmentEditView(window, PWR_CRect(10, 10, 400, 300), *window);
    view->DrawNow();
    view->PlaceCaret();
    for (int key : {K_DOWN, K_UP, K_RIGHT, K_END, K_NEXT, K_PREV})
        view->DoKey(PWR_CKey(0, key));
    view->MouseDown(view->CellPoint(3, 1), 0, false, false);
    view->DrawNow();
    EXPECT_FALSE(view->IsCaretShown());
    EXPECT_EQ(view->GetCaretColumn(), 1u);
}

TEST_F(AlignmentViewTest, TheCaretComesBackToItsRowsEndAndIntoView)
{
    ShowAlignment({{"short", std::string(60, 'A')}, {"long", std::string(200, 'C')}});
    PAlignmentEditView& view = Alignment();
    const std::size_t cells = view.GetGeometry().GetVisibleCells();
    ASSERT_LT(cells, 150u);
    Press(K_DOWN);
    Press(K_END);
    EXPECT_EQ(view.GetCaretColumn(), 200u);
    // The row's end at the right edge: position = cell index of 200 + 1 - cells.
    EXPECT_EQ(view.GetHorizontalPosition(), Geometry::CellIndex(200, 10) + 1 - cells);
    EXPECT_EQ(window->GetStatus()->GetFieldText(PTarvelynWindow::kPositionField), "Pos:   00200");
    // Up to a row of 60: the caret comes back to column 60, which comes near the middle.
    Press(K_UP);
    EXPECT_EQ(view.GetCaretRow(), 1u);
    EXPECT_EQ(view.GetCaretColumn(), 60u);
    const long middle = static_cast<long>(Geometry::CellIndex(60, 10)) + 1 - static_cast<long>(cells / 2);
    EXPECT_EQ(view.GetHorizontalPosition(), static_cast<std::size_t>(std::max(0L, middle)));
    EXPECT_TRUE(view.IsCaretInView());
    EXPECT_EQ(window->GetStatus()->GetFieldText(PTarvelynWindow::kPositionField), "Pos:   00060");
}

TEST_F(AlignmentViewTest, RegroupingKeepsTheFirstVisibleColumn)
{
    ShowAlignment(Rows(3, 300));
    PAlignmentEditView& view = Alignment();
    view.GetHorizontalBar()->SetPositionAndScroll(static_cast<long>(Geometry::CellIndex(31, 10)), view);
    ASSERT_EQ(view.GetFirstVisibleColumn(), 31u);
    view.MouseDown(view.CellPoint(35, 1), 0, false, false);
    ASSERT_EQ(view.GetCaretColumn(), 35u);
    window->DoMenuCommand(CommandIds::kGroup3Item);
    EXPECT_EQ(view.GetGeometry().GetGroupSize(), 3u);
    EXPECT_EQ(view.GetHorizontalPosition(), 40u) << "30 + 30 / 3";
    EXPECT_EQ(view.GetFirstVisibleColumn(), 31u);
    EXPECT_EQ(view.GetHorizontalBar()->GetHigh(), static_cast<int>(Geometry::CellIndex(300, 3)));
    EXPECT_EQ(window->GetSequenceView()->GetGroupSize(), 10) << "the hidden sequence view is not touched";
}

TEST_F(AlignmentViewTest, RowsScrollByPagesAndTheRangeFollowsTheRowCount)
{
    ShowAlignment(Rows(3, 40));
    EXPECT_EQ(Alignment().GetVerticalBar()->GetHigh(), 0) << "fewer rows than a page";
    window->Close();
    WindowProbe::Settle();

    ShowAlignment(Rows(60, 40));
    PAlignmentEditView& view = Alignment();
    const std::size_t page = view.GetGeometry().GetRowsPerPage();
    ASSERT_GT(page, 2u);
    ASSERT_LT(page, 60u);
    EXPECT_EQ(view.GetVerticalBar()->GetHigh(), static_cast<int>(60 - page));
    Press(K_NEXT);
    EXPECT_EQ(view.GetVerticalPosition(), page);
    EXPECT_EQ(view.GetCaretRow(), 1u) << "a page moves the rows, not the caret";
    EXPECT_FALSE(view.IsCaretShown());
    // A caret moved below the last visible row brings its row up to the bottom line.
    Press(K_PREV);
    for (std::size_t i = 0; i < page; ++i)
        Press(K_DOWN);
    EXPECT_EQ(view.GetCaretRow(), page + 1);
    EXPECT_EQ(view.GetVerticalPosition(), 1u);
    EXPECT_EQ(view.GetCaretLine(), page + 3);
}

TEST_F(AlignmentViewTest, APressPutsTheCaretOnTheRowOrConsensusLineUnderIt)
{
    ShowAlignment(Rows(4, 80));
    PAlignmentEditView& view = Alignment();
    view.MouseDown(view.CellPoint(12, 3), 0, false, false);
    EXPECT_EQ(view.GetCaretRow(), 3u);
    EXPECT_EQ(view.GetCaretColumn(), 12u);
    view.MouseDown(view.CellPoint(7, 0), 0, false, false);
    EXPECT_EQ(view.GetConsensusCaret(), 2);
    EXPECT_EQ(view.GetCaretColumn(), 7u);
    // The column-number line holds no caret.
    PWR_CPoint numbers = view.CellPoint(20, 0);
    numbers.y += static_cast<UNITS>(view.GetGeometry().GetLineHeight());
    view.MouseDown(numbers, 0, false, false);
    EXPECT_EQ(view.GetCaretColumn(), 7u);
    EXPECT_EQ(view.GetConsensusCaret(), 2);
}

// Closing offers to save a changed alignment and keeps only the sequences that are its rows.
TEST_F(AlignmentViewTest, ClosingOffersTheSaveAndKeepsTheRowsOpen)
{
    ShowAlignment(Rows(3, 40));
    doc->GetSequenceList().push_back(std::make_unique<PSequence>("stray", "ACGT"));
    doc->GetAlignmentSet()->SetModified(1);
    window->Close();
    window = nullptr;
    WindowProbe::Settle();
    EXPECT_EQ(host.saveOffers, 1);
    std::vector<std::string> names;
    for (const auto& record : doc->GetSequenceList())
        names.push_back(record->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"row1", "row2", "row3"}));
}

TEST_F(AlignmentViewTest, ASequenceShownAgainTakesTheSequenceViewBack)
{
    ShowAlignment(Rows(3, 40));
    ASSERT_TRUE(window->IsAlignmentShown());
    doc->CloseAlignment();
    doc->GetForms().ReadAs(PSequenceDoc::kDNA);
    doc->GetForms().TypeIn({0, 0, "ACGTACGTACGT", {}, false, false});
    window->ShowLoadedSequences({"plain"});
    EXPECT_FALSE(window->IsAlignmentShown());
    EXPECT_TRUE(window->GetSequenceView()->IsVisible());
    EXPECT_FALSE(window->GetAlignmentView()->IsVisible());
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(CommandIds::kShowHeaderItem));
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(CommandIds::kFindItem));
}

} // namespace
