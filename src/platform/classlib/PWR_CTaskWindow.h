#pragma once
// The task window: the main frame that holds the document windows and shows the menu bar of
// the window in front (its own when none is).
#include "platform/classlib/PWR_CWindow.h"

class QMdiArea;
class QMainWindow;

class PWR_CTaskWindow : public PWR_CWindow {
public:
    PWR_CTaskWindow(const PWR_CRect& region, const std::string& title, long menuBarId);

    QMdiArea* GetMdiArea() const;
    QMainWindow* GetMainWindow() const;
    // The task window stays hidden until the program shows it filling the screen's available
    // area (maximised where the window manager allows).
    void ShowFillingScreen();
    // Asks the application to close.
    void Close() override;
    void ShowMenusOf(PWR_CWindow* window);
    void RefreshMenus();
    // The window is going: its menu bar must not stay shown.
    void ForgetWindow(PWR_CWindow* window);
    PWR_CMenuBar* GetShownMenuBar() const { return shownBar; }

private:
    PWR_CMenuBar* shownBar = nullptr;
};
