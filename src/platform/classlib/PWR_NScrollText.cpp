#include "platform/classlib/PWR_NScrollText.h"

#include "platform/toolkit/XvtQt.h"

#include <QPlainTextEdit>

PWR_NScrollText::PWR_NScrollText(PWR_CSubview* enclosure, const PWR_CRect& region, bool readOnly, int maxChars)
    : PWR_NTextEdit(enclosure, region, readOnly, maxChars)
{
    SetWrap(false);
    auto* box = static_cast<QPlainTextEdit*>(GetWidget());
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void PWR_NScrollText::SetEnvironment(const PWR_CEnvironment& newEnvironment)
{
    PWR_NTextEdit::SetEnvironment(newEnvironment);
    QPalette palette = GetWidget()->palette();
    palette.setColor(QPalette::Base, XvtToQColor(newEnvironment.GetBackgroundColor()));
    GetWidget()->setPalette(palette);
}
