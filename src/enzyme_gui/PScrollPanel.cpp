/*
 * Lays out and draws site labels in a scrollable view, where a label's level chooses its row and
 * its position the column. SetItems stores the labels, fixes the row count of a standing map and
 * sets the bar ranges; Draw then reads the bar positions afresh and derives each coordinate from
 * them, so no pixel positions are kept between draws. The sequence length has to be set before
 * SetItems, which uses it to decide whether the horizontal bar can move. A vertical scroll
 * repaints this panel, while a horizontal one is handed to the enclosing view.
 */
#include "enzyme_gui/PScrollPanel.h"

#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PCGlobalUser.h"
#include "enzyme/PEnzymeSites2.h"

#include <algorithm>
#include <cmath>

namespace {

void SetUpBar(PWR_NScrollBar& bar)
{
    bar.SetRange(0, 0);
    bar.SetPosition(0);
    bar.SetLineStep(1);
    bar.SetPageStep(20);
}

void Line(WINDOW win, PNT from, PNT to)
{
    xvt_dwin_draw_set_pos(win, from);
    xvt_dwin_draw_line(win, to);
}

} // namespace

PScrollPanel::PScrollPanel(PWR_CSubview* enclosure, const PWR_CRect& region, bool withHorizontalBar, bool offsetFlag,
                           float letterPitch)
    : PWR_CSubview(enclosure, region), offset(offsetFlag), pitch(letterPitch)
{
    const PWR_CRect local = GetLocalFrame();
    verticalBar = new PWR_NScrollBar(this, PWR_CRect(local.right - kBarWidth, local.top, local.right, local.bottom));
    SetUpBar(*verticalBar);
    if (withHorizontalBar) {
        // Ends one bar width short of the right edge, so that the two bars do not overlap in the
        // corner.
        horizontalBar = new PWR_NScrollBar(
            this, PWR_CRect(local.left, local.bottom - kBarWidth, local.right - kBarWidth, local.bottom),
            PWR_NScrollBar::HORIZONTAL);
        SetUpBar(*horizontalBar);
        verticalBar->SetGlue(0xFFFFFF);
        horizontalBar->SetGlue(0xFF00FFFF);
    }
    lineHeight = PCGlobalUser::Current().GetBoldHelvetica().GetLineHeight();
}

PScrollPanel::~PScrollPanel() = default;

void PScrollPanel::SetItems(const std::vector<PEnzymeSites2*>& labels, bool hangingMode, long span)
{
    if (horizontalBar != nullptr)
        SetHorizontalRange(span);
    hanging = hangingMode;
    items = labels;
    long maxLevel = 0;
    for (const PEnzymeSites2* label : items)
        maxLevel = std::max(maxLevel, label->GetLevel());
    // Turns levels counted up from the baseline into rows counted down from the top. With a height
    // of 200, lines of 16 and a highest level of 4, rows is 13 + 1 = 14, so level 0 moves to row
    // 14 and level 4 to row 10. The caller's labels are changed in place, so another call needs
    // their levels set anew.
    if (!hanging) {
        const float height = GetFrame().Height();
        rows = static_cast<long>(std::max(height / static_cast<float>(lineHeight) + 1.0f,
                                          static_cast<float>(maxLevel + 1))) + 1;
        for (PEnzymeSites2* label : items)
            label->SetLevel(rows - label->GetLevel());
    }
    verticalBar->SetLineStep(1);
    verticalBar->SetPageStep(4);
    if (horizontalBar != nullptr) {
        horizontalBar->SetLineStep(1);
        horizontalBar->SetPageStep(50);
    }
    // Passes the highest level as it was before the flip, and relies on hanging being set already.
    SetVerticalRange(maxLevel);
}

void PScrollPanel::SetHorizontalRange(long span)
{
    const float barWidth = horizontalBar->GetFrame().Width();
    // The whole sequence fits in the bar's width, so there is nothing to scroll.
    if (barWidth > pitch * static_cast<float>(sequenceLength)) {
        horizontalBar->SetRange(0, 0);
        horizontalBar->SetPosition(0);
        return;
    }
    horizontalBar->SetRange(0, static_cast<int>(span / kPositionsPerUnit));
    horizontalBar->SetPosition(kPositionsPerUnit * horizontalBar->GetPosition());
}

void PScrollPanel::SetVerticalRange(long maxLevel)
{
    const float height = GetFrame().Height();
    const float visible = horizontalBar != nullptr ? static_cast<float>(static_cast<int>(height - kBarWidth) / lineHeight)
                                                   : height / static_cast<float>(lineHeight);
    // With a highest level of 20 and 10 visible rows, vmax is 11 and the range ends at 12. A
    // hanging map opens at the top, a standing one at the far end, where its baseline is.
    const long vmax = std::max(0L, static_cast<long>(static_cast<float>(maxLevel) - visible + 1.0f));
    verticalBar->SetRange(0, static_cast<int>(vmax + 1));
    verticalBar->SetPosition(hanging ? 0 : static_cast<int>(vmax + 1));
}

float PScrollPanel::GetHScrollOffset() const
{
    return static_cast<float>(horizontalBar->GetPosition()) * static_cast<float>(kPositionsPerUnit);
}

// The baseline moves with the rows. In a standing map with a frame from 0 to 200, lines of 16, 14
// rows and the bar at 1, it is 200 - 192 + 208 - 16 = 200, the bottom edge.
int PScrollPanel::BaselineY() const
{
    const RCT frame = GetGlobalFrame().ToRCT();
    const int v = verticalBar->GetPosition();
    if (hanging)
        return frame.top - 1 - v * lineHeight;
    const int height = frame.bottom - frame.top;
    return frame.bottom - (height / lineHeight) * lineHeight + static_cast<int>(rows - 1) * lineHeight -
           v * lineHeight;
}

void PScrollPanel::Draw(const PWR_CRect& clip)
{
    WINDOW win = GetXVTWindow();
    const RCT frame = GetGlobalFrame().ToRCT();
    const int barWidth = static_cast<int>(kBarWidth);
    const RCT shown{frame.left, frame.top, frame.right - barWidth,
                    horizontalBar != nullptr ? frame.bottom - barWidth : frame.bottom};
    xvt_dwin_set_clip(win, &shown);
    PCGlobalUser::Current().GetDefaultEnvironment().SetDrawingEnv(win);
    xvt_dwin_draw_rect(win, &frame);
    const int p5 = horizontalBar != nullptr ? static_cast<int>(GetHScrollOffset()) : 0;
    const PEnzymeSites2* previous = nullptr;
    for (const PEnzymeSites2* label : items) {
        // Labels come largest position first, so once one lies left of the view the rest do too.
        if (horizontalBar != nullptr && label->GetPosition() < static_cast<unsigned long>(p5))
            break;
        DrawLabel(win, *label, previous != nullptr && previous->GetPosition() == label->GetPosition(), p5);
        previous = label;
    }
    // The clip left out the strips under the bars, so it is lifted before the base class draws.
    xvt_dwin_set_clip(win, nullptr);
    PWR_CSubview::Draw(clip);
}

void PScrollPanel::DrawLabel(WINDOW win, const PEnzymeSites2& label, bool sameAsPrevious, int p5) const
{
    const RCT frame = GetGlobalFrame().ToRCT();
    const int v = verticalBar->GetPosition();
    const long level = label.GetLevel();
    const int y = hanging ? frame.top + static_cast<int>(level + 1) * lineHeight - v * lineHeight
                          : frame.top + static_cast<int>(level - 1) * lineHeight - v * lineHeight + lineHeight / 2;
    const int shift = offset ? 0 : (horizontalBar != nullptr ? 1 : 3);
    // With a pitch of 8, position 120 in a view starting at 100 lands 160 pixels from the left
    // edge, less the shift.
    const int x = frame.left - shift +
                  static_cast<int>(std::lround(static_cast<float>(static_cast<long>(label.GetPosition()) - p5) * pitch));
    PWR_CFont nameFont = PCGlobalUser::Current().GetCourier();
    nameFont.SetSize(10);
    nameFont.SetStyle(XVT_FS_BOLD);
    xvt_dwin_set_font(win, nameFont);
    xvt_dwin_set_fore_color(win, COLOR_BLACK);
    xvt_dwin_set_opaque_text(win, false);
    xvt_dwin_draw_text(win, x + 10, y, label.GetName());
    // Labels at one position are neighbours in the sorted list; the first has drawn the arrow and
    // leader, so the others add just their names.
    if (sameAsPrevious)
        return;
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    const CBRUSH hollow{PAT_HOLLOW, COLOR_WHITE};
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_cbrush(win, &hollow);
    const int yA = BaselineY();
    // The sign mirrors the arrow: it points up at the baseline over a hanging map and down at it
    // under a standing one.
    const int tip = hanging ? 1 : -1;
    xvt_dwin_draw_set_pos(win, PNT{x + 8, yA + 5 * tip});
    xvt_dwin_draw_line(win, PNT{x + 11, yA + 2 * tip});
    xvt_dwin_draw_line(win, PNT{x + 15, yA + 6 * tip});
    if (hanging)
        Line(win, PNT{x + 11, yA}, PNT{x + 11, y - lineHeight});
    else
        Line(win, PNT{x + 11, yA - 3}, PNT{x + 11, y + 2});
}

void PScrollPanel::VScroll(int, UNITS position)
{
    const int now = static_cast<int>(position);
    // Repeated events at one position cost no redraw; the starting value of -1 lets a first scroll
    // to 0 through.
    if (now != lastVertical) {
        ++scrollRedraws;
        Invalidate();
    }
    lastVertical = now;
}

void PScrollPanel::HScroll(int event, UNITS position)
{
    const int now = static_cast<int>(position);
    if (now != lastHorizontal && GetEnclosure() != nullptr)
        GetEnclosure()->HScroll(event, position);
    lastHorizontal = now;
}
