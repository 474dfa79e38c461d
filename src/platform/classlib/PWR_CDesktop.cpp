#include "platform/classlib/PWR_CDesktop.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>

namespace {
void ShowMenusOf(PWR_CWindow* window)
{
    PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication();
    if (application != nullptr && application->GetTaskWindow() != nullptr)
        application->GetTaskWindow()->ShowMenusOf(window);
}
} // namespace

void PWR_CDesktop::AddWindow(PWR_CWindow* window)
{
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.push_back(window);
}

void PWR_CDesktop::RemoveWindow(PWR_CWindow* window)
{
    PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication();
    if (application != nullptr && application->GetTaskWindow() != nullptr)
        application->GetTaskWindow()->ForgetWindow(window);
    const bool wasFront = GetFrontWindow() == window;
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    frontOrder.erase(std::remove(frontOrder.begin(), frontOrder.end(), window), frontOrder.end());
    if (wasFront)
        ShowMenusOf(GetFrontWindow());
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
    frontOrder.erase(std::remove(frontOrder.begin(), frontOrder.end(), window), frontOrder.end());
    frontOrder.push_back(window);
    ShowMenusOf(window);
}
