#include "platform/os/OsChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>

OsChildProcess::OsChildProcess() : process(std::make_unique<QProcess>())
{
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(process.get(), &QProcess::readyReadStandardOutput, process.get(), [this] { ReadLines(false); });
    QObject::connect(process.get(), &QProcess::finished, process.get(),
                     [this](int exitCode, QProcess::ExitStatus status) {
                         ReadLines(true);
                         if (finishHandler)
                             finishHandler(exitCode, status == QProcess::CrashExit);
                     });
}

OsChildProcess::~OsChildProcess()
{
    process->disconnect();
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(2000);
    }
}

bool OsChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    if (!workingFolder.empty())
        process->setWorkingDirectory(QString::fromStdString(workingFolder));
    pending.clear();
    process->start(QString::fromStdString(program), list, QIODevice::ReadOnly);
    if (!process->waitForStarted(5000)) {
        error = process->errorString().toStdString();
        return false;
    }
    error.clear();
    return true;
}

bool OsChildProcess::IsRunning() const
{
    return process->state() != QProcess::NotRunning;
}

pid_t OsChildProcess::GetProcessId() const
{
    return static_cast<pid_t>(process->processId());
}

void OsChildProcess::ReadLines(bool flush)
{
    pending += process->readAllStandardOutput().toStdString();
    std::size_t start = 0;
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', start)) {
        std::string line = pending.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
        if (lineHandler)
            lineHandler(line);
    }
    pending.erase(0, start);
    if (flush && !pending.empty()) {
        const std::string last = pending;
        pending.clear();
        if (lineHandler)
            lineHandler(last);
    }
}

void OsChildProcess::End(int graceMs)
{
    if (!IsRunning())
        return;
    process->terminate();
    QProcess* child = process.get();
    QTimer::singleShot(graceMs, child, [child] {
        if (child->state() != QProcess::NotRunning)
            child->kill();
    });
}

bool OsChildProcess::WaitForEnd(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (IsRunning() && !deadline.hasExpired()) {
        QEventLoop loop;
        QObject::connect(process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !IsRunning();
}
