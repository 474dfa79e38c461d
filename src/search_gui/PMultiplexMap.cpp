#include "search_gui/PMultiplexMap.h"

#include "store/PNumberLine.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"
#include "search/PMultiplexMapLayout.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PPositionRuler.h"
#include "widgets/PColours.h"

#include <algorithm>

namespace {

constexpr int kLaneHeight = 10;
constexpr int kRulerHeight = 7;
constexpr int kPageStep = 50;
// The program's cursor over the map.
constexpr int kMapCursor = 20101;

} // namespace

PMultiplexMap::PMultiplexMap(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, std::string sequence,
                             long firstBase, ClickHandler clicked, ScrollHandler scrolled)
    : PWR_CSubview(enclosure, PWR_CRect(topLeft.x, topLeft.y, topLeft.x + kMapWidth, topLeft.y + kMapHeight + kBarHeight)),
      text(std::move(sequence)),
      firstBaseNumber(firstBase),
      onClick(std::move(clicked)),
      onScroll(std::move(scrolled))
{
    const auto length = std::int32_t(text.size());
    visible = PMultiplexMapLayout::VisibleBases(std::int32_t(kMapWidth), CharWidth(), length);
    bar = new PWR_NScrollBar(this, PWR_CRect(0, kMapHeight, kMapWidth, kMapHeight + kBarHeight),
                             PWR_NScrollBar::HORIZONTAL);
    bar->SetRange(0, PMultiplexMapLayout::ScrollMaximum(length, visible));
    bar->SetLineStep(1);
    bar->SetPageStep(kPageStep);
    bar->SetPosition(0);
}

void PMultiplexMap::SetCodes(std::string sense, std::string antisense, bool senseResults, bool antisenseResults)
{
    senseCodes = std::move(sense);
    antisenseCodes = std::move(antisense);
    senseShown = senseResults;
    antisenseShown = antisenseResults;
    Invalidate();
}

int PMultiplexMap::CharWidth() const
{
    return std::max(PCGlobalUser::Current().GetCharWidth(), 1);
}

int PMultiplexMap::LettersLeft() const
{
    return int(GetGlobalFrame().Left()) + 3 * CharWidth();
}

int PMultiplexMap::SenseLaneTop() const
{
    return int(GetGlobalFrame().Top()) + 4;
}

int PMultiplexMap::BasesTop() const
{
    return SenseLaneTop() + kLaneHeight;
}

int PMultiplexMap::AntisenseLaneTop() const
{
    return BasesTop() + PCGlobalUser::Current().GetLineHeight();
}

int PMultiplexMap::RulerTop() const
{
    return AntisenseLaneTop() + kLaneHeight + 2;
}

int PMultiplexMap::NumbersTop() const
{
    return RulerTop() + kRulerHeight;
}

PWR_CRect PMultiplexMap::MapArea() const
{
    const PWR_CRect global = GetGlobalFrame();
    return PWR_CRect(global.Left(), global.Top(), global.Left() + kMapWidth, global.Top() + kMapHeight);
}

std::string PMultiplexMap::BasesLine() const
{
    return PNumberLine::Stretch(text, first, visible);
}

std::string PMultiplexMap::NumberLine() const
{
    return PNumberLine::Build(first + firstBaseNumber, firstBaseNumber, visible, false);
}

std::vector<PMultiplexMap::Marker> PMultiplexMap::Markers(Lane lane) const
{
    std::vector<Marker> markers;
    const bool sense = lane == Lane::kSense;
    const std::string& codes = sense ? senseCodes : antisenseCodes;
    if (!(sense ? senseShown : antisenseShown))
        return markers;
    for (std::int32_t index = first; index < first + visible && std::size_t(index) < codes.size(); ++index) {
        const char code = codes[std::size_t(index)];
        if (code != ' ')
            markers.push_back(Marker{index, code == (sense ? '&' : '+')});
    }
    return markers;
}

PWR_CPoint PMultiplexMap::MarkerPoint(Lane lane, std::int32_t index) const
{
    const int x = LettersLeft() + (index - first) * CharWidth() + CharWidth() / 2;
    const int top = lane == Lane::kSense ? SenseLaneTop() : AntisenseLaneTop();
    return PWR_CPoint(UNITS(x), UNITS(top + kLaneHeight / 2));
}

void PMultiplexMap::Draw(const PWR_CRect& clip)
{
    PWR_CSubview::Draw(clip);
    WINDOW port = GetXVTWindow();
    const RCT area = MapArea().ToRCT();
    const CPEN frame{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    const CBRUSH ground{PAT_SOLID, COLOR_LTGRAY};
    xvt_dwin_set_cpen(port, &frame);
    xvt_dwin_set_cbrush(port, &ground);
    xvt_dwin_draw_rect(port, &area);
    // A number at the last bases would run over the frame.
    const RCT inside{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
    xvt_dwin_set_clip(port, &inside);
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    xvt_dwin_set_opaque_text(port, false);
    xvt_dwin_set_draw_mode(port, M_COPY);
    const int width = CharWidth();
    const int ascent = PCGlobalUser::Current().GetCourierAscent();
    xvt_dwin_set_fore_color(port, kNavy);
    xvt_dwin_draw_text_pitched(port, LettersLeft(), BasesTop() + ascent, BasesLine(), width);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    xvt_dwin_draw_text_pitched(port, LettersLeft() - 3, NumbersTop() + ascent, NumberLine(), width);
    DrawRuler(port);
    DrawMarkers(port, Lane::kSense);
    DrawMarkers(port, Lane::kAntisense);
    xvt_dwin_set_clip(port, nullptr);
}

void PMultiplexMap::DrawMarkers(WINDOW port, Lane lane) const
{
    const bool sense = lane == Lane::kSense;
    const COLOR colour = sense ? kNavy : kMaroon;
    const CPEN pen{1, PAT_SOLID, P_SOLID, colour};
    xvt_dwin_set_cpen(port, &pen);
    const int width = CharWidth();
    const int top = (sense ? SenseLaneTop() : AntisenseLaneTop()) + 1;
    const int bottom = top + kLaneHeight - 3;
    const int middle = (top + bottom) / 2;
    for (const Marker& marker : Markers(lane)) {
        const CBRUSH brush{marker.filled ? PAT_SOLID : PAT_HOLLOW, colour};
        xvt_dwin_set_cbrush(port, &brush);
        const int left = LettersLeft() + (marker.index - first) * width;
        const int right = left + width - 1;
        const PNT right_pointing[] = {{left, top}, {left, bottom}, {right, middle}};
        const PNT left_pointing[] = {{right, top}, {right, bottom}, {left, middle}};
        xvt_dwin_draw_polygon(port, sense ? right_pointing : left_pointing, 3);
    }
}

void PMultiplexMap::DrawRuler(WINDOW port) const
{
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(port, &pen);
    const int width = CharWidth();
    const int bottom = RulerTop() + kRulerHeight - 1;
    for (std::int32_t k = 0; k < visible; ++k) {
        const long number = PSeqNumbering::NumberOf(firstBaseNumber, first + k);
        const PPositionRuler::Tick tick = PPositionRuler::ScreenTick(number);
        const int length = tick == PPositionRuler::Tick::Long     ? kRulerHeight - 1
                           : tick == PPositionRuler::Tick::Medium ? (kRulerHeight - 1) * 2 / 3
                                                                  : (kRulerHeight - 1) / 3;
        const int x = LettersLeft() + k * width + width / 2;
        xvt_dwin_draw_set_pos(port, PNT{x, bottom - length});
        xvt_dwin_draw_line(port, PNT{x, bottom});
    }
}

// A click between the letters' columns and the triangles' rows names the base under it.
void PMultiplexMap::MouseDown(const PWR_CPoint& point, short button, bool shift, bool control)
{
    const int y = int(point.y);
    const bool senseRow = y >= SenseLaneTop() && y < BasesTop();
    const bool antisenseRow = y >= AntisenseLaneTop() && y < AntisenseLaneTop() + kLaneHeight;
    const int x = int(point.x) - LettersLeft();
    if (!MapArea().IsPointInRect(point) || (!senseRow && !antisenseRow) || x < 0) {
        PWR_CSubview::MouseDown(point, button, shift, control);
        return;
    }
    const std::int32_t index = first + x / CharWidth();
    if (index < first + visible && onClick)
        onClick(senseRow ? Lane::kSense : Lane::kAntisense, index);
}

void PMultiplexMap::MouseMove(const PWR_CPoint& point, short button, bool shift, bool control)
{
    if (PWR_CWindow* window = GetCWindow())
        xvt_win_set_cursor(window->GetPort(), MapArea().IsPointInRect(point) ? kMapCursor : CURSOR_ARROW);
    PWR_CSubview::MouseMove(point, button, shift, control);
}

void PMultiplexMap::HScroll(int, UNITS)
{
    first = PMultiplexMapLayout::FirstShown(bar->GetPosition(), std::int32_t(text.size()), visible);
    Invalidate();
    if (onScroll)
        onScroll();
}
