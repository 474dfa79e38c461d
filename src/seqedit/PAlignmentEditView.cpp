#include "seqedit/PAlignmentEditView.h"

#include "seqedit/PAlignmentScrollBar.h"
#include "seqedit/PTarvelynWindow.h"

#include "align/MSAlignmentSet.h"
#include "app/PSequence.h"
#include "app/PSequenceDoc.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>

namespace {

const PWR_CFont& CourierFont()
{
    return PCGlobalUser::Current().GetCourier();
}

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

PAlignmentEditView::PAlignmentEditView(PWR_CSubview* enclosure, const PWR_CRect& frame, MSAlignmentSet* alignment,
                                       PTarvelynWindow& tarvelyn)
    : PWR_CSubview(enclosure, frame), window(tarvelyn), set(alignment)
{
    if (set == nullptr)
        return;
    BuildScrollBars();
    LayOut();
    SetAlignmentSet(set);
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

bool PAlignmentEditView::HasRows() const
{
    return set != nullptr && set->GetRowCount() > 0;
}

PWR_CPoint PAlignmentEditView::Origin() const
{
    return GetGlobalFrame().TopLeft();
}

void PAlignmentEditView::SetAlignmentSet(MSAlignmentSet* alignment)
{
    set = alignment;
    if (horizontalBar == nullptr)
        return;
    edited = false;
    ResetCaret();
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
    if (horizontalBar == nullptr)
        return;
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
    const PWR_CFont& font = CourierFont();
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
    if (horizontalBar == nullptr)
        return;
    const std::size_t rowsPerPage = geometry.GetRowsPerPage();
    LayOut();
    if (rowsPerPage != geometry.GetRowsPerPage())
        UpdateVerticalRange();
    UpdateVisibleColumns();
    Invalidate();
}

std::size_t PAlignmentEditView::GetHorizontalPosition() const
{
    return horizontalBar == nullptr ? 0 : static_cast<std::size_t>(std::max(0, horizontalBar->GetPosition()));
}

std::size_t PAlignmentEditView::GetVerticalPosition() const
{
    return verticalBar == nullptr ? 0 : static_cast<std::size_t>(std::max(0, verticalBar->GetPosition()));
}

void PAlignmentEditView::UpdateVisibleColumns()
{
    const std::size_t position = GetHorizontalPosition();
    firstVisibleColumn = geometry.FirstVisibleColumn(position);
    lastVisibleColumn = geometry.LastVisibleColumn(position);
    if (set != nullptr)
        set->SetColumnRange(firstVisibleColumn, lastVisibleColumn);
}

void PAlignmentEditView::UpdateHorizontalRange()
{
    if (horizontalBar == nullptr || set == nullptr)
        return;
    const auto maximum =
        static_cast<int>(PAlignmentGeometry::HorizontalMaximum(set->GetLongestLength(), geometry.GetGroupSize()));
    const int position = std::min(horizontalBar->GetPosition(), maximum);
    horizontalBar->SetRange(0, maximum);
    horizontalBar->SetPosition(position);
}

void PAlignmentEditView::UpdateVerticalRange()
{
    if (verticalBar == nullptr || set == nullptr)
        return;
    const auto maximum =
        static_cast<int>(PAlignmentGeometry::VerticalMaximum(set->GetRowCount(), geometry.GetRowsPerPage()));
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
    verticalBar->SetPosition(static_cast<int>(std::clamp<long>(position, verticalBar->GetLow(), verticalBar->GetHigh())));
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
    caretRow = std::clamp<std::size_t>(caretRow, 1, set->GetRowCount());
    ScrollColumnIntoView(set->GetRowLength(caretRow));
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
    ScrollColumnIntoView(set->GetShortestLength());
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

void PAlignmentEditView::ShowCaretPosition()
{
    if (caretColumn != lastShownCaretColumn || firstDisplay)
        window.ShowPosition(static_cast<long>(caretColumn));
    firstDisplay = false;
    lastShownCaretColumn = caretColumn;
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
    if (caretLine > PAlignmentGeometry::kFixedLines && set != nullptr)
        caretRow = std::min(caretLine - PAlignmentGeometry::kFixedLines + GetVerticalPosition(), set->GetRowCount());
    else if (caretLine < PAlignmentGeometry::kFixedLines)
        consensusCaret = static_cast<int>(caretLine);
    return caretRow;
}

// A press on a row or a consensus line puts the caret there; the column-number line has none.
void PAlignmentEditView::MouseDown(const PWR_CPoint& point, short, bool, bool)
{
    SetKeyFocus();
    if (!HasRows())
        return;
    const PWR_CPoint local(point.x - Origin().x, point.y - Origin().y);
    const PAlignmentGeometry::Area& residue = geometry.GetResidueArea();
    if (local.x < residue.left || local.x >= residue.right || local.y >= residue.bottom)
        return;
    const std::size_t line = geometry.LineAt(static_cast<int>(local.y));
    if (line == 0 || line == PAlignmentGeometry::kFixedLines)
        return;
    RowAtPoint(point);
    ColumnAtPoint(point);
    PlaceCaret();
}

void PAlignmentEditView::DoKey(const PWR_CKey& key)
{
    if (!HasRows())
        return;
    const int virtualKey = key.GetVirtualKey();
    switch (virtualKey) {
    case K_HOME:
        caretColumn = 1;
        break;
    case K_END:
        caretColumn = consensusCaret != 0 ? set->GetShortestLength() : set->GetRowLength(caretRow);
        break;
    case K_PREV:
    case K_NEXT:
        PageRows(virtualKey == K_NEXT);
        return;
    case K_UP:
    case K_DOWN:
    case K_LEFT:
    case K_RIGHT:
        if (consensusCaret != 0)
            MoveCaretOnConsensus(virtualKey);
        else
            MoveCaret(virtualKey);
        break;
    default:
        return;
    }
    PlaceCaret();
}

void PAlignmentEditView::MoveCaret(int virtualKey)
{
    switch (virtualKey) {
    case K_LEFT:
        caretColumn = caretColumn > 1 ? caretColumn - 1 : 1;
        break;
    case K_RIGHT:
        if (caretColumn < set->GetRowLength(caretRow))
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
        if (caretRow < set->GetRowCount())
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
        if (caretColumn < set->GetShortestLength())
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
    xvt_dwin_set_font(port, CourierFont());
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
    const std::size_t shown = std::min(geometry.GetRowsPerPage(), set->GetRowCount() - std::min(top, set->GetRowCount()));
    for (std::size_t i = 0; i < shown; ++i)
        DrawLine(left, geometry.Baseline(PAlignmentGeometry::kFixedLines + 1 + i),
                 Fitted(set->GetRowName(top + i + 1).str(), PAlignmentGeometry::kNameLength));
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
    if (set->GetShortestLength() < firstVisibleColumn) {
        const std::string blank(geometry.GetVisibleCells(), ' ');
        DrawLine(x, geometry.Baseline(1), blank);
        DrawLine(x, geometry.Baseline(2), blank);
        return;
    }
    if (consensusFirst != firstVisibleColumn || consensusLast != lastVisibleColumn) {
        set->ComputeConsensus(firstVisibleColumn, lastVisibleColumn);
        consensusFirst = firstVisibleColumn;
        consensusLast = lastVisibleColumn;
    }
    DrawLine(x, geometry.Baseline(1), geometry.ConsensusLine(set->GetMajorityConsensus().str(), position));
    DrawLine(x, geometry.Baseline(2), geometry.ConsensusLine(set->GetMinorityConsensus().str(), position));
}

void PAlignmentEditView::DrawRows() const
{
    const std::size_t position = GetHorizontalPosition();
    const std::size_t top = GetVerticalPosition();
    const std::size_t rows = set->GetRowCount();
    const std::size_t shown = std::min(geometry.GetRowsPerPage(), rows - std::min(top, rows));
    const int x = geometry.GetResidueArea().left + geometry.GetMargin();
    for (std::size_t i = 0; i < shown; ++i)
        DrawLine(x, geometry.Baseline(PAlignmentGeometry::kFixedLines + 1 + i),
                 geometry.RowLine(set->GetRowSequence(top + i + 1).str(), position));
}

// Every visible column number that is a multiple of 10, on its column.
void PAlignmentEditView::DrawColumnNumbers() const
{
    const std::size_t position = GetHorizontalPosition();
    const int baseline = geometry.Baseline(PAlignmentGeometry::kFixedLines);
    const std::size_t last = std::min(lastVisibleColumn, set->GetLongestLength());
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
