/*
 * Turns the positions of the hits into x coordinates and paints them. The constructor gets the
 * ruler step from the sequence length, and ruler and rows both measure with that step and with
 * MapWidth, so a site's line stands under the right ruler number at any window size. The scroll
 * bar holds the first row to show: scrolling only invalidates, and the next drawing reads the
 * bar's position. The hits are held by reference, so their owner must outlive the view.
 */
#include "enzyme_gui/PSitesMapView.h"

#include "enzyme/PSitesViewText.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kBarWidth = 16;
constexpr int kTicks = 60;
// Room right of the ruler's end for its last number.
constexpr int kLastNumberRoom = 54;

void Line(WINDOW win, int x0, int y0, int x1, int y1)
{
    xvt_dwin_draw_set_pos(win, PNT{x0, y0});
    xvt_dwin_draw_line(win, PNT{x1, y1});
}

} // namespace

PSitesMapView::PSitesMapView(PWR_CSubview* enclosure, const PWR_CRect& region, const std::vector<PEnzymeSites>& hits,
                             long sequenceLength, long firstBaseNumber)
    : PWR_CSubview(enclosure, region), hits(hits), rulerStep(PSitesViewText::RulerStep(sequenceLength)),
      firstBaseNumber(firstBaseNumber)
{
    const PWR_CRect local = GetLocalFrame();
    scrollBar = new PWR_NScrollBar(this, PWR_CRect(local.right - kBarWidth, local.top, local.right, local.bottom));
    scrollBar->SetLineStep(1);
    scrollBar->SetPageStep(5);
    SetScrollRange();
}

int PSitesMapView::MapX(long position, long rulerStep, int mapWidth)
{
    // The ruler's six steps fill the whole width. With a step of 100 and a width of 350, position
    // 300 gives 300 / 600 * 350 = 175. The division is done in double, since in integers it would
    // give 0 for positions short of the ruler's end.
    return static_cast<int>(static_cast<double>(position) / static_cast<double>(6 * rulerStep) * mapWidth);
}

int PSitesMapView::MapWidth() const
{
    // A view 570 wide leaves 570 - 150 - 16 - 54 = 350, just the minimum; a narrower view keeps
    // 350 and is clipped at the right.
    return std::max(mapColumn, static_cast<int>(GetFrame().Width()) - nameColumn - kBarWidth - kLastNumberRoom);
}

void PSitesMapView::SetScrollRange()
{
    // Only whole rows count, so the last item can be scrolled fully into view. A height of 210
    // shows (210 - 24) / 16 = 11 rows, and 20 hits then give a range of 0 to 9.
    const int shownRows = std::max(1, (static_cast<int>(GetFrame().Height()) - rulerHeight) / rowHeight);
    scrollBar->SetRange(0, std::max(0, static_cast<int>(hits.size()) - shownRows));
}

void PSitesMapView::Size(const PWR_CRect& newFrame)
{
    // The base class takes the new frame first, because the scroll bar's place and range are
    // worked out from it.
    PWR_CSubview::Size(newFrame);
    const PWR_CRect local = GetLocalFrame();
    scrollBar->Size(PWR_CRect(local.right - kBarWidth, local.top, local.right, local.bottom));
    SetScrollRange();
}

void PSitesMapView::VScroll(int, UNITS)
{
    Invalidate();
}

void PSitesMapView::Draw(const PWR_CRect& clip)
{
    WINDOW win = GetXVTWindow();
    const RCT frame = GetGlobalFrame().ToRCT();
    const RCT shown{frame.left, frame.top, frame.right - kBarWidth, frame.bottom};
    xvt_dwin_set_clip(win, &shown);
    xvt_dwin_set_font(win, PCGlobalUser::Current().GetBoldHelvetica());
    xvt_dwin_set_fore_color(win, COLOR_BLACK);
    xvt_dwin_set_opaque_text(win, false);
    DrawRuler(win, frame.left, frame.top);
    DrawRows(win, frame.left, frame.top + rulerHeight, frame.bottom);
    // The clip left out the scroll bar's strip, so it is lifted before the base class draws.
    xvt_dwin_set_clip(win, nullptr);
    PWR_CSubview::Draw(clip);
}

// Every tenth tick carries the user's number of its base; every fifth is longer.
void PSitesMapView::DrawRuler(WINDOW win, int left, int top) const
{
    const CPEN black{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(win, &black);
    const int baseY = top + 20;
    const int width = MapWidth();
    Line(win, left + nameColumn, baseY, left + nameColumn + width + 1, baseY);
    for (int i = 0; i <= kTicks; ++i) {
        const int x = left + nameColumn + i * width / kTicks;
        // The reach is measured down from the top, so a smaller value makes a longer tick: 12, 6
        // or 3 pixels above the base line.
        const int reach = i % 10 == 0 ? 8 : (i % 5 == 0 ? 14 : 17);
        Line(win, x, baseY, x, top + reach);
        if (i % 10 == 0)
            xvt_dwin_draw_text(win, x + 2, top + 9, std::to_string(firstBaseNumber + (i / 10) * rulerStep));
    }
}

void PSitesMapView::DrawRows(WINDOW win, int left, int top, int bottom) const
{
    const CPEN blue{1, PAT_SOLID, P_SOLID, COLOR_BLUE};
    const auto first = static_cast<std::size_t>(scrollBar->GetPosition());
    const int width = MapWidth();
    for (std::size_t row = first; row < hits.size(); ++row) {
        const int y = top + static_cast<int>(row - first) * rowHeight;
        // A row that starts above the bottom edge is still drawn, cut off by the clip.
        if (y >= bottom)
            break;
        xvt_dwin_set_fore_color(win, COLOR_BLACK);
        xvt_dwin_draw_text(win, left + 5, y + rowHeight - 4, hits[row].itemName);
        xvt_dwin_set_cpen(win, &blue);
        for (std::int32_t position : hits[row].positions) {
            const int x = left + nameColumn + MapX(position, rulerStep, width);
            Line(win, x, y + 1, x, y + rowHeight - 1);
        }
    }
}
