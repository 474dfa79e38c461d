#pragma once
// A message box or file dialog being answered, also by a test responder that answers without a
// window: while one is, events that change what the asking code works on must wait.
class XvtModalScope {
public:
    XvtModalScope();
    ~XvtModalScope();
    XvtModalScope(const XvtModalScope&) = delete;
    XvtModalScope& operator=(const XvtModalScope&) = delete;

    // True while a prompt, a file dialog or a modal window is open.
    static bool IsAnyOpen();
};
