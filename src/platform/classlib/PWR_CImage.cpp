#include "platform/classlib/PWR_CImage.h"

#include "platform/classlib/PWR_CResources.h"
#include "platform/toolkit/XvtQt.h"

#include <QImage>

PWR_CImage::PWR_CImage(long imageId) : id(imageId), path(PWR_CResources::ImagePath(imageId))
{
    const QImage image(XvtToQString(path));
    if (!image.isNull()) {
        width = image.width();
        height = image.height();
    }
}
