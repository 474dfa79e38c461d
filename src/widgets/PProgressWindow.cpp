#include "widgets/PProgressWindow.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/toolkit/xvt_app.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PProgressBar.h"
#include "widgets/PPictureIds.h"

namespace {

PWR_CEnvironment MessageEnvironment()
{
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    environment.SetForegroundColor(COLOR_BLACK);
    environment.SetOpaqueText(false);
    return environment;
}

} // namespace

PProgressWindow::PProgressWindow(PWR_CDocument* document, const std::string& title, const std::string& message,
                                 bool withCancel, bool withMessage)
    : PWR_PCWindow(document, MakeScreenRect(365, 120), title, WSF_NO_MENUBAR, W_MODAL, CommandIds::kMainMenuBar),
      running(withCancel)
{
    bar = new PProgressBar(this, PWR_CPoint(60, 35), 250);
    if (withCancel)
        new PWR_CButton(this, PWR_CPoint(150, 70), PPictureIds::kCancelButton, CommandIds::kStopProgressCommand);
    if (withMessage)
        new PWR_CText(this, PWR_CPoint(60, 10), message, MessageEnvironment());
    Show();
    DrawNow();
}

void PProgressWindow::SetTotal(long newTotal)
{
    total = newTotal;
    bar->SetTotal(static_cast<float>(newTotal));
}

void PProgressWindow::SetValue(long value)
{
    bar->DrawValue(static_cast<float>(value));
    xvt_app_process_pending_events();
}

void PProgressWindow::Close()
{
    running = false;
    Hide();
}

void PProgressWindow::DoCommand(long command, void*)
{
    if (command == CommandIds::kStopProgressCommand)
        Close();
}
