#include "platform/classlib/PWR_CMenuButton.h"

#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CResources.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_QtHoverFilter.h"
#include "platform/toolkit/XvtQt.h"

#include <QIcon>
#include <QImage>
#include <QToolButton>

namespace {
PWR_CRect ButtonRegion(const PWR_CPoint& topLeft, long imageId)
{
    const QImage image(XvtToQString(PWR_CResources::ImagePath(imageId)));
    const UNITS width = image.isNull() ? 28 : static_cast<UNITS>(image.width() + 6);
    const UNITS height = image.isNull() ? 28 : static_cast<UNITS>(image.height() + 6);
    return {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
}
} // namespace

PWR_CMenuButton::PWR_CMenuButton(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, long menuItem, long imageId)
    : PWR_CNativeView(enclosure, ButtonRegion(topLeft, imageId)), menuItem(menuItem)
{
    auto* button = new QToolButton;
    const QImage image(XvtToQString(PWR_CResources::ImagePath(imageId)));
    if (!image.isNull()) {
        button->setIcon(QIcon(QPixmap::fromImage(image)));
        button->setIconSize(image.size());
    }
    button->setFocusPolicy(Qt::NoFocus);
    PWR_CWindow* window = GetCWindow();
    if (window != nullptr && window->GetMenuBar() != nullptr)
        PWR_CView::SetTitle(window->GetMenuBar()->GetText(menuItem));
    AttachWidget(button);
    hoverFilter = new PWR_QtHoverFilter(this, button);
    button->installEventFilter(hoverFilter);
    QObject::connect(button, &QToolButton::clicked, GetContext(), [this] { Press(); });
    if (window != nullptr)
        window->RegisterMenuButton(this);
    SyncWithMenu();
}

PWR_CMenuButton::~PWR_CMenuButton()
{
    if (PWR_CWindow* window = GetCWindow())
        window->UnregisterMenuButton(this);
    hoverFilter->Release();
}

void PWR_CMenuButton::SyncWithMenu()
{
    PWR_CWindow* window = GetCWindow();
    PWR_CMenuBar* bar = window != nullptr ? window->GetMenuBar() : nullptr;
    if (bar == nullptr || !bar->HasItem(menuItem))
        return;
    auto* button = static_cast<QToolButton*>(GetWidget());
    button->setCheckable(bar->IsCheckable(menuItem));
    button->setChecked(bar->IsChecked(menuItem));
    if (bar->IsEnabled(menuItem))
        Enable();
    else
        Disable();
}

bool PWR_CMenuButton::IsChecked() const
{
    return static_cast<QToolButton*>(GetWidget())->isChecked();
}

void PWR_CMenuButton::Press()
{
    SyncWithMenu();
    if (!IsActive())
        return;
    SendCommand(downCommand == NULLcmd ? 0 : downCommand);
    SendCommand(upCommand == NULLcmd ? 0 : upCommand);
    if (PWR_CWindow* window = GetCWindow())
        window->DoMenuCommand(menuItem, false, false);
}

void PWR_CMenuButton::PointerEntered()
{
    SendCommand(enterCommand);
}

void PWR_CMenuButton::PointerLeft()
{
    SendCommand(leaveCommand);
}

void PWR_CMenuButton::ApplyTitle(const std::string& newTitle)
{
    GetWidget()->setToolTip(XvtToQString(newTitle));
}
