#pragma once
// The program's windows in the order they were made, which one is in front, and which window
// each was opened from: when the front window goes, the window it was opened from comes forward.
#include <functional>
#include <map>
#include <string>
#include <vector>

class PWR_CWindow;

class PWR_CDesktop {
public:
    // The window in front when a window is added is the one it was opened from.
    void AddWindow(PWR_CWindow* window);
    // The window leaves the desktop; when it was in front, the window it was opened from comes
    // forward, or when that is gone or hidden the one in front before it.
    void RemoveWindow(PWR_CWindow* window);
    const std::vector<PWR_CWindow*>& GetWindows() const { return windows; }
    int GetNumWindows() const { return static_cast<int>(windows.size()); }
    PWR_CWindow* GetFrontWindow() const;
    // Raises the window and makes it the front one.
    void SetFrontWindow(PWR_CWindow* window);
    PWR_CWindow* FindWindow(const std::string& title) const;
    // The window this one was opened from, or the one that window was opened from when it is
    // gone; nullptr for none.
    PWR_CWindow* GetOpener(const PWR_CWindow* window) const;
    // A window came to the front by the user or by the layer.
    void NoteActivated(PWR_CWindow* window);
    // Called once the events at hand are handled, after another window came to the front or the
    // front one went; an empty listener stops the calls.
    void SetFrontChangeListener(std::function<void()> listener);

private:
    void NoteFrontChange(const PWR_CWindow* previousFront);
    // The window that comes forward when the front one goes: its opener, else the one in front
    // before it, passing over hidden windows; nullptr when none is left.
    PWR_CWindow* Successor(PWR_CWindow* opener) const;

    std::vector<PWR_CWindow*> windows;
    std::vector<PWR_CWindow*> frontOrder;
    std::map<const PWR_CWindow*, PWR_CWindow*> openers;
    std::function<void()> frontChangeListener;
    bool frontChangePending = false;
};
