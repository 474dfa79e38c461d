#pragma once
// The window most program windows derive from: OK and Cancel commands, key-focus helpers.
#include "platform/classlib/PWR_CWindow.h"

class PWR_PCWindow : public PWR_CWindow {
public:
    using PWR_CWindow::PWR_CWindow;

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;

    // OK checks the number fields, then closes; Cancel closes; others go on.
    void DoCommand(long command, void* data = nullptr) override;

    // The commands that OK and Cancel send; the application sets them at start-up.
    static long itsOKcmd;
    static long itsCANCELcmd;
};
