#include "platform/classlib/PWR_CResources.h"

#include "platform/toolkit/XvtQt.h"

#include <QFile>

std::optional<std::string> PWR_CResources::ReadText(const std::string& path)
{
    QFile file(":/res/" + XvtToQString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

std::string PWR_CResources::ImagePath(long imageId)
{
    const std::string path = ":/res/images/" + std::to_string(imageId) + ".png";
    return QFile::exists(XvtToQString(path)) ? path : std::string();
}
