#pragma once

// What every window asks the application: whether a command's subsystem is there, that the
// menus follow the program's state, and whether the program is closing. The application alone
// decides; a window or document is handed it when it is built.
class PCommandHost {
public:
    virtual ~PCommandHost() = default;

    // False for a command whose subsystem the program does not have; its items stay disabled.
    virtual bool IsCommandAvailable(long command) const = 0;
    // The application's menus follow the program's state.
    virtual void UpdateMenus() = 0;
    // Set while the program closes: documents save without asking again.
    virtual bool IsShuttingDown() const { return false; }
};
