#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"

#include "platform/toolkit/XvtDrawPort.h"
#include "platform/toolkit/XvtQt.h"

#include <QFontMetricsF>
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
    QFont font(XvtToQFont(win->GetFont()), win->GetDevice());
    const qreal advance = QFontMetricsF(font, win->GetDevice()).horizontalAdvance(QLatin1Char('M'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, pitch - advance);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setFont(font);
    painter->setPen(XvtToQColor(win->GetForeColor()));
    painter->drawText(x, y, XvtToQString(text));
}
