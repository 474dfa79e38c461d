#include "platform/classlib/PWR_CButton.h"

#include "platform/classlib/PWR_CResources.h"
#include "platform/toolkit/XvtQt.h"

#include <QIcon>
#include <QImage>
#include <QPushButton>

namespace {
PWR_CRect PictureRegion(const PWR_CPoint& topLeft, long imageId)
{
    const QImage image(XvtToQString(PWR_CResources::ImagePath(imageId)));
    const UNITS width = image.isNull() ? 57 : static_cast<UNITS>(image.width() + 8);
    const UNITS height = image.isNull() ? 26 : static_cast<UNITS>(image.height() + 6);
    return {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
}
} // namespace

PWR_CButton::PWR_CButton(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& title, long command)
    : PWR_CNativeView(enclosure, region)
{
    PWR_CView::SetTitle(title);
    SetCommand(command);
    AttachWidget(new QPushButton);
    Connect();
}

PWR_CButton::PWR_CButton(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, long imageId, long command)
    : PWR_CNativeView(enclosure, PictureRegion(topLeft, imageId)), imageId(imageId), picture(true)
{
    SetCommand(command);
    auto* button = new QPushButton;
    const QImage image(XvtToQString(PWR_CResources::ImagePath(imageId)));
    if (!image.isNull()) {
        button->setIcon(QIcon(QPixmap::fromImage(image)));
        button->setIconSize(image.size());
    }
    button->setAccessibleName(QString::number(imageId));
    AttachWidget(button);
    Connect();
}

void PWR_CButton::Connect()
{
    auto* button = static_cast<QPushButton*>(GetWidget());
    button->setAutoDefault(false);
    button->setCheckable(true);
    QObject::connect(button, &QPushButton::clicked, GetContext(), [this] { Clicked(); });
    QObject::connect(button, &QPushButton::pressed, GetContext(), [this] { Pressed(); });
}

void PWR_CButton::BlankPicture()
{
    auto* button = static_cast<QPushButton*>(GetWidget());
    button->setIcon(QIcon());
    imageId = 0;
    button->setAccessibleName(QString::number(imageId));
}

void PWR_CButton::ApplyTitle(const std::string& newTitle)
{
    if (!picture)
        static_cast<QPushButton*>(GetWidget())->setText(XvtToQString(newTitle));
    else
        GetWidget()->setToolTip(XvtToQString(newTitle));
}

void PWR_CButton::DoUp()
{
    latched = false;
    ShowLatch();
}

void PWR_CButton::DoDown()
{
    latched = true;
    ShowLatch();
}

void PWR_CButton::ShowLatch()
{
    static_cast<QPushButton*>(GetWidget())->setChecked(latched);
}

void PWR_CButton::Pressed()
{
    if (downCommand != NULLcmd)
        SendCommand(downCommand);
}

void PWR_CButton::Clicked()
{
    // A click toggles the check by itself; the latch is the program's to set.
    ShowLatch();
    SendCommand(GetCommand());
}
