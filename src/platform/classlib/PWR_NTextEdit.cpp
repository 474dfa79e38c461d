#include "platform/classlib/PWR_NTextEdit.h"

#include "platform/classlib/PWR_CKey.h"
#include "platform/collect/TextLength.h"
#include "platform/toolkit/XvtQt.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QScrollBar>

PWR_NTextEdit::PWR_NTextEdit(PWR_CSubview* enclosure, const PWR_CRect& region, bool readOnly, int maxChars)
    : PWR_CNativeView(enclosure, region), maxChars(maxChars)
{
    auto* box = new QPlainTextEdit;
    box->setReadOnly(readOnly);
    AttachWidget(box);
    QObject::connect(box, &QPlainTextEdit::textChanged, GetContext(), [this] { Tidy(); });
}

void PWR_NTextEdit::Tidy()
{
    if (tidying)
        return;
    tidying = true;
    auto* box = static_cast<QPlainTextEdit*>(GetWidget());
    if (!letterFilter.empty()) {
        const QString text = box->toPlainText();
        const QString allowed = XvtToQString(letterFilter);
        int caret = box->textCursor().position();
        QString kept;
        for (int index = 0; index < text.size(); ++index) {
            const QChar letter = text[index].toUpper();
            if (allowed.contains(letter))
                kept += letter;
            else if (index < caret)
                --caret;
        }
        if (kept != text) {
            box->setPlainText(kept);
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(std::min(caret, static_cast<int>(kept.size())));
            box->setTextCursor(cursor);
        }
    }
    while (maxChars > 0 && TextLength::Of(XvtFromQString(box->toPlainText())) > static_cast<std::size_t>(maxChars)) {
        QTextCursor cursor = box->textCursor();
        if (cursor.position() == 0)
            cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
        box->setTextCursor(cursor);
    }
    tidying = false;
}

bool PWR_NTextEdit::GetSelection(int* start, int* end) const
{
    const auto* box = static_cast<QPlainTextEdit*>(GetWidget());
    const QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection())
        return false;
    const QString text = box->toPlainText();
    *start = XvtCharactersBefore(text, cursor.selectionStart());
    *end = XvtCharactersBefore(text, cursor.selectionEnd());
    return true;
}

int PWR_NTextEdit::GetInsertPosition() const
{
    const auto* box = static_cast<QPlainTextEdit*>(GetWidget());
    return XvtCharactersBefore(box->toPlainText(), box->textCursor().position());
}

void PWR_NTextEdit::SetInsertPosition(int position)
{
    auto* box = static_cast<QPlainTextEdit*>(GetWidget());
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(XvtUtf16Position(box->toPlainText(), std::max(position, 0)));
    box->setTextCursor(cursor);
}

void PWR_NTextEdit::SetLetterFilter(const std::string& letters)
{
    letterFilter = letters;
    Tidy();
}

bool PWR_NTextEdit::LeavesKeyToWindow(const PWR_CKey& key) const
{
    return controlKeysToWindow && key.IsControl();
}

std::string PWR_NTextEdit::GetText() const
{
    return XvtFromQString(static_cast<QPlainTextEdit*>(GetWidget())->toPlainText());
}

void PWR_NTextEdit::SetText(const std::string& text)
{
    const std::string_view kept = maxChars > 0 ? TextLength::Within(text, static_cast<std::size_t>(maxChars)) : text;
    static_cast<QPlainTextEdit*>(GetWidget())->setPlainText(XvtToQString(std::string(kept)));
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
