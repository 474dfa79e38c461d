#include "platform/classlib/PWR_NLineText.h"

#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_QtTextChecker.h"
#include "platform/collect/TextLength.h"
#include "platform/toolkit/XvtQt.h"

#include <QLineEdit>

PWR_NLineText::PWR_NLineText(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& text, int maxChars)
    : PWR_CNativeView(enclosure, region)
{
    auto* field = new QLineEdit;
    AttachWidget(field);
    SetMaxChars(maxChars);
    InstallChecker();
    SetText(text);
    QObject::connect(field, &QLineEdit::textEdited, GetContext(), [this] { SendCommand(GetCommand()); });
}

// The field is deleted later than the view; its checker calls on the view until then, when the
// field loses the focus as the next window comes up.
PWR_NLineText::~PWR_NLineText()
{
    static_cast<QLineEdit*>(GetWidget())->setValidator(nullptr);
}

void PWR_NLineText::InstallChecker()
{
    auto* field = static_cast<QLineEdit*>(GetWidget());
    field->setValidator(new PWR_QtTextChecker([this](const std::string& text) { return Holds(text) && AcceptsText(text); },
                                              [this] { return upperCase; }, field));
}

bool PWR_NLineText::AcceptsText(const std::string&) const
{
    return true;
}

bool PWR_NLineText::Holds(const std::string& text) const
{
    return maxChars <= 0 || TextLength::Of(text) <= static_cast<std::size_t>(maxChars);
}

std::string PWR_NLineText::GetText() const
{
    return XvtFromQString(static_cast<QLineEdit*>(GetWidget())->text());
}

void PWR_NLineText::SetText(const std::string& text)
{
    QString shown = XvtToQString(maxChars > 0 ? std::string(TextLength::Within(text, static_cast<std::size_t>(maxChars))) : text);
    if (upperCase)
        shown = shown.toUpper();
    static_cast<QLineEdit*>(GetWidget())->setText(shown);
}

// The checker holds the limit in characters; the field's own limit counts UTF-16 units, two of
// which some characters take.
void PWR_NLineText::SetMaxChars(int limit)
{
    maxChars = limit;
    static_cast<QLineEdit*>(GetWidget())->setMaxLength(limit > 0 ? 2 * limit : 32767);
}

int PWR_NLineText::GetMaxChars() const
{
    return maxChars > 0 ? maxChars : 32767;
}

void PWR_NLineText::SetUpperCase(bool upper)
{
    upperCase = upper;
    if (upper)
        SetText(GetText());
}

int PWR_NLineText::GetInsertPosition() const
{
    const auto* field = static_cast<QLineEdit*>(GetWidget());
    return XvtCharactersBefore(field->text(), field->cursorPosition());
}

void PWR_NLineText::SetInsertPosition(int position)
{
    auto* field = static_cast<QLineEdit*>(GetWidget());
    field->setCursorPosition(XvtUtf16Position(field->text(), position));
}

bool PWR_NLineText::LeavesKeyToWindow(const PWR_CKey& key) const
{
    const int character = key.GetChar();
    if (controlKeysToWindow && key.IsControl())
        return true;
    return clipboardKeysToWindow && key.IsControl() && (character == 3 || character == 22 || character == 24);
}

bool PWR_NLineText::IsBeyondLimit(const PWR_CKey& key) const
{
    const int character = key.GetChar();
    if (maxChars <= 0 || key.IsControl() || character < ' ' || character == K_DEL)
        return false;
    const auto* field = static_cast<const QLineEdit*>(GetWidget());
    const std::size_t kept = TextLength::Of(GetText()) - TextLength::Of(XvtFromQString(field->selectedText()));
    return kept >= static_cast<std::size_t>(maxChars);
}

bool PWR_NLineText::RefusesKey(const PWR_CKey& key)
{
    if (!fullNotice || !IsBeyondLimit(key))
        return false;
    fullNotice();
    return true;
}

void PWR_NLineText::SelectAll()
{
    static_cast<QLineEdit*>(GetWidget())->selectAll();
}
