#include "platform/classlib/PWR_CNotifier.h"

#include "platform/classlib/PWR_CController.h"

PWR_CNotifier::~PWR_CNotifier()
{
    PWR_CController::ForgetDependent(this);
}

void PWR_CNotifier::DoCommand(long command, void* data)
{
    if (command == NULLcmd)
        return;
    if (PWR_CNotifier* next = GetNextHandler())
        next->DoCommand(command, data);
}

void PWR_CNotifier::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem == NULLcmd)
        return;
    if (PWR_CNotifier* next = GetNextHandler())
        next->DoMenuCommand(menuItem, shift, control);
}

void PWR_CNotifier::DoUpdateModel(long, long, const PWR_CModel*)
{
}

void PWR_CNotifier::DoChangeModel(long controllerId, PWR_CNotifier* instigator, long changeCode, void* data)
{
    if (PWR_CController* controller = PWR_CController::Find(controllerId))
        controller->DoChange(changeCode, data, instigator);
}
