#include "platform/classlib/PWR_NLineTextSelection.h"

#include "platform/classlib/PWR_NLineText.h"
#include "platform/toolkit/XvtQt.h"

#include <QLineEdit>

bool PWR_GetLineTextSelection(const PWR_NLineText& field, int* start, int* end)
{
    const auto* edit = qobject_cast<const QLineEdit*>(field.GetWidget());
    if (edit == nullptr || !edit->hasSelectedText())
        return false;
    const QString text = edit->text();
    *start = XvtCharactersBefore(text, edit->selectionStart());
    *end = XvtCharactersBefore(text, edit->selectionStart() + edit->selectionLength());
    return true;
}

void PWR_SetLineTextSelection(PWR_NLineText& field, int start, int end)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field.GetWidget())) {
        const int from = XvtUtf16Position(edit->text(), start);
        edit->setSelection(from, XvtUtf16Position(edit->text(), end) - from);
    }
}
