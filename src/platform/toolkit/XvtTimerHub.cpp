/*
 * Keeps one running QTimer per entry in a map keyed by the id handed to the caller. Each timeout
 * goes through Tick, which looks the id up again and then either runs the entry's action or calls
 * the sink of its window. Ids start at 1 and count upwards, so 0 can tell the caller that no timer
 * was made.
 */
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
    if (win == nullptr)
        return 0;
    return Start(intervalMs, Entry{nullptr, win, {}});
}

long XvtTimerHub::CreateAction(long intervalMs, std::function<void()> action)
{
    if (!action)
        return 0;
    return Start(intervalMs, Entry{nullptr, nullptr, std::move(action)});
}

long XvtTimerHub::Start(long intervalMs, Entry entry)
{
    if (intervalMs <= 0)
        return 0;
    const long id = nextId++;
    entry.timer = new QTimer(this);
    entry.timer->setInterval(static_cast<int>(intervalMs));
    // The lambda carries the id and not the entry, so a tick for an erased timer finds nothing in
    // the map and ends quietly.
    connect(entry.timer, &QTimer::timeout, this, [this, id] { Tick(id); });
    entry.timer->start();
    timers[id] = std::move(entry);
    return id;
}

void XvtTimerHub::Destroy(long timerId)
{
    const auto found = timers.find(timerId);
    if (found == timers.end())
        return;
    found->second.timer->stop();
    // A timer may be destroyed from inside its own timeout, so the event loop frees the QTimer
    // later instead of a delete here.
    found->second.timer->deleteLater();
    timers.erase(found);
}

void XvtTimerHub::DestroyAll(WINDOW win)
{
    for (auto entry = timers.begin(); entry != timers.end();) {
        if (win != nullptr && entry->second.win == win) {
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
    if (found->second.action) {
        // The action may end its own timer: it runs from a copy.
        const std::function<void()> action = found->second.action;
        action();
        return;
    }
    // The win cannot be null here: Create refuses a null one, and an entry without a win has an
    // action.
    if (XvtWindowSink* sink = found->second.win->GetSink())
        sink->OnTimer(timerId);
}
