#pragma once
// A check box: one command when the user checks it and another (the same unless set) when the
// user clears it.
#include "platform/classlib/PWR_CNativeView.h"

class PWR_NCheckBox : public PWR_CNativeView {
public:
    PWR_NCheckBox(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& title, long command = 0);

    void SetClearCommand(long command) { clearCommand = command; }
    long GetClearCommand() const { return clearCommand; }
    void Check(bool checked = true);
    void Uncheck() { Check(false); }
    bool IsChecked() const;
    // Toggles the box as a click would, sending its command.
    void Toggle();

protected:
    void ApplyTitle(const std::string& newTitle) override;

private:
    void Clicked(bool checked);

    long clearCommand = 0;
};
