#include "seqedit_gui/PAlignmentEditView.h"

#include "seqedit_gui/PAlignmentScrollBar.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include "seqedit_gui/PTarvelynHost.h"

#include "align/MSAlignmentSet.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>

namespace {

RCT ToRect(const PAlignmentGeometry::Area& area, const PWR_CPoint& origin)
{
    const int x = static_cast<int>(origin.x);
    const int y = static_cast<int>(origin.y);
    return {area.left + x, area.top + y, area.right + x, area.bottom + y};
}

std::string Fitted(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

} // namespace

PAlignmentEditView::PAlignmentEditView(PWR_CSubview* enclosure, const PWR_CRect& frame, PTarvelynWindow& tarvelyn)
    : PWR_CSubview(enclosure, frame), window(tarvelyn)
{
    BuildScrollBars();
    LayOut();
    ShowFromStart();
}

PAlignmentEditView::~PAlignmentEditView() = default;

void PAlignmentEditView::BuildScrollBars()
{
    horizontalBar = new PAlignmentScrollBar(this, PWR_CRect(0, 0, 1, kScrollBarSize));
    horizontalBar->SetGlue(LEFTSTICKY | RIGHTSTICKY | BOTTOMSTICKY);
    horizontalBar->SetRange(0, 1);
    horizontalBar->SetLineStep(1);
    verticalBar = new PWR_NScrollBar(this, PWR_CRect(0, 0, kScrollBarSize, 1));
    verticalBar->SetGlue(TOPSTICKY | RIGHTSTICKY | BOTTOMSTICKY);
    verticalBar->SetRange(0, 0);
    verticalBar->SetLineStep(1);
    verticalBar->SetPageStep(1);
}

// The document owns the set and may replace or drop it; the view asks for it each time.
MSAlignmentSet* PAlignmentEditView::Set() const
{
    return window.GetSequenceDoc().GetAlignmentSet();
}

bool PAlignmentEditView::HasRows() const
{
    return Set() != nullptr && Set()->GetRowCount() > 0;
}

PWR_CPoint PAlignmentEditView::Origin() const
{
    return GetGlobalFrame().TopLeft();
}

void PAlignmentEditView::ShowFromStart()
{
    edited = false;
    ResetCaret();
    highlightRow = 0;
    selection = rowSelected = matchHighlighted = false;
    selectionStart = selectionEnd = -1;
    searchPattern.clear();
    highlightedPattern.clear();
    searchPosition = 1;
    previousSearchPosition = 0;
    dragging = dragMode = blockMovePending = false;
    snapshot = {};
    if (WINDOW port = GetXVTWindow())
        savedCursor = xvt_win_get_cursor(port);
    firstDisplay = true;
    consensusFirst = consensusLast = 0;
    lastDrawnHorizontal = -1;
    horizontalBar->SetPosition(0);
    verticalBar->SetPosition(0);
    SetGroupSize(static_cast<std::size_t>(window.GetSequenceDoc().GetGroupSize()));
    UpdateHorizontalRange();
    UpdateVerticalRange();
    UpdateVisibleColumns();
    Invalidate();
}

void PAlignmentEditView::ResetCaret()
{
    caretColumn = 1;
    caretRow = 1;
    caretLine = PAlignmentGeometry::kFixedLines + 1;
    consensusCaret = 0;
    caretShown = false;
}

// The first visible column stays first under the new grouping.
void PAlignmentEditView::SetGroupSize(std::size_t groupSize)
{
    const std::size_t former = geometry.GetGroupSize();
    const std::size_t first = firstVisibleColumn;
    geometry.Layout(geometry.GetResidueArea(), geometry.GetCellWidth(), geometry.GetFontHeight(), geometry.GetMargin(),
                    groupSize);
    horizontalBar->SetPageStep(static_cast<int>(geometry.GetGroupSize() + 1));
    if (former != geometry.GetGroupSize()) {
        UpdateHorizontalRange();
        horizontalBar->SetPositionAndScroll(
            static_cast<long>(PAlignmentGeometry::CellIndex(first, geometry.GetGroupSize())), *this);
        Invalidate();
    }
}

// Name column, residue area, the horizontal bar under the residues and the vertical bar at
// their right, all from the view's own frame.
void PAlignmentEditView::LayOut()
{
    const PWR_CRect frame = GetLocalFrame();
    const PWR_CFont& font = PCGlobalUser::Current().GetCourier();
    const int margin = 2 * font.GetTextWidth("A");
    const int cellWidth = font.GetTextWidth(" ");
    const int bottom = static_cast<int>(frame.Bottom()) - kScrollBarSize;
    const int nameRight = static_cast<int>(PAlignmentGeometry::kNameLength) * cellWidth + margin;
    const int residueRight = std::max(nameRight + 1, static_cast<int>(frame.Right()) - kScrollBarSize);
    nameArea = {0, 0, nameRight, bottom};
    geometry.Layout({nameRight, 0, residueRight, bottom}, cellWidth, font.GetLineHeight(), margin,
                    geometry.GetGroupSize());
    horizontalBar->Size(PWR_CRect(nameRight, bottom, residueRight, bottom + kScrollBarSize));
    verticalBar->Size(PWR_CRect(residueRight, 0, residueRight + kScrollBarSize, bottom));
}

void PAlignmentEditView::Size(const PWR_CRect& newFrame)
{
    PWR_CSubview::Size(newFrame);
    const std::size_t rowsPerPage = geometry.GetRowsPerPage();
    LayOut();
    if (rowsPerPage != geometry.GetRowsPerPage())
        UpdateVerticalRange();
    UpdateVisibleColumns();
    Invalidate();
}

std::size_t PAlignmentEditView::GetHorizontalPosition() const
{
    return static_cast<std::size_t>(std::max(0, horizontalBar->GetPosition()));
}

std::size_t PAlignmentEditView::GetVerticalPosition() const
{
    return static_cast<std::size_t>(std::max(0, verticalBar->GetPosition()));
}

void PAlignmentEditView::UpdateVisibleColumns()
{
    const std::size_t position = GetHorizontalPosition();
    firstVisibleColumn = geometry.FirstVisibleColumn(position);
    lastVisibleColumn = geometry.LastVisibleColumn(position);
    if (Set() != nullptr)
        Set()->SetColumnRange(firstVisibleColumn, lastVisibleColumn);
}

void PAlignmentEditView::UpdateHorizontalRange()
{
    if (Set() == nullptr)
        return;
    const auto maximum =
        static_cast<int>(PAlignmentGeometry::HorizontalMaximum(Set()->GetLongestLength(), geometry.GetGroupSize()));
    const int position = std::min(horizontalBar->GetPosition(), maximum);
    horizontalBar->SetRange(0, maximum);
    horizontalBar->SetPosition(position);
}

void PAlignmentEditView::UpdateVerticalRange()
{
    if (Set() == nullptr)
        return;
    const auto maximum =
        static_cast<int>(PAlignmentGeometry::VerticalMaximum(Set()->GetRowCount(), geometry.GetRowsPerPage()));
    const int position = std::min(verticalBar->GetPosition(), maximum);
    verticalBar->SetRange(0, maximum);
    verticalBar->SetPosition(position);
}

// Scrolling ----------------------------------------------------------------------------------

void PAlignmentEditView::HScroll(int, UNITS)
{
    UpdateVisibleColumns();
    if (static_cast<long>(GetHorizontalPosition()) == lastDrawnHorizontal)
        return;
    Invalidate();
}

void PAlignmentEditView::VScroll(int, UNITS)
{
    if (static_cast<long>(GetVerticalPosition()) == lastDrawnVertical)
        return;
    Invalidate();
}

void PAlignmentEditView::MouseWheel(const PWR_CPoint&, int delta)
{
    if (verticalBar != nullptr)
        verticalBar->Wheel(delta);
}

void PAlignmentEditView::ScrollHorizontallyTo(long position)
{
    horizontalBar->SetPositionAndScroll(std::max(0L, position), *this);
    Invalidate();
}

void PAlignmentEditView::ScrollVerticallyTo(long position)
{
    const int clamped = static_cast<int>(std::clamp<long>(position, verticalBar->GetLow(), verticalBar->GetHigh()));
    if (clamped == verticalBar->GetPosition())
        return;
    verticalBar->SetPosition(clamped);
    Invalidate();
}

// Caret --------------------------------------------------------------------------------------

bool PAlignmentEditView::IsCaretInView() const
{
    const std::size_t top = GetVerticalPosition();
    const bool rowVisible = consensusCaret != 0 || (caretRow > top && caretRow <= top + geometry.GetRowsPerPage());
    return rowVisible && caretColumn >= firstVisibleColumn && caretColumn <= lastVisibleColumn;
}

void PAlignmentEditView::PlaceCaret()
{
    InvalidateCaret();
    caretShown = false;
    if (!HasRows() || window.IsHeaderShown())
        return;
    if (consensusCaret != 0) {
        PlaceConsensusCaret();
        return;
    }
    caretRow = std::clamp<std::size_t>(caretRow, 1, Set()->GetRowCount());
    ScrollColumnIntoView(Set()->GetRowLength(caretRow));
    const std::size_t top = GetVerticalPosition();
    const std::size_t rowsPerPage = geometry.GetRowsPerPage();
    if (caretRow > top + rowsPerPage)
        ScrollVerticallyTo(static_cast<long>(caretRow) - static_cast<long>(rowsPerPage));
    else if (caretRow <= top)
        ScrollVerticallyTo(static_cast<long>(caretRow) - 1);
    caretLine = caretRow - GetVerticalPosition() + PAlignmentGeometry::kFixedLines;
    caretShown = true;
    InvalidateCaret();
    ShowCaretPosition();
}

void PAlignmentEditView::PlaceConsensusCaret()
{
    caretLine = static_cast<std::size_t>(consensusCaret);
    ScrollColumnIntoView(Set()->GetShortestLength());
    caretShown = true;
    InvalidateCaret();
    ShowCaretPosition();
}

// A caret beyond the text comes back to its end; a column out of sight comes to the middle,
// or to the right edge when the text ends there.
void PAlignmentEditView::ScrollColumnIntoView(std::size_t length)
{
    caretColumn = std::clamp<std::size_t>(caretColumn, 1, std::max<std::size_t>(length, 1));
    const std::size_t groupSize = geometry.GetGroupSize();
    const long half = static_cast<long>(geometry.GetVisibleCells() / 2);
    const long caretCell = static_cast<long>(PAlignmentGeometry::CellIndex(caretColumn, groupSize)) + 1;
    if (caretColumn < firstVisibleColumn) {
        ScrollHorizontallyTo(caretCell - half);
    } else if (caretColumn > lastVisibleColumn) {
        const long endCell = static_cast<long>(PAlignmentGeometry::CellIndex(length, groupSize)) + 1 -
                             static_cast<long>(geometry.GetVisibleCells());
        ScrollHorizontallyTo(std::min(caretCell - half, endCell));
    }
}

std::size_t PAlignmentEditView::GetPositionColumn() const
{
    const std::optional<Range> match = MatchRange();
    return match ? match->first : caretColumn;
}

void PAlignmentEditView::ShowCaretPosition()
{
    const std::size_t column = GetPositionColumn();
    if (column != lastShownCaretColumn || firstDisplay)
        window.ShowPosition(static_cast<long>(column));
    firstDisplay = false;
    lastShownCaretColumn = column;
}

PWR_CPoint PAlignmentEditView::CellPoint(std::size_t column, long row) const
{
    const PWR_CPoint origin = Origin();
    std::size_t line = 1;
    if (row == 0)
        line = 2;
    else if (row > 0)
        line = static_cast<std::size_t>(row) - std::min<std::size_t>(GetVerticalPosition(), static_cast<std::size_t>(row)) +
               PAlignmentGeometry::kFixedLines;
    return {origin.x + static_cast<UNITS>(geometry.CellX(column, GetHorizontalPosition())),
            origin.y + static_cast<UNITS>(geometry.Baseline(line))};
}

std::size_t PAlignmentEditView::ColumnAtPoint(const PWR_CPoint& point)
{
    caretColumn = geometry.ColumnAt(static_cast<int>(point.x - Origin().x), GetHorizontalPosition());
    return caretColumn;
}

std::size_t PAlignmentEditView::LineAtPoint(const PWR_CPoint& point)
{
    caretLine = geometry.LineAt(static_cast<int>(point.y - Origin().y));
    return caretLine;
}

std::size_t PAlignmentEditView::RowAtPoint(const PWR_CPoint& point)
{
    caretLine = std::max<std::size_t>(1, geometry.LineAt(static_cast<int>(point.y - Origin().y)));
    caretRow = 0;
    consensusCaret = 0;
    if (caretLine > PAlignmentGeometry::kFixedLines && Set() != nullptr)
        caretRow = std::min(caretLine - PAlignmentGeometry::kFixedLines + GetVerticalPosition(), Set()->GetRowCount());
    else if (caretLine < PAlignmentGeometry::kFixedLines) {
        consensusCaret = static_cast<int>(caretLine);
        searchPattern.clear();
        highlightedPattern.clear();
    }
    return caretRow;
}

void PAlignmentEditView::MoveCaret(int virtualKey)
{
    switch (virtualKey) {
    case K_LEFT:
        caretColumn = caretColumn > 1 ? caretColumn - 1 : 1;
        break;
    case K_RIGHT:
        if (caretColumn < Set()->GetRowLength(caretRow))
            ++caretColumn;
        break;
    case K_UP:
        if (caretRow > 1) {
            --caretRow;
        } else {
            caretRow = 0;
            consensusCaret = 2;
        }
        break;
    default:
        if (caretRow < Set()->GetRowCount())
            ++caretRow;
        break;
    }
}

void PAlignmentEditView::MoveCaretOnConsensus(int virtualKey)
{
    switch (virtualKey) {
    case K_LEFT:
        caretColumn = caretColumn > 1 ? caretColumn - 1 : 1;
        break;
    case K_RIGHT:
        if (caretColumn < Set()->GetShortestLength())
            ++caretColumn;
        break;
    case K_UP:
        consensusCaret = 1;
        break;
    default:
        if (consensusCaret == 1) {
            consensusCaret = 2;
        } else {
            consensusCaret = 0;
            caretRow = GetVerticalPosition() + 1;
        }
        break;
    }
}

// A page of rows; the caret keeps its row and column and shows only while its row is in view.
void PAlignmentEditView::PageRows(bool down)
{
    const long page = static_cast<long>(geometry.GetRowsPerPage());
    const long top = static_cast<long>(GetVerticalPosition());
    ScrollVerticallyTo(down ? top + page : top - page);
    InvalidateCaret();
    caretShown = IsCaretInView() && !window.IsHeaderShown();
    if (caretShown && consensusCaret == 0)
        caretLine = caretRow - GetVerticalPosition() + PAlignmentGeometry::kFixedLines;
    InvalidateCaret();
}

// Highlights ---------------------------------------------------------------------------------

bool PAlignmentEditView::IsCaretInRow() const
{
    return consensusCaret == 0 && caretRow >= 1 && caretRow <= Set()->GetRowCount();
}

void PAlignmentEditView::HideCaret()
{
    caretShown = false;
    InvalidateCaret();
}

PWR_CPoint PAlignmentEditView::Local(const PWR_CPoint& point) const
{
    return point - Origin();
}

std::string PAlignmentEditView::CaretRowText() const
{
    return IsCaretInRow() ? Set()->GetRowSequence(caretRow).str() : std::string();
}

// A match found with search position q covers q - 1 to q + pattern length - 2.
std::optional<PAlignmentBlock::Range> PAlignmentEditView::MatchRange() const
{
    if (!matchHighlighted || previousSearchPosition < 2 || searchPattern.empty())
        return std::nullopt;
    const std::size_t first = previousSearchPosition - 1;
    return Range{first, first + searchPattern.size() - 1};
}

std::optional<PAlignmentBlock::Range> PAlignmentEditView::HighlightedRange() const
{
    if (!HasRows() || highlightRow == 0 || highlightRow > Set()->GetRowCount())
        return std::nullopt;
    if (matchHighlighted)
        return MatchRange();
    if (selection && selectionStart >= 1 && selectionEnd >= selectionStart)
        return Range{static_cast<std::size_t>(selectionStart), static_cast<std::size_t>(selectionEnd)};
    if (rowSelected)
        return Range{1, Set()->GetRowLength(highlightRow)};
    return std::nullopt;
}

std::optional<PWR_CRect> PAlignmentEditView::GetBlockRectangle() const
{
    if (rowSelected || (!selection && !matchHighlighted))
        return std::nullopt;
    const std::optional<Range> range = HighlightedRange();
    if (!range || (matchHighlighted && !PAlignmentBlock::IsBetweenGaps(Set()->GetRowSequence(highlightRow).str(), *range)))
        return std::nullopt;
    const std::size_t top = GetVerticalPosition();
    const std::size_t first = std::max(range->first, firstVisibleColumn);
    const std::size_t last = std::min(range->last, lastVisibleColumn);
    if (highlightRow <= top || highlightRow > top + geometry.GetRowsPerPage() || first > last)
        return std::nullopt;
    const std::size_t position = GetHorizontalPosition();
    const int baseline = geometry.Baseline(highlightRow - top + PAlignmentGeometry::kFixedLines);
    const PWR_CPoint origin = Origin();
    return PWR_CRect(origin.x + geometry.CellX(first, position), origin.y + baseline - geometry.GetFontHeight() + 3,
                     origin.x + geometry.CellX(last, position) + geometry.GetCellWidth(), origin.y + baseline + 3);
}

bool PAlignmentEditView::IsInBlock(const PWR_CPoint& point) const
{
    const std::optional<PWR_CRect> block = GetBlockRectangle();
    return block && point.x >= block->left && point.x < block->right && point.y >= block->top &&
           point.y < block->bottom;
}

void PAlignmentEditView::InvalidateHighlightRow()
{
    if (highlightRow != 0)
        RedrawRowFrom(highlightRow, firstVisibleColumn);
}

void PAlignmentEditView::SetCursor(int cursor)
{
    WINDOW port = GetXVTWindow();
    if (port != nullptr && xvt_win_get_cursor(port) != cursor)
        xvt_win_set_cursor(port, cursor);
}

void PAlignmentEditView::RestoreCursor()
{
    SetCursor(savedCursor);
}

void PAlignmentEditView::ClearSelection()
{
    if (!HasRows())
        return;
    if (matchHighlighted) {
        InvalidateHighlightRow();
        matchHighlighted = false;
        selectionStart = selectionEnd = -1;
        searchPosition = caretColumn;
        Set()->SetSearchWrap(0);
        previousSearchPosition = 0;
        if (!dragMode)
            RestoreCursor();
        return;
    }
    if (selection) {
        InvalidateHighlightRow();
        selection = false;
        searchPosition = caretColumn;
        selectionStart = selectionEnd = -1;
        dragging = dragMode = false;
    }
    if (!rowSelected) {
        highlightRow = 0;
        if (!dragMode)
            RestoreCursor();
        return;
    }
    InvalidateHighlightRow();
    rowSelected = false;
}

void PAlignmentEditView::EndRowSelection()
{
    if (!rowSelected)
        return;
    InvalidateHighlightRow();
    rowSelected = false;
    highlightRow = 0;
    selectionStart = selectionEnd = -1;
}

void PAlignmentEditView::UnhighlightMatch()
{
    InvalidateHighlightRow();
    matchHighlighted = false;
}

// Mouse --------------------------------------------------------------------------------------

// A block moved by the last drag stays only when the primer windows built on the alignment
// may close; otherwise the row, the scroll position and the selection go back.
void PAlignmentEditView::ConfirmBlockMove(bool press)
{
    if (!blockMovePending)
        return;
    blockMovePending = false;
    if (press)
        dragging = dragMode = false;
    xvt_win_release_pointer();
    if (!ConfirmEdit()) {
        Set()->ReplaceRowText(snapshot.rowNumber, RWCString(snapshot.row), 1, SIZE_MAX);
        UpdateHorizontalRange();
        ScrollHorizontallyTo(snapshot.horizontal);
        selectionStart = snapshot.selectionStart;
        selectionEnd = snapshot.selectionEnd;
        Invalidate();
    }
    snapshot = {};
}

void PAlignmentEditView::MouseDown(const PWR_CPoint& point, short, bool, bool)
{
    SetKeyFocus();
    if (!HasRows())
        return;
    ConfirmBlockMove(true);
    const std::size_t rememberedColumn = caretColumn;
    highlightedPattern.clear();
    if (matchHighlighted && IsInBlock(point)) {
        PressOnMatch(point);
        return;
    }
    const PWR_CPoint local = Local(point);
    const PAlignmentGeometry::Area& residue = geometry.GetResidueArea();
    if (local.x < nameArea.left || local.x >= residue.right || local.y < residue.top || local.y >= residue.bottom) {
        ClearSelection();
        PlaceCaret();
        return;
    }
    const bool inResidues = local.x >= residue.left;
    if (inResidues && geometry.LineAt(static_cast<int>(local.y)) == PAlignmentGeometry::kFixedLines)
        return;
    const int lastCellEnd = residue.left + geometry.GetMargin() +
                            static_cast<int>(geometry.GetVisibleCells()) * geometry.GetCellWidth() - 2;
    if (inResidues && local.x > lastCellEnd) {
        ClearSelection();
        RowAtPoint(point);
        caretColumn = lastVisibleColumn;
        PlaceCaret();
        return;
    }
    if (matchHighlighted) {
        ClearSelection();
        selection = rowSelected = false;
    }
    RowAtPoint(point);
    ColumnAtPoint(point);
    if (rowSelected) {
        if (point == dragPoint)
            return;
        PressOnRowSelection(local, rememberedColumn);
    }
    if (selection) {
        if (IsInBlock(point)) {
            StartDrag(point);
            return;
        }
        ClearSelection();
        if (!inResidues && caretLine == PAlignmentGeometry::kFixedLines)
            caretRow = 1;
        PlaceCaret();
        return;
    }
    PlacePressedCaret(local);
}

// A movable match becomes a selection that is being dragged.
void PAlignmentEditView::PressOnMatch(const PWR_CPoint& point)
{
    const std::optional<Range> match = MatchRange();
    if (!match)
        return;
    matchHighlighted = false;
    rowSelected = false;
    selection = true;
    selectionStart = static_cast<long>(match->first);
    selectionEnd = static_cast<long>(match->last);
    StartDrag(point);
}

void PAlignmentEditView::PressOnRowSelection(const PWR_CPoint& local, std::size_t rememberedColumn)
{
    EndRowSelection();
    if (caretLine <= PAlignmentGeometry::kFixedLines) {
        caretRow = 1;
        consensusCaret = 0;
    }
    if (local.x < geometry.GetResidueArea().left + geometry.GetMargin())
        caretColumn = rememberedColumn;
}

// A press on a name moves the caret to that row, keeping its column in view.
void PAlignmentEditView::PlacePressedCaret(const PWR_CPoint& local)
{
    if (local.x < geometry.GetResidueArea().left) {
        if (caretLine <= PAlignmentGeometry::kFixedLines) {
            caretRow = 1;
            consensusCaret = 0;
        }
        const bool outOfView = caretColumn < firstVisibleColumn || caretColumn > lastVisibleColumn;
        if (IsCaretInRow() && Set()->GetRowLength(caretRow) >= firstVisibleColumn && outOfView)
            caretColumn = firstVisibleColumn;
    }
    PlaceCaret();
}

void PAlignmentEditView::StartDrag(const PWR_CPoint& point)
{
    dragPoint = point;
    dragging = dragMode = true;
    dragColumn = geometry.ColumnAt(static_cast<int>(Local(point).x), GetHorizontalPosition());
    SetCursor(kClosedHandCursor);
    xvt_win_trap_pointer(GetXVTWindow());
}

void PAlignmentEditView::MouseDouble(const PWR_CPoint& point, short, bool, bool)
{
    if (!HasRows())
        return;
    const PWR_CPoint local = Local(point);
    const PAlignmentGeometry::Area& residue = geometry.GetResidueArea();
    const int half = geometry.GetFontHeight() / 2;
    const int bandTop = geometry.Baseline(PAlignmentGeometry::kFixedLines + 1) - half;
    const int bandBottom = bandTop + static_cast<int>(geometry.GetRowsPerPage()) * geometry.GetLineHeight();
    if (local.x < nameArea.left || local.x >= residue.right || local.y < bandTop || local.y >= bandBottom)
        return;
    if (local.x < residue.left)
        DoubleOnName(point);
    else if (local.x >= residue.left + geometry.GetMargin())
        DoubleOnResidues(point);
}

bool PAlignmentEditView::IsOnRowName(const PWR_CPoint& local, std::size_t line, std::size_t row) const
{
    const std::string name = Set()->GetRowName(row).str().substr(0, PAlignmentGeometry::kNameLength);
    const int left = nameArea.left + geometry.GetMargin() / 2;
    const int baseline = geometry.Baseline(line);
    return local.x >= left && local.x <= left + PCGlobalUser::Current().GetCourier().GetTextWidth(name) &&
           local.y >= baseline - geometry.GetLineHeight() - 2 && local.y <= baseline + 2;
}

// A double-click on a row's name selects the whole row.
void PAlignmentEditView::DoubleOnName(const PWR_CPoint& point)
{
    const std::size_t line = LineAtPoint(point);
    if (selection)
        ClearSelection();
    if (line <= PAlignmentGeometry::kFixedLines)
        return;
    const std::size_t row = line - PAlignmentGeometry::kFixedLines + GetVerticalPosition();
    consensusCaret = 0;
    if (row > Set()->GetRowCount()) {
        caretRow = Set()->GetRowCount();
        EndRowSelection();
        return;
    }
    caretRow = row;
    if (rowSelected) {
        EndRowSelection();
        caretColumn = firstVisibleColumn;
    }
    if (!IsOnRowName(Local(point), line, row))
        return;
    rowSelected = true;
    highlightRow = caretRow;
    selectionStart = static_cast<long>(firstVisibleColumn);
    selectionEnd = static_cast<long>(std::min(lastVisibleColumn, Set()->GetRowLength(row)));
    HideCaret();
    InvalidateHighlightRow();
    searchPosition = 1;
}

// A double-click on residues selects the run between the gaps around it.
void PAlignmentEditView::DoubleOnResidues(const PWR_CPoint& point)
{
    if (!IsCaretInRow())
        return;
    ClearSelection();
    EndRowSelection();
    ColumnAtPoint(point);
    const std::string row = CaretRowText();
    if (row.empty())
        return;
    if (caretColumn > row.size()) {
        caretColumn = row.size();
        PlaceCaret();
        return;
    }
    if (row[caretColumn - 1] == '-') {
        PlaceCaret();
        return;
    }
    const std::optional<Range> run = PAlignmentBlock::RunAround(row, caretColumn);
    if (!run)
        return;
    selection = true;
    highlightRow = caretRow;
    selectionStart = static_cast<long>(run->first);
    selectionEnd = static_cast<long>(run->last);
    HideCaret();
    InvalidateHighlightRow();
    searchPosition = run->first;
    SetCursor(kOpenHandCursor);
}

void PAlignmentEditView::MouseMove(const PWR_CPoint& point, short, bool, bool)
{
    if (!HasRows())
        return;
    const PWR_CPoint local = Local(point);
    const PAlignmentGeometry::Area& residue = geometry.GetResidueArea();
    if (local.x < residue.left || local.x >= residue.right || local.y < residue.top || local.y >= residue.bottom) {
        if (!dragging)
            RestoreCursor();
        return;
    }
    const bool inBlock = IsInBlock(point);
    if ((selection || matchHighlighted) && inBlock && !dragMode) {
        SetCursor(kOpenHandCursor);
        return;
    }
    if (!dragging || !selection || rowSelected) {
        if (!dragMode)
            RestoreCursor();
        return;
    }
    DragBlock(point);
}

// The selection follows the pointer in whole cells, as far as the gaps beside it reach.
void PAlignmentEditView::DragBlock(const PWR_CPoint& point)
{
    const int cellWidth = geometry.GetCellWidth();
    const auto distance = static_cast<long>(point.x - dragPoint.x);
    if (std::abs(distance) < cellWidth || highlightRow == 0 || highlightRow > Set()->GetRowCount())
        return;
    const auto cells = static_cast<std::size_t>(std::abs(distance) / cellWidth);
    const bool left = distance < 0;
    std::string text = Set()->GetRowSequence(highlightRow).str();
    const Range before{static_cast<std::size_t>(std::max(0L, selectionStart)),
                       static_cast<std::size_t>(std::max(0L, selectionEnd))};
    Range block = before;
    const std::size_t moved =
        left ? PAlignmentBlock::MoveLeft(text, block, cells) : PAlignmentBlock::MoveRight(text, block, cells);
    if (moved == 0)
        return;
    if (!blockMovePending) {
        blockMovePending = true;
        snapshot = {selectionStart, selectionEnd, static_cast<long>(GetHorizontalPosition()), highlightRow,
                    Set()->GetRowSequence(highlightRow).str()};
    }
    selectionStart = static_cast<long>(block.first);
    selectionEnd = static_cast<long>(block.last);
    dragPoint = point;
    ApplyBlockMove(text, before, moved, left);
}

void PAlignmentEditView::ApplyBlockMove(const std::string& text, const Range& before, std::size_t moved, bool left)
{
    const Range changed{left ? before.first - moved : before.first, left ? before.last : before.last + moved};
    const std::size_t longest = Set()->GetLongestLength();
    Set()->ReplaceRowText(highlightRow, RWCString(text), changed.first, changed.last);
    dragColumn = left ? dragColumn - std::min(dragColumn, moved) : dragColumn + moved;
    selection = dragging = true;
    edited = true;
    if (Set()->GetLongestLength() != longest) {
        UpdateHorizontalRange();
        UpdateVisibleColumns();
        Invalidate();
        return;
    }
    ShowMovedBlock(changed, left);
}

// A block dragged out of sight brings the view after it; otherwise its row and the consensus
// are repainted from the first column that changed.
void PAlignmentEditView::ShowMovedBlock(const Range& changed, bool left)
{
    const auto position = static_cast<long>(GetHorizontalPosition());
    const std::size_t groupSize = geometry.GetGroupSize();
    const auto dragCell = static_cast<long>(PAlignmentGeometry::CellIndex(dragColumn, groupSize));
    const auto cells = static_cast<long>(geometry.GetVisibleCells());
    if (left && dragColumn > 0 && dragColumn < firstVisibleColumn)
        ScrollHorizontallyTo(std::max(0L, dragCell - 4));
    else if (!left && dragColumn > lastVisibleColumn)
        ScrollHorizontallyTo(std::min<long>(dragCell - cells + 6, horizontalBar->GetHigh()));
    else if (left && static_cast<std::size_t>(selectionEnd) < firstVisibleColumn)
        ScrollHorizontallyTo(std::max(0L, position - static_cast<long>(groupSize)));
    else if (!left && static_cast<std::size_t>(selectionStart) > lastVisibleColumn)
        ScrollHorizontallyTo(std::min<long>(position + static_cast<long>(groupSize), horizontalBar->GetHigh()));
    RedrawRowFrom(highlightRow, std::max(changed.first, firstVisibleColumn));
    RedrawConsensusFrom(std::max(changed.first, firstVisibleColumn));
}

void PAlignmentEditView::MouseUp(const PWR_CPoint& point, short, bool, bool)
{
    if (!HasRows())
        return;
    const bool moved = blockMovePending;
    ConfirmBlockMove(false);
    xvt_win_release_pointer();
    RestoreCursor();
    const PWR_CPoint local = Local(point);
    const PAlignmentGeometry::Area& residue = geometry.GetResidueArea();
    const int half = geometry.GetFontHeight() / 2;
    const int top = residue.top + PAlignmentGeometry::kTopOffset - half;
    const int bottom = top + static_cast<int>(geometry.GetRowsPerPage() + PAlignmentGeometry::kFixedLines) *
                                 geometry.GetLineHeight();
    const int right = residue.left + geometry.GetMargin() +
                      static_cast<int>(geometry.GetVisibleCells()) * geometry.GetCellWidth() - 2;
    const bool inText = local.x >= nameArea.left + geometry.GetMargin() && local.x <= right && local.y >= top &&
                        local.y <= bottom;
    if (!inText) {
        if (selection)
            dragging = dragMode = false;
        return;
    }
    if (local.x < residue.left && dragging) {
        dragging = dragMode = false;
        return;
    }
    if (rowSelected) {
        PlaceCaret();
        return;
    }
    if (!matchHighlighted && !selection) {
        Set()->SetSearchWrap(0);
        searchPosition = caretColumn;
    }
    if (matchHighlighted) {
        ClearSelection();
        selection = false;
        HideCaret();
        searchPosition = caretColumn;
        PlaceCaret();
        return;
    }
    // A click on a selection without moving it ends the selection.
    if (selection && point == dragPoint && !moved) {
        ClearSelection();
        dragPoint = PWR_CPoint();
        PlaceCaret();
    }
    if (selection) {
        dragging = dragMode = false;
        if (IsInBlock(point))
            SetCursor(kOpenHandCursor);
    }
}

// Keyboard -----------------------------------------------------------------------------------

void PAlignmentEditView::DoKey(const PWR_CKey& key)
{
    // Control keys belong to the menus; a view put aside takes none.
    if (!IsEnabled() || !HasRows() || key.IsControl())
        return;
    const int code = key.GetVirtualKey() != 0 ? key.GetVirtualKey() : key.GetChar();
    switch (code) {
    case K_HOME:
    case K_END:
        if (code == K_HOME)
            caretColumn = 1;
        else
            caretColumn = std::max(caretColumn, consensusCaret != 0 ? Set()->GetShortestLength() : CaretRowText().size());
        if (HasHighlight())
            ClearSelection();
        PlaceCaret();
        return;
    case K_PREV:
    case K_NEXT:
        PageRows(code == K_NEXT);
        return;
    default:
        break;
    }
    if (HasHighlight()) {
        EndHighlightByKey(code);
        return;
    }
    RemoveOrInsert(code);
}

void PAlignmentEditView::RemoveOrInsert(int code)
{
    switch (code) {
    case K_UP:
    case K_DOWN:
    case K_LEFT:
    case K_RIGHT:
        if (consensusCaret != 0)
            MoveCaretOnConsensus(code);
        else if (IsCaretInRow())
            MoveCaret(code);
        break;
    case ' ':
    case '-':
        if (consensusCaret != 0)
            InsertGapColumn();
        else if (IsCaretInRow())
            InsertGap();
        return;
    case K_DEL:
    case K_BS:
        if (consensusCaret != 0)
            DeleteGapColumn(code == K_BS);
        else if (IsCaretInRow())
            RemoveGap(code == K_BS);
        return;
    default:
        break;
    }
    EndEdit();
}

void PAlignmentEditView::EndEdit()
{
    if (Set()->IsEdited() != 0) {
        edited = true;
        Set()->SetEdited(0);
    }
    PlaceCaret();
}

void PAlignmentEditView::EndHighlightByKey(int code)
{
    HideCaret();
    if (matchHighlighted) {
        MoveCaretAfterMatch(code);
        ClearSelection();
        selection = false;
    } else if (selection) {
        MoveCaretAfterSelection(code);
        ClearSelection();
    } else if (code == K_DEL) {
        DeleteSelectedRow();
        return;
    } else {
        MoveCaretAfterRowSelection(code);
        EndRowSelection();
    }
    PlaceCaret();
}

void PAlignmentEditView::MoveCaretAfterMatch(int code)
{
    const std::optional<Range> match = MatchRange();
    switch (code) {
    case K_LEFT:
    case K_RIGHT:
        if (match)
            caretColumn = code == K_LEFT ? match->first : match->last;
        break;
    case K_DOWN:
        caretRow = std::min(highlightRow + 1, Set()->GetRowCount());
        consensusCaret = 0;
        break;
    case K_UP:
        caretRow = highlightRow > 1 ? highlightRow - 1 : 0;
        consensusCaret = highlightRow > 1 ? 0 : 2;
        break;
    default:
        caretColumn = searchPosition + 1;
        break;
    }
}

void PAlignmentEditView::MoveCaretAfterSelection(int code)
{
    switch (code) {
    case K_UP:
        caretRow = std::max<std::size_t>(caretRow, 2) - 1;
        break;
    case K_DOWN:
        caretRow = std::min(caretRow + 1, Set()->GetRowCount());
        break;
    case K_LEFT:
        caretColumn = static_cast<std::size_t>(std::max(1L, selectionStart));
        break;
    case K_RIGHT:
        caretColumn = static_cast<std::size_t>(std::max(1L, selectionEnd));
        break;
    default:
        break;
    }
}

void PAlignmentEditView::MoveCaretAfterRowSelection(int code)
{
    switch (code) {
    case K_RIGHT:
        caretColumn = Set()->GetRowLength(caretRow);
        break;
    case K_LEFT:
        caretColumn = 1;
        break;
    case K_DOWN:
        if (caretRow < Set()->GetRowCount()) {
            ++caretRow;
            caretColumn = std::min(Set()->GetRowLength(caretRow), lastVisibleColumn);
        }
        break;
    case K_UP:
        if (caretRow > 1) {
            --caretRow;
            caretColumn = 1;
        }
        break;
    default:
        break;
    }
}

// A gap at the caret; the residues behind it move right into the next gap of the row.
void PAlignmentEditView::InsertGap()
{
    if (!IsCaretInView())
        PlaceCaret();
    const std::size_t column = caretColumn;
    if (column == 0 || column > Set()->GetRowLength(caretRow) || !ConfirmEdit())
        return;
    const std::size_t longest = Set()->GetLongestLength();
    const bool atRightEdge = column == lastVisibleColumn;
    if (Set()->InsertGap(caretRow, column - 1) == 0)
        return;
    UpdateHorizontalRange();
    if (Set()->GetLongestLength() > longest && atRightEdge)
        ScrollHorizontallyTo(std::min<long>(static_cast<long>(GetHorizontalPosition() + geometry.GetVisibleCells() / 4),
                                            horizontalBar->GetHigh()));
    ShowRowEdit(column, longest);
    ++caretColumn;
    PlaceCaret();
}

void PAlignmentEditView::ShowRowEdit(std::size_t column, std::size_t longestBefore)
{
    edited = true;
    Set()->SetEdited(0);
    RedrawRowFrom(caretRow, std::max(column, firstVisibleColumn));
    RedrawConsensusFrom(std::max(column, firstVisibleColumn));
    if (Set()->GetLongestLength() != longestBefore)
        InvalidateLocal(geometry.LineArea(PAlignmentGeometry::kFixedLines, firstVisibleColumn, GetHorizontalPosition()));
}

// A gap column at the caret, in every row that reaches it.
void PAlignmentEditView::InsertGapColumn()
{
    const std::size_t column = caretColumn;
    if (column == 0 || column > Set()->GetShortestLength() || !ConfirmEdit())
        return;
    if (Set()->InsertGapColumn(column - 1) == 0)
        return;
    edited = true;
    UpdateHorizontalRange();
    Set()->SetEdited(0);
    RedrawColumnsFrom(std::max(column, firstVisibleColumn));
    ++caretColumn;
    PlaceCaret();
}

// Delete takes out the gap at the caret, Backspace the one before it; a residue stays.
void PAlignmentEditView::RemoveGap(bool backspace)
{
    if (!IsCaretInView())
        PlaceCaret();
    if (backspace && caretColumn <= 1)
        return;
    const std::size_t column = backspace ? caretColumn - 1 : caretColumn;
    const std::string row = CaretRowText();
    if (column == 0 || column > row.size() || row[column - 1] != '-') {
        EndEdit();
        return;
    }
    if (!ConfirmEdit())
        return;
    const std::size_t longest = Set()->GetLongestLength();
    if (Set()->RemoveGap(caretRow, column - 1) == 0)
        return;
    UpdateHorizontalRange();
    ShowRowEdit(column, longest);
    if (backspace)
        --caretColumn;
    PlaceCaret();
}

// A column that is a gap in every row goes from every row.
void PAlignmentEditView::DeleteGapColumn(bool backspace)
{
    const std::size_t current = caretColumn;
    if (current == 0 || current > Set()->GetShortestLength())
        return;
    const std::size_t column = backspace ? current - 1 : current;
    if (column == 0 || !IsGapColumn(column) || !ConfirmEdit())
        return;
    Set()->DeleteColumn(column - 1);
    caretColumn = backspace ? current - 1 : std::max<std::size_t>(1, std::min(current, Set()->GetShortestLength()));
    edited = true;
    UpdateHorizontalRange();
    Set()->SetEdited(0);
    RedrawColumnsFrom(std::max(caretColumn, firstVisibleColumn));
    PlaceCaret();
}

bool PAlignmentEditView::IsGapColumn(std::size_t column) const
{
    for (std::size_t row = 1; row <= Set()->GetRowCount(); ++row) {
        const RWCString& text = Set()->GetRowSequence(row);
        if (column == 0 || column > text.length() || text(column - 1) != '-')
            return false;
    }
    return true;
}

// The selected row leaves the alignment; at least two rows stay.
void PAlignmentEditView::DeleteSelectedRow()
{
    const std::size_t count = Set()->GetRowCount();
    if (count <= 2 || caretRow == 0 || caretRow > count)
        return;
    const std::size_t nextRow = caretRow == count ? count - 1 : caretRow;
    if (!ConfirmEdit() || Set()->RemoveRow(caretRow - 1) == 0)
        return;
    edited = true;
    rowSelected = false;
    highlightRow = 0;
    selectionStart = selectionEnd = -1;
    Set()->SetEdited(0);
    UpdateVerticalRange();
    UpdateHorizontalRange();
    UpdateVisibleColumns();
    window.UpdateTitleAndViews();
    Invalidate();
    caretRow = nextRow;
    PlaceCaret();
}

// Find and Go To -----------------------------------------------------------------------------

bool PAlignmentEditView::FindNext(const std::string& pattern)
{
    if (!HasRows() || !IsCaretInRow())
        return false;
    HideCaret();
    return selection ? FindInSelection(pattern) : FindInRow(pattern);
}

bool PAlignmentEditView::FindInSelection(const std::string& pattern)
{
    const long found = Set()->FindPattern(caretRow, searchPosition, caretColumn, RWCString(pattern), 1);
    if (Set()->GetSearchWrap() != 0)
        return false;
    if (found < 0 || found + static_cast<long>(pattern.size()) > selectionEnd) {
        matchHighlighted = false;
        InvalidateHighlightRow();
        searchPosition = previousSearchPosition = 0;
        return false;
    }
    matchHighlighted = true;
    searchPosition = static_cast<std::size_t>(found) + 2;
    previousSearchPosition = searchPosition;
    ShowMatch();
    highlightedPattern = pattern;
    return true;
}

bool PAlignmentEditView::FindInRow(const std::string& pattern)
{
    if (!rowSelected)
        highlightRow = caretRow;
    else
        caretColumn = 1;
    const long found = Set()->FindPattern(caretRow, searchPosition, caretColumn, RWCString(pattern), 0);
    if (found < 0) {
        matchHighlighted = false;
        if (rowSelected) {
            ScrollHorizontallyTo(0);
            searchPosition = 1;
        } else {
            InvalidateHighlightRow();
        }
        previousSearchPosition = 0;
        return false;
    }
    if (rowSelected && !matchHighlighted)
        InvalidateHighlightRow();
    matchHighlighted = true;
    searchPosition = static_cast<std::size_t>(found) + 2;
    previousSearchPosition = searchPosition;
    ShowMatch();
    // A match on the row's last residue: the next search starts again at the row's start.
    if (static_cast<std::size_t>(found) + 1 == Set()->GetRowLength(caretRow))
        searchPosition = 1;
    highlightedPattern = pattern;
    return true;
}

// The highlight moves to the match, which is scrolled into view when any of it is out of view.
void PAlignmentEditView::ShowMatch()
{
    InvalidateHighlightRow();
    const std::optional<Range> match = MatchRange();
    if (!match)
        return;
    if (match->first < firstVisibleColumn || match->last > lastVisibleColumn)
        ScrollHorizontallyTo(static_cast<long>(PAlignmentGeometry::CellIndex(match->first, geometry.GetGroupSize())));
    const std::size_t top = GetVerticalPosition();
    const std::size_t rowsPerPage = geometry.GetRowsPerPage();
    if (highlightRow <= top)
        ScrollVerticallyTo(static_cast<long>(highlightRow) - 1);
    else if (highlightRow > top + rowsPerPage)
        ScrollVerticallyTo(static_cast<long>(highlightRow - rowsPerPage));
    InvalidateHighlightRow();
    ShowCaretPosition();
}

void PAlignmentEditView::GoToColumn(std::size_t column)
{
    caretColumn = column;
    PlaceCaret();
}

std::size_t PAlignmentEditView::GetGoToLimit() const
{
    if (!HasRows())
        return 0;
    return consensusCaret != 0 ? Set()->GetShortestLength() : CaretRowText().size();
}

bool PAlignmentEditView::ConfirmEdit()
{
    return window.GetHost().GetDependents().ConfirmAndClose(PSequenceDependents::kPrimerDesign);
}

// Repaint requests ---------------------------------------------------------------------------

void PAlignmentEditView::InvalidateLocal(const PAlignmentGeometry::Area& area)
{
    if (WINDOW port = GetXVTWindow()) {
        const RCT rect = ToRect(area, Origin());
        xvt_dwin_invalidate_rect(port, &rect);
    }
}

PAlignmentGeometry::Area PAlignmentEditView::CaretArea() const
{
    const int x = geometry.CellX(caretColumn, GetHorizontalPosition());
    const int bottom = geometry.Baseline(caretLine) + 3;
    return {x, bottom - geometry.GetFontHeight(), x + kCaretWidth, bottom};
}

// The caret where it was last painted goes, and where it is now comes.
void PAlignmentEditView::InvalidateCaret()
{
    if (paintedCaret) {
        InvalidateLocal(*paintedCaret);
        paintedCaret.reset();
    }
    if (caretShown)
        InvalidateLocal(CaretArea());
}

void PAlignmentEditView::RedrawColumnsFrom(std::size_t column)
{
    PAlignmentGeometry::Area area = geometry.LineArea(1, column, GetHorizontalPosition());
    area.bottom = geometry.GetResidueArea().bottom;
    InvalidateLocal(area);
}

void PAlignmentEditView::RedrawConsensusFrom(std::size_t column)
{
    PAlignmentGeometry::Area area = geometry.LineArea(1, column, GetHorizontalPosition());
    area.bottom = geometry.LineArea(2, column, GetHorizontalPosition()).bottom;
    InvalidateLocal(area);
}

void PAlignmentEditView::RedrawRowFrom(std::size_t row, std::size_t column)
{
    const std::size_t top = GetVerticalPosition();
    if (row <= top || row > top + geometry.GetRowsPerPage())
        return;
    InvalidateLocal(geometry.LineArea(row - top + PAlignmentGeometry::kFixedLines, column, GetHorizontalPosition()));
}

// Drawing ------------------------------------------------------------------------------------

void PAlignmentEditView::Draw(const PWR_CRect& clip)
{
    if (!HasRows())
        return;
    WINDOW port = GetXVTWindow();
    const PWR_CPoint origin = Origin();
    const RCT whole = ToRect({nameArea.left, nameArea.top, geometry.GetResidueArea().right, nameArea.bottom}, origin);
    const RCT clipRect = PWR_CRect::FromRCT(whole).Intersection(clip).ToRCT();
    xvt_dwin_set_clip(port, &clipRect);
    const CPEN noPen{1, PAT_HOLLOW, P_SOLID, COLOR_WHITE};
    const CBRUSH white{PAT_SOLID, COLOR_WHITE};
    xvt_dwin_set_cpen(port, &noPen);
    xvt_dwin_set_cbrush(port, &white);
    xvt_dwin_draw_rect(port, &whole);
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    xvt_dwin_set_back_color(port, COLOR_WHITE);
    xvt_dwin_set_draw_mode(port, M_COPY);
    UpdateVisibleColumns();
    DrawNames();
    DrawSeparators();
    DrawConsensus();
    DrawRows();
    DrawColumnNumbers();
    DrawCaret();
    xvt_dwin_set_clip(port, nullptr);
    if (caretShown && !window.IsHeaderShown())
        paintedCaret = CaretArea();
    lastDrawnHorizontal = static_cast<long>(GetHorizontalPosition());
    lastDrawnVertical = static_cast<long>(GetVerticalPosition());
}

void PAlignmentEditView::DrawLine(int x, int baseline, const std::string& text) const
{
    const PWR_CPoint origin = Origin();
    xvt_dwin_draw_text_pitched(GetXVTWindow(), x + static_cast<int>(origin.x), baseline + static_cast<int>(origin.y),
                               text, geometry.GetCellWidth());
}

void PAlignmentEditView::DrawNames() const
{
    const int left = nameArea.left + geometry.GetMargin() / 2;
    DrawLine(left, geometry.Baseline(1), kMajorityLabel);
    DrawLine(left, geometry.Baseline(2), kMinorityLabel);
    const std::size_t top = GetVerticalPosition();
    const std::size_t shown = std::min(geometry.GetRowsPerPage(), Set()->GetRowCount() - std::min(top, Set()->GetRowCount()));
    for (std::size_t i = 0; i < shown; ++i)
        DrawLine(left, geometry.Baseline(PAlignmentGeometry::kFixedLines + 1 + i),
                 Fitted(Set()->GetRowName(top + i + 1).str(), PAlignmentGeometry::kNameLength));
}

void PAlignmentEditView::DrawSeparators() const
{
    WINDOW port = GetXVTWindow();
    const PWR_CPoint origin = Origin();
    const PAlignmentGeometry::Area& residue = geometry.GetResidueArea();
    const CPEN black{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(port, &black);
    for (int lines : {2, 3}) {
        const int y = residue.top + lines * geometry.GetLineHeight() + 6 + static_cast<int>(origin.y);
        xvt_dwin_draw_set_pos(port, {residue.left + static_cast<int>(origin.x), y});
        xvt_dwin_draw_line(port, {residue.right + static_cast<int>(origin.x), y});
    }
}

// The set's consensus is that of the visible columns; it is counted again only when the view
// shows other columns than it was counted for, since the edits keep it up to date.
void PAlignmentEditView::DrawConsensus()
{
    const std::size_t position = GetHorizontalPosition();
    const int x = geometry.GetResidueArea().left + geometry.GetMargin();
    if (Set()->GetShortestLength() < firstVisibleColumn) {
        const std::string blank(geometry.GetVisibleCells(), ' ');
        DrawLine(x, geometry.Baseline(1), blank);
        DrawLine(x, geometry.Baseline(2), blank);
        return;
    }
    if (consensusFirst != firstVisibleColumn || consensusLast != lastVisibleColumn) {
        Set()->ComputeConsensus(firstVisibleColumn, lastVisibleColumn);
        consensusFirst = firstVisibleColumn;
        consensusLast = lastVisibleColumn;
    }
    DrawLine(x, geometry.Baseline(1), geometry.ConsensusLine(Set()->GetMajorityConsensus().str(), position));
    DrawLine(x, geometry.Baseline(2), geometry.ConsensusLine(Set()->GetMinorityConsensus().str(), position));
}

void PAlignmentEditView::DrawRows() const
{
    const std::size_t position = GetHorizontalPosition();
    const std::size_t top = GetVerticalPosition();
    const std::size_t rows = Set()->GetRowCount();
    const std::size_t shown = std::min(geometry.GetRowsPerPage(), rows - std::min(top, rows));
    const int x = geometry.GetResidueArea().left + geometry.GetMargin();
    for (std::size_t i = 0; i < shown; ++i) {
        const std::size_t line = PAlignmentGeometry::kFixedLines + 1 + i;
        const RWCString row = Set()->GetRowSequence(top + i + 1);
        DrawLine(x, geometry.Baseline(line), geometry.RowLine(row.str(), position));
        if (top + i + 1 == highlightRow)
            DrawHighlight(line, row.str());
    }
}

// The highlighted columns of the row, white on black over the plain line.
void PAlignmentEditView::DrawHighlight(std::size_t line, const std::string& row) const
{
    const std::optional<Range> range = HighlightedRange();
    if (!range)
        return;
    const std::size_t first = std::max(range->first, firstVisibleColumn);
    const std::size_t last = std::min({range->last, lastVisibleColumn, row.size()});
    if (first > last)
        return;
    WINDOW port = GetXVTWindow();
    const std::size_t position = GetHorizontalPosition();
    const int baseline = geometry.Baseline(line);
    const int left = geometry.CellX(first, position);
    const int right = geometry.CellX(last, position) + geometry.GetCellWidth();
    const RCT block = ToRect({left, baseline - geometry.GetFontHeight() + 3, right, baseline + 3}, Origin());
    const CBRUSH black{PAT_SOLID, COLOR_BLACK};
    const CPEN noPen{1, PAT_HOLLOW, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(port, &noPen);
    xvt_dwin_set_cbrush(port, &black);
    xvt_dwin_draw_rect(port, &block);
    xvt_dwin_set_fore_color(port, COLOR_WHITE);
    DrawLine(left, baseline,
             PAlignmentGeometry::GroupFromColumn(row.substr(first - 1, last - first + 1), first, geometry.GetGroupSize()));
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
}

// Every visible column number that is a multiple of 10, on its column.
void PAlignmentEditView::DrawColumnNumbers() const
{
    const std::size_t position = GetHorizontalPosition();
    const int baseline = geometry.Baseline(PAlignmentGeometry::kFixedLines);
    const std::size_t last = std::min(lastVisibleColumn, Set()->GetLongestLength());
    for (std::size_t column = PAlignmentGeometry::FirstNumberedColumn(firstVisibleColumn); column <= last; column += 10)
        DrawLine(geometry.CellX(column, position), baseline, std::to_string(column));
}

void PAlignmentEditView::DrawCaret() const
{
    if (!caretShown || window.IsHeaderShown())
        return;
    WINDOW port = GetXVTWindow();
    const RCT bar = ToRect(CaretArea(), Origin());
    const CBRUSH black{PAT_SOLID, COLOR_BLACK};
    const CPEN noPen{1, PAT_HOLLOW, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(port, &noPen);
    xvt_dwin_set_cbrush(port, &black);
    xvt_dwin_draw_rect(port, &bar);
}
