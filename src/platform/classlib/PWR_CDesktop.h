#pragma once
// The program's windows in the order they were made, and which one is in front.
#include <functional>
#include <string>
#include <vector>

class PWR_CWindow;

class PWR_CDesktop {
public:
    void AddWindow(PWR_CWindow* window);
    void RemoveWindow(PWR_CWindow* window);
    const std::vector<PWR_CWindow*>& GetWindows() const { return windows; }
    int GetNumWindows() const { return static_cast<int>(windows.size()); }
    PWR_CWindow* GetFrontWindow() const;
    // Raises the window and makes it the front one.
    void SetFrontWindow(PWR_CWindow* window);
    PWR_CWindow* FindWindow(const std::string& title) const;
    // A window came to the front by the user or by the layer.
    void NoteActivated(PWR_CWindow* window);
    // Called once the events at hand are handled, after another window came to the front or the
    // front one went; an empty listener stops the calls.
    void SetFrontChangeListener(std::function<void()> listener);

private:
    void NoteFrontChange(const PWR_CWindow* previousFront);

    std::vector<PWR_CWindow*> windows;
    std::vector<PWR_CWindow*> frontOrder;
    std::function<void()> frontChangeListener;
    bool frontChangePending = false;
};
