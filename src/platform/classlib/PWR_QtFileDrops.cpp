#include "platform/classlib/PWR_QtFileDrops.h"

#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QUrl>

namespace {

std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

} // namespace

PWR_QtFileDrops::PWR_QtFileDrops(Receiver receiver, QObject* parent) : QObject(parent), receiver(std::move(receiver))
{
}

bool PWR_QtFileDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (LocalFiles(drag->mimeData()).empty())
            return QObject::eventFilter(watched, event);
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::string> paths = LocalFiles(drop->mimeData());
        if (paths.empty())
            return QObject::eventFilter(watched, event);
        drop->acceptProposedAction();
        // The drag ends before the files open, so that their questions do not hold the source.
        QMetaObject::invokeMethod(this, [this, paths] { receiver(paths); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
