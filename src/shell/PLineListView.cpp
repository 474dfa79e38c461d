#include "shell/PLineListView.h"

#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>

PLineListView::PLineListView(PWR_CSubview* enclosure, const PWR_CRect& region, const std::vector<std::string>& shown)
    : PWR_CSubview(enclosure, region), lines(shown), charWidth(PCGlobalUser::Current().GetCharWidth()),
      lineHeight(PCGlobalUser::Current().GetLineHeight())
{
    SetEnvironment(PCGlobalUser::Current().GetEnvironment(3));
    const PWR_CRect local = GetLocalFrame();
    vertical = new PWR_NScrollBar(this, PWR_CRect(local.right - kBarWidth, 0, local.right, local.bottom - kBarWidth));
    horizontal = new PWR_NScrollBar(this, PWR_CRect(0, local.bottom - kBarWidth, local.right - kBarWidth, local.bottom),
                                    PWR_NScrollBar::HORIZONTAL);
    std::size_t widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, line.size());
    vertical->SetRange(0, std::max(0, static_cast<int>(lines.size()) - 1));
    horizontal->SetRange(0, static_cast<int>(widest));
}

bool PLineListView::IsOverText(const PWR_CPoint& point) const
{
    const PWR_CRect frame = GetGlobalFrame();
    return point.x > frame.left && point.y > frame.top && point.x < frame.right - kBarWidth &&
           point.y < frame.bottom - kBarWidth;
}

void PLineListView::CellAt(const PWR_CPoint& point, std::size_t* line, std::size_t* character) const
{
    const PWR_CRect frame = GetGlobalFrame();
    const int dx = static_cast<int>(point.x - frame.left);
    const int dy = static_cast<int>(point.y - frame.top);
    *line = static_cast<std::size_t>(vertical->GetPosition() + std::max(dy, 0) / lineHeight);
    *character = static_cast<std::size_t>(horizontal->GetPosition() + std::max(dx, 0) / charWidth);
}

void PLineListView::ScrollTo(int firstLine, int firstCharacter)
{
    vertical->SetPosition(firstLine);
    horizontal->SetPosition(firstCharacter);
    Invalidate();
}

void PLineListView::Draw(const PWR_CRect&)
{
    WINDOW win = GetXVTWindow();
    const RCT frame = GetGlobalFrame().ToRCT();
    const CBRUSH white{PAT_SOLID, COLOR_WHITE};
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cbrush(win, &white);
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_draw_rect(win, &frame);
    const RCT text{frame.left, frame.top, frame.right - static_cast<int>(kBarWidth),
                   frame.bottom - static_cast<int>(kBarWidth)};
    xvt_dwin_set_clip(win, &text);
    xvt_dwin_set_font(win, GetEnvironment().GetFont());
    xvt_dwin_set_fore_color(win, COLOR_BLACK);
    int ascent = 0;
    xvt_dwin_get_font_metrics(win, nullptr, &ascent, nullptr);
    const auto first = static_cast<std::size_t>(vertical->GetPosition());
    const auto shift = static_cast<std::size_t>(horizontal->GetPosition());
    int y = frame.top + ascent;
    for (std::size_t i = first; i < lines.size() && y - ascent < text.bottom; ++i, y += lineHeight) {
        // On the same whole-pixel pitch that maps a click to its character.
        if (shift < lines[i].size())
            xvt_dwin_draw_text_pitched(win, frame.left, y, lines[i].substr(shift), charWidth);
    }
    xvt_dwin_set_clip(win, nullptr);
}

void PLineListView::MouseDouble(const PWR_CPoint& point, short, bool, bool)
{
    if (!IsOverText(point) || !pick)
        return;
    std::size_t line = 0;
    std::size_t character = 0;
    CellAt(point, &line, &character);
    pick(line, character);
}

void PLineListView::MouseMove(const PWR_CPoint& point, short, bool, bool)
{
    if (IsOverText(point)) {
        xvt_win_set_cursor(GetXVTWindow(), CURSOR_CROSS);
        xvt_win_trap_pointer(GetXVTWindow());
    } else {
        xvt_win_release_pointer();
        xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
    }
}

void PLineListView::VScroll(int, UNITS)
{
    Invalidate();
}

void PLineListView::HScroll(int, UNITS)
{
    Invalidate();
}
