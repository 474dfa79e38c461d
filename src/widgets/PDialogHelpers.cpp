#include "widgets/PDialogHelpers.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CWindow.h"
#include "widgets/PCGlobalUser.h"

namespace {
constexpr int kEnterChar = 13;
} // namespace

void DialogDoKey(PWR_CWindow& dialog, const PWR_CKey& key)
{
    if (key.GetChar() == kEnterChar)
        dialog.DoCommand(CommandIds::kOkCommand, nullptr);
    else
        dialog.PWR_CWindow::DoKey(key);
}

bool DialogDoCancelOrHelp(PWR_CWindow& dialog, long command, long helpTopic)
{
    switch (command) {
    case CommandIds::kCancelCommand:
        dialog.Close();
        return true;
    case CommandIds::kHelpCommand:
        PCGlobalUser::Current().ShowHelpTopic(helpTopic);
        return true;
    default:
        return false;
    }
}

PWR_CWindow* DialogParentWindow()
{
    PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication();
    return application != nullptr ? application->GetTaskWindow() : nullptr;
}

PWR_CRect MakeScreenRect(int width, int height)
{
    return PCGlobalUser::Current().MakeScreenRect(width, height);
}
