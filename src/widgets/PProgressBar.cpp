#include "widgets/PProgressBar.h"

#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PCGlobalUser.h"

#include <cstdio>

namespace {

void Fill(WINDOW win, const RCT& r, COLOR color)
{
    const CPEN pen{1, PAT_SOLID, P_SOLID, color};
    const CBRUSH brush{PAT_SOLID, color};
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_draw_rect(win, &r);
}

} // namespace

PProgressBar::PProgressBar(PWR_CSubview* enclosure, const PWR_CPoint& point, float length)
    : PRaisedRect(enclosure, PWR_CRect(point.x, point.y, point.x + length, point.y + kHeight), 4.0f, COLOR_LTGRAY)
{
}

std::string PProgressBar::FormatPercentage(float value, float total)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f %s", static_cast<double>(value / total) * 100.0, "%");
    return text;
}

void PProgressBar::DrawValue(float newValue)
{
    value = newValue;
    if (value == 0.0f)
        return;
    label = FormatPercentage(value, total);
    const RCT well = GetWellRect();
    if (WINDOW win = GetXVTWindow())
        xvt_dwin_invalidate_rect(win, &well);
}

void PProgressBar::Draw(const PWR_CRect& clip)
{
    PRaisedRect::Draw(clip);
    if (value != 0.0f)
        PaintBar();
}

void PProgressBar::PaintBar() const
{
    WINDOW win = GetXVTWindow();
    const RCT frame = GetGlobalFrame().ToRCT();
    const RCT inner{frame.left + 8, frame.top + 8, frame.right - 8, frame.bottom - 8};
    const float fraction = value / total;
    const int split = inner.left + static_cast<int>(static_cast<float>(inner.right - inner.left) * fraction);
    Fill(win, RCT{inner.left, inner.top, split, inner.bottom}, COLOR_BLUE);
    if (fraction != 1.0f)
        Fill(win, RCT{split, inner.top, inner.right, inner.bottom}, COLOR_LTGRAY);
    xvt_dwin_set_font(win, PCGlobalUser::Current().GetBoldHelvetica());
    xvt_dwin_set_fore_color(win, COLOR_WHITE);
    xvt_dwin_set_opaque_text(win, false);
    const int x = static_cast<int>(static_cast<float>(frame.left) + static_cast<float>(frame.right - frame.left) * 0.5f - 10.0f);
    xvt_dwin_draw_text(win, x, frame.top + 20, label);
}
