#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"

#include "platform/toolkit/XvtDrawPort.h"
#include "platform/toolkit/XvtQt.h"

#include <QPainter>

void xvt_dwin_draw_text_pitched(WINDOW win, int x, int y, const std::string& text, int pitch)
{
    if (win == nullptr)
        return;
    QPainter* painter = win->GetPainter();
    if (painter == nullptr) {
        win->Invalidate(nullptr);
        return;
    }
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setFont(win->PitchedFont(pitch));
    painter->setPen(XvtToQColor(win->GetForeColor()));
    painter->drawText(x, y, XvtToQString(text));
}
