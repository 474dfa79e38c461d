#include "platform/classlib/PWR_CStatusBar.h"

#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/xvt_dwin.h"

#include <algorithm>

PWR_CStatusBar::PWR_CStatusBar(PWR_CSubview* enclosure, const PWR_CRect& region) : PWR_CView(enclosure, region)
{
    if (PWR_CWindow* window = GetCWindow())
        window->SetStatusBar(this);
}

PWR_CStatusBar::~PWR_CStatusBar()
{
    PWR_CWindow* window = GetCWindow();
    if (window != nullptr && window->GetStatusBar() == this)
        window->SetStatusBar(nullptr);
}

void PWR_CStatusBar::AddField(long fieldId, const std::string& text, UNITS width)
{
    fields.push_back(Field{fieldId, text, width, true});
    Invalidate();
}

void PWR_CStatusBar::SetFieldText(long fieldId, const std::string& text)
{
    for (Field& field : fields) {
        if (field.id == fieldId && field.text != text) {
            field.text = text;
            Invalidate();
        }
    }
}

std::string PWR_CStatusBar::GetFieldText(long fieldId) const
{
    for (const Field& field : fields) {
        if (field.id == fieldId)
            return field.text;
    }
    return {};
}

void PWR_CStatusBar::ShowField(long fieldId, bool shown)
{
    for (Field& field : fields) {
        if (field.id == fieldId && field.shown != shown) {
            field.shown = shown;
            Invalidate();
        }
    }
}

bool PWR_CStatusBar::IsFieldShown(long fieldId) const
{
    return std::any_of(fields.begin(), fields.end(),
                       [fieldId](const Field& field) { return field.id == fieldId && field.shown; });
}

void PWR_CStatusBar::Draw(const PWR_CRect&)
{
    WINDOW win = GetXVTWindow();
    const PWR_CRect frame = GetGlobalFrame();
    UNITS fixed = 0;
    for (const Field& field : fields)
        fixed += field.shown && field.width > 0 ? field.width : 0;
    const UNITS spare = frame.Width() - fixed;
    int ascent = 0;
    GetEnvironment().GetFont().GetMetrics(nullptr, &ascent, nullptr);
    const CPEN edge{1, PAT_SOLID, P_SOLID, COLOR_GRAY};
    const CBRUSH face{PAT_SOLID, GetEnvironment().GetBackgroundColor()};
    UNITS x = frame.left;
    for (const Field& field : fields) {
        if (!field.shown)
            continue;
        const UNITS width = field.width > 0 ? field.width : std::max<UNITS>(spare, 0);
        const RCT box = PWR_CRect(x, frame.top, x + width, frame.bottom).ToRCT();
        xvt_dwin_set_cpen(win, &edge);
        xvt_dwin_set_cbrush(win, &face);
        xvt_dwin_draw_rect(win, &box);
        xvt_dwin_set_clip(win, &box);
        xvt_dwin_draw_text(win, box.left + 3, box.top + (box.bottom - box.top + ascent) / 2 - 1, field.text);
        xvt_dwin_set_clip(win, nullptr);
        x += width;
    }
}
