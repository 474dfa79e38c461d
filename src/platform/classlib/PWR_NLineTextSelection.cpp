#include "platform/classlib/PWR_NLineTextSelection.h"

#include "platform/classlib/PWR_NLineText.h"

#include <QLineEdit>

bool PWR_GetLineTextSelection(const PWR_NLineText& field, int* start, int* end)
{
    const auto* edit = qobject_cast<const QLineEdit*>(field.GetWidget());
    if (edit == nullptr || !edit->hasSelectedText())
        return false;
    *start = edit->selectionStart();
    *end = edit->selectionStart() + edit->selectionLength();
    return true;
}

void PWR_SetLineTextSelection(PWR_NLineText& field, int start, int end)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field.GetWidget()))
        edit->setSelection(start, end - start);
}
