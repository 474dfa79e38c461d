/*
 * A single shared object holds window timers and action timers in one map, so both kinds draw
 * their ids from the same counter and end through Destroy.
 */
#pragma once
// Owns the toolkit's timers and relays their ticks to the windows' sinks.
#include "platform/toolkit/XvtTypes.h"

#include <QObject>

#include <functional>
#include <map>

class QTimer;

class XvtTimerHub : public QObject {
    Q_OBJECT
public:
    static XvtTimerHub& Instance();
    long Create(WINDOW win, long intervalMs);
    long CreateAction(long intervalMs, std::function<void()> action);
    void Destroy(long timerId);
    void DestroyAll(WINDOW win);

private:
    // Holds either a win or an action, not both.
    struct Entry {
        QTimer* timer = nullptr;
        WINDOW win = nullptr;
        std::function<void()> action;
    };
    long Start(long intervalMs, Entry entry);
    void Tick(long timerId);

    std::map<long, Entry> timers;
    long nextId = 1;
};
