#pragma once
// Everything that takes commands: views, windows, documents and the application. A command a
// handler does not take goes on to its next handler; the null command stops at once.
#include "platform/classlib/PWR_Defs.h"

class PWR_CModel;

class PWR_CNotifier {
public:
    PWR_CNotifier() = default;
    PWR_CNotifier(const PWR_CNotifier&) = delete;
    PWR_CNotifier& operator=(const PWR_CNotifier&) = delete;
    // Leaves every controller's dependents.
    virtual ~PWR_CNotifier();

    virtual void DoCommand(long command, void* data = nullptr);
    virtual void DoMenuCommand(long menuItem, bool shift = false, bool control = false);
    virtual void DoUpdateModel(long controllerId, long updateCode, const PWR_CModel* model);
    // Posts a change through the controller with that id: the model changes, then every
    // dependent hears of it.
    void DoChangeModel(long controllerId, PWR_CNotifier* instigator, long changeCode, void* data);

protected:
    // Where commands and menu commands go next; null ends the chain.
    virtual PWR_CNotifier* GetNextHandler() const { return nullptr; }
};
