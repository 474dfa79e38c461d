#pragma once
// A one-line text field with an optional limit in characters (TextLength's unit, the one the
// files that keep its text count in) and upper-casing. Positions in its text count characters
// too.
#include "platform/classlib/PWR_CNativeView.h"

#include <functional>

class PWR_NLineText : public PWR_CNativeView {
public:
    PWR_NLineText(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& text = "",
                  int maxChars = 0);
    ~PWR_NLineText() override;

    std::string GetText() const;
    void SetText(const std::string& text);
    void SetMaxChars(int maxChars);
    void SetUpperCase(bool upper);
    bool IsUpperCase() const { return upperCase; }
    int GetInsertPosition() const;
    void SetInsertPosition(int position);
    void SelectAll();
    // Ctrl+C, Ctrl+X and Ctrl+V reach only the window, for dialogs with clipboard keys of their
    // own.
    void LeaveClipboardKeysToWindow() { clipboardKeysToWindow = true; }
    // Every key typed with Control reaches only the window, for windows that decide about them all.
    void LeaveControlKeysToWindow() { controlKeysToWindow = true; }
    // A typed character the field has no room for is refused with the notice, which says why;
    // without one it is dropped silently.
    void SetFullNotice(std::function<void()> notice) { fullNotice = std::move(notice); }
    // Whether the key types a character that would take the field past its limit, the selection
    // it would replace left out.
    bool IsBeyondLimit(const PWR_CKey& key) const;
    bool RefusesKey(const PWR_CKey& key) override;
    int GetMaxChars() const;
    // Whether the field would take the text as typed: within its limit and its key check.
    bool Accepts(const std::string& text) const { return Holds(text) && AcceptsText(text); }
    bool LeavesKeyToWindow(const PWR_CKey& key) const override;

protected:
    // Sets the key check that the field applies to its whole text.
    void InstallChecker();
    virtual bool AcceptsText(const std::string& text) const;

private:
    // Whether the text keeps within the limit.
    bool Holds(const std::string& text) const;

    int maxChars = 0;
    bool upperCase = false;
    bool clipboardKeysToWindow = false;
    bool controlKeysToWindow = false;
    std::function<void()> fullNotice;
};
