#include "platform/classlib/PWR_NTextEdit.h"

#include "platform/toolkit/XvtQt.h"

#include <QPlainTextEdit>
#include <QScrollBar>

PWR_NTextEdit::PWR_NTextEdit(PWR_CSubview* enclosure, const PWR_CRect& region, bool readOnly, int maxChars)
    : PWR_CNativeView(enclosure, region), maxChars(maxChars)
{
    auto* box = new QPlainTextEdit;
    box->setReadOnly(readOnly);
    AttachWidget(box);
    QObject::connect(box, &QPlainTextEdit::textChanged, GetContext(), [this, box] {
        if (this->maxChars > 0 && box->toPlainText().size() > this->maxChars) {
            QTextCursor cursor = box->textCursor();
            cursor.deletePreviousChar();
            box->setTextCursor(cursor);
        }
    });
}

std::string PWR_NTextEdit::GetText() const
{
    return XvtFromQString(static_cast<QPlainTextEdit*>(GetWidget())->toPlainText());
}

void PWR_NTextEdit::SetText(const std::string& text)
{
    QString shown = XvtToQString(text);
    if (maxChars > 0)
        shown.truncate(maxChars);
    static_cast<QPlainTextEdit*>(GetWidget())->setPlainText(shown);
}

void PWR_NTextEdit::AddParagraph(const std::string& text)
{
    static_cast<QPlainTextEdit*>(GetWidget())->appendPlainText(XvtToQString(text));
}

void PWR_NTextEdit::Clear()
{
    static_cast<QPlainTextEdit*>(GetWidget())->clear();
}

void PWR_NTextEdit::SetReadOnly(bool readOnly)
{
    static_cast<QPlainTextEdit*>(GetWidget())->setReadOnly(readOnly);
}

void PWR_NTextEdit::SetWrap(bool wrap)
{
    static_cast<QPlainTextEdit*>(GetWidget())->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth
                                                                    : QPlainTextEdit::NoWrap);
}

bool PWR_NTextEdit::KeepsEnter() const
{
    return !static_cast<QPlainTextEdit*>(GetWidget())->isReadOnly();
}

int PWR_NTextEdit::GetScrollPosition() const
{
    return static_cast<QPlainTextEdit*>(GetWidget())->verticalScrollBar()->value();
}
