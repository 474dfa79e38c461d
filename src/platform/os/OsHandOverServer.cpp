#include "platform/os/OsHandOverServer.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QString>
#include <QTimer>

#include <memory>

OsHandOverServer::OsHandOverServer(Receiver receiver)
    : receiver(std::move(receiver)), server(std::make_unique<QLocalServer>())
{
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server.get(), &QLocalServer::newConnection, [this] { Accept(); });
}

OsHandOverServer::~OsHandOverServer()
{
    server->close();
}

bool OsHandOverServer::Listen(const std::string& address, std::string& error)
{
    const QString name = QString::fromStdString(address);
    if (server->listen(name))
        return true;
    // Left by a program that ended without closing it: the caller found nobody listening.
    if (server->serverError() == QAbstractSocket::AddressInUseError && QLocalServer::removeServer(name) &&
        server->listen(name))
        return true;
    error = address + ": " + server->errorString().toStdString();
    return false;
}

void OsHandOverServer::Accept()
{
    while (QLocalSocket* caller = server->nextPendingConnection()) {
        auto message = std::make_shared<QByteArray>();
        QObject::connect(caller, &QLocalSocket::readyRead, caller, [caller, message] {
            message->append(caller->readAll());
            if (static_cast<std::size_t>(message->size()) > kMaxMessage) {
                message->clear();
                caller->abort();
            }
        });
        QObject::connect(caller, &QLocalSocket::disconnected, caller, [this, caller, message] {
            message->append(caller->readAll());
            caller->deleteLater();
            const std::vector<std::string> paths = PathsOf(std::string_view(message->constData(),
                                                                             static_cast<std::size_t>(message->size())));
            // The receiver may open windows and run their loops: not inside this socket's signal.
            if (message->startsWith(QByteArray(kGreeting.data(), static_cast<qsizetype>(kGreeting.size()))))
                QMetaObject::invokeMethod(server.get(), [this, paths] { Deliver(paths); }, Qt::QueuedConnection);
        });
    }
}

void OsHandOverServer::Deliver(const std::vector<std::string>& paths)
{
    if (!receiver(paths))
        QTimer::singleShot(kRetryMilliseconds, server.get(), [this, paths] { Deliver(paths); });
}

std::vector<std::string> OsHandOverServer::PathsOf(std::string_view message)
{
    std::vector<std::string> paths;
    if (message.substr(0, kGreeting.size()) != kGreeting)
        return paths;
    message.remove_prefix(kGreeting.size());
    while (!message.empty()) {
        const std::size_t end = message.find('\0');
        if (end == std::string_view::npos)
            break;
        if (end > 0)
            paths.emplace_back(message.substr(0, end));
        message.remove_prefix(end + 1);
    }
    return paths;
}
