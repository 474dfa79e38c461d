#include "platform/toolkit/XvtTimerHub.h"

#include "platform/toolkit/XvtDrawPort.h"
#include "platform/toolkit/XvtWindowSink.h"

#include <QTimer>

XvtTimerHub& XvtTimerHub::Instance()
{
    static XvtTimerHub hub;
    return hub;
}

long XvtTimerHub::Create(WINDOW win, long intervalMs)
{
    if (win == nullptr || intervalMs <= 0)
        return 0;
    const long id = nextId++;
    auto* timer = new QTimer(this);
    timer->setInterval(static_cast<int>(intervalMs));
    connect(timer, &QTimer::timeout, this, [this, id] { Tick(id); });
    timers[id] = Entry{timer, win};
    timer->start();
    return id;
}

void XvtTimerHub::Destroy(long timerId)
{
    const auto found = timers.find(timerId);
    if (found == timers.end())
        return;
    found->second.timer->stop();
    found->second.timer->deleteLater();
    timers.erase(found);
}

void XvtTimerHub::DestroyAll(WINDOW win)
{
    for (auto entry = timers.begin(); entry != timers.end();) {
        if (entry->second.win == win) {
            entry->second.timer->stop();
            entry->second.timer->deleteLater();
            entry = timers.erase(entry);
        } else {
            ++entry;
        }
    }
}

void XvtTimerHub::Tick(long timerId)
{
    const auto found = timers.find(timerId);
    if (found == timers.end())
        return;
    if (XvtWindowSink* sink = found->second.win->GetSink())
        sink->OnTimer(timerId);
}
