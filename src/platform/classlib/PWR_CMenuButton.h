#pragma once
// A tool button that acts as the menu item with the same id: a click chooses the item, its
// enabled and checked state follow the item, and pointer entry and exit send the enter and
// leave commands (with the button as data) for a status hint.
#include "platform/classlib/PWR_CNativeView.h"

class PWR_QtHoverFilter;

class PWR_CMenuButton : public PWR_CNativeView {
public:
    PWR_CMenuButton(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, long menuItem, long imageId);
    ~PWR_CMenuButton() override;

    long GetMenuItem() const { return menuItem; }
    void SetUpCommand(long command) { upCommand = command; }
    void SetDownCommand(long command) { downCommand = command; }
    void SetEnterCommand(long command) { enterCommand = command; }
    void SetLeaveCommand(long command) { leaveCommand = command; }
    // Takes the item's enabled and checked state.
    void SyncWithMenu();
    bool IsChecked() const;
    // Clicks the button as the user would.
    void Press();
    void PointerEntered();
    void PointerLeft();

protected:
    void ApplyTitle(const std::string& newTitle) override;

private:
    long menuItem;
    long upCommand = NULLcmd;
    long downCommand = NULLcmd;
    long enterCommand = 0;
    long leaveCommand = 0;
    PWR_QtHoverFilter* hoverFilter = nullptr;
};
