#include "platform/classlib/PWR_CPicture.h"

#include "platform/classlib/PWR_CResources.h"
#include "platform/toolkit/XvtDrawPort.h"
#include "platform/toolkit/XvtQt.h"

#include <QImage>

PWR_CPicture::PWR_CPicture(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, long imageId)
    : PWR_CView(enclosure, PWR_CRect(topLeft.x, topLeft.y, topLeft.x, topLeft.y)), imageId(imageId),
      path(PWR_CResources::ImagePath(imageId))
{
    const QImage image(XvtToQString(path));
    Size(PWR_CRect(topLeft.x, topLeft.y, topLeft.x + static_cast<UNITS>(image.width()),
                   topLeft.y + static_cast<UNITS>(image.height())));
}

void PWR_CPicture::Draw(const PWR_CRect&)
{
    if (WINDOW win = GetXVTWindow(); win != nullptr && !path.empty())
        win->DrawImage(path, GetGlobalFrame().ToRCT());
}
