#pragma once
// A multi-line text box, read-only or editable, with an optional character limit.
#include "platform/classlib/PWR_CNativeView.h"

class PWR_NTextEdit : public PWR_CNativeView {
public:
    PWR_NTextEdit(PWR_CSubview* enclosure, const PWR_CRect& region, bool readOnly = false, int maxChars = 0);

    std::string GetText() const;
    void SetText(const std::string& text);
    // Appends a line.
    void AddParagraph(const std::string& text);
    void Clear();
    void SetReadOnly(bool readOnly);
    void SetWrap(bool wrap);
    bool KeepsEnter() const override;
    int GetScrollPosition() const;

private:
    int maxChars;
};
