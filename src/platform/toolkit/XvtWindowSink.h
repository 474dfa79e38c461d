#pragma once
// What a drawing port tells the window object that owns it.
class XvtWindowSink {
public:
    virtual ~XvtWindowSink() = default;
    virtual void OnTimer(long timerId) = 0;
};
