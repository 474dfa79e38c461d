#include "platform/classlib/PWR_CDesktop.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CWindow.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {
void ShowMenusOf(PWR_CWindow* window)
{
    PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication();
    if (application != nullptr && application->GetTaskWindow() != nullptr)
        application->GetTaskWindow()->ShowMenusOf(window);
}

bool CanComeForward(const PWR_CWindow* window)
{
    return window != nullptr && !window->IsClosed() && window->GetWindowType() != W_CHILD &&
           window->GetFrameWidget() != nullptr && !window->GetFrameWidget()->isHidden();
}
} // namespace

void PWR_CDesktop::AddWindow(PWR_CWindow* window)
{
    if (std::find(windows.begin(), windows.end(), window) != windows.end())
        return;
    if (PWR_CWindow* front = GetFrontWindow(); front != nullptr && window->GetWindowType() != W_CHILD)
        openers[window] = front;
    windows.push_back(window);
}

PWR_CWindow* PWR_CDesktop::GetOpener(const PWR_CWindow* window) const
{
    const auto found = openers.find(window);
    return found != openers.end() ? found->second : nullptr;
}

PWR_CWindow* PWR_CDesktop::Successor(PWR_CWindow* opener) const
{
    for (PWR_CWindow* candidate = opener; candidate != nullptr; candidate = GetOpener(candidate)) {
        if (CanComeForward(candidate))
            return candidate;
    }
    for (auto it = frontOrder.rbegin(); it != frontOrder.rend(); ++it) {
        if (CanComeForward(*it))
            return *it;
    }
    return nullptr;
}

void PWR_CDesktop::RemoveWindow(PWR_CWindow* window)
{
    PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication();
    if (application != nullptr && application->GetTaskWindow() != nullptr)
        application->GetTaskWindow()->ForgetWindow(window);
    const bool wasFront = GetFrontWindow() == window;
    PWR_CWindow* opener = GetOpener(window);
    openers.erase(window);
    // The windows it opened trace back to the window it came from.
    for (auto& [opened, from] : openers) {
        if (from == window)
            from = opener;
    }
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    frontOrder.erase(std::remove(frontOrder.begin(), frontOrder.end(), window), frontOrder.end());
    if (!wasFront)
        return;
    // Brought forward while the closing window still shows, so that the window system does not
    // hand the activation to a window of its own choice when it hides.
    if (PWR_CWindow* next = Successor(opener))
        SetFrontWindow(next);
    else
        ShowMenusOf(GetFrontWindow());
    NoteFrontChange(window);
}

PWR_CWindow* PWR_CDesktop::GetFrontWindow() const
{
    if (!frontOrder.empty())
        return frontOrder.back();
    return windows.empty() ? nullptr : windows.back();
}

void PWR_CDesktop::SetFrontWindow(PWR_CWindow* window)
{
    if (window == nullptr || std::find(windows.begin(), windows.end(), window) == windows.end())
        return;
    if (auto* sub = dynamic_cast<QMdiSubWindow*>(window->GetFrameWidget()); sub != nullptr && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    if (QWidget* frame = window->GetFrameWidget()) {
        frame->raise();
        frame->activateWindow();
    }
    NoteActivated(window);
}

PWR_CWindow* PWR_CDesktop::FindWindow(const std::string& title) const
{
    for (PWR_CWindow* window : windows) {
        if (window->GetTitle() == title)
            return window;
    }
    return nullptr;
}

void PWR_CDesktop::NoteActivated(PWR_CWindow* window)
{
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        return;
    const PWR_CWindow* previousFront = GetFrontWindow();
    frontOrder.erase(std::remove(frontOrder.begin(), frontOrder.end(), window), frontOrder.end());
    frontOrder.push_back(window);
    ShowMenusOf(window);
    NoteFrontChange(previousFront);
}

void PWR_CDesktop::SetFrontChangeListener(std::function<void()> listener)
{
    frontChangeListener = std::move(listener);
}

// The listener may rebuild the menu whose item is being handled, so it waits for the event loop;
// changes before then are told once.
void PWR_CDesktop::NoteFrontChange(const PWR_CWindow* previousFront)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!frontChangeListener || application == nullptr || frontChangePending || GetFrontWindow() == previousFront)
        return;
    frontChangePending = true;
    QMetaObject::invokeMethod(
        application,
        [this] {
            frontChangePending = false;
            if (frontChangeListener)
                frontChangeListener();
        },
        Qt::QueuedConnection);
}
