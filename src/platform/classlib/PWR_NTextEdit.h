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
    int GetMaxChars() const { return maxChars; }
    // Start and end of the selection in characters (end past its last character); false when
    // nothing is selected. The insert position counts characters too.
    bool GetSelection(int* start, int* end) const;
    int GetInsertPosition() const;
    void SetInsertPosition(int position);
    // Typed letters are upper-cased and only these are kept.
    void SetLetterFilter(const std::string& letters);
    // Every key typed with Control reaches only the window.
    void LeaveControlKeysToWindow() { controlKeysToWindow = true; }
    bool LeavesKeyToWindow(const PWR_CKey& key) const override;
    int GetScrollPosition() const;

private:
    // Applies the letter filter and the limit after every change.
    void Tidy();

    int maxChars;
    std::string letterFilter;
    bool controlKeysToWindow = false;
    bool tidying = false;
};
