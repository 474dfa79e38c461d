#include "platform/classlib/PWR_CTaskWindow.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>

PWR_CTaskWindow::PWR_CTaskWindow(const PWR_CRect& region, const std::string& title, long menuBarId)
    : PWR_CWindow(nullptr, region, title, WSF_SIZE, W_TASK, menuBarId)
{
    QObject::connect(GetMdiArea(), &QMdiArea::subWindowActivated, GetMdiArea(), [](QMdiSubWindow* sub) {
        for (PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows()) {
            if (sub != nullptr && window->GetFrameWidget() == sub)
                window->HandleActivated();
        }
    });
    ShowMenusOf(this);
}

QMainWindow* PWR_CTaskWindow::GetMainWindow() const
{
    return static_cast<QMainWindow*>(GetFrameWidget());
}

QMdiArea* PWR_CTaskWindow::GetMdiArea() const
{
    return static_cast<QMdiArea*>(GetMainWindow()->centralWidget());
}

void PWR_CTaskWindow::ShowFillingScreen()
{
    QMainWindow* main = GetMainWindow();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
}

void PWR_CTaskWindow::Close()
{
    if (PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication())
        application->Quit();
}

void PWR_CTaskWindow::ShowMenusOf(PWR_CWindow* window)
{
    PWR_CMenuBar* bar = GetMenuBar();
    if (window != nullptr && window->GetWindowType() == W_DOC && window->GetMenuBar() != nullptr)
        bar = window->GetMenuBar();
    else if (window != nullptr && window != this && window->GetWindowType() != W_DOC)
        return;
    shownBar = bar;
    RefreshMenus();
}

void PWR_CTaskWindow::RefreshMenus()
{
    QMenuBar* menuBar = GetMainWindow()->menuBar();
    menuBar->clear();
    if (shownBar == nullptr)
        return;
    for (QMenu* menu : shownBar->GetMenus())
        menuBar->addMenu(menu);
}

void PWR_CTaskWindow::ForgetWindow(PWR_CWindow* window)
{
    if (window != this && window->GetMenuBar() != nullptr && shownBar == window->GetMenuBar()) {
        shownBar = GetMenuBar();
        RefreshMenus();
    }
}
