#include "platform/classlib/PWR_PCWindow.h"

long PWR_PCWindow::itsOKcmd = 0;
long PWR_PCWindow::itsCANCELcmd = 0;

const PWR_CTypeInfo& PWR_PCWindow::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20003, "PCWindow", {&PWR_CWindow::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PWR_PCWindow::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

void PWR_PCWindow::DoCommand(long command, void* data)
{
    if (command != 0 && command == itsOKcmd) {
        if (CheckValidEntry())
            Close();
        return;
    }
    if (command != 0 && command == itsCANCELcmd) {
        Close();
        return;
    }
    PWR_CWindow::DoCommand(command, data);
}
