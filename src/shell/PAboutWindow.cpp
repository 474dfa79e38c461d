#include "shell/PAboutWindow.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CPicture.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NTextEdit.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPictureIds.h"

namespace {

constexpr const char* kLeftLines = "Vantiro\nPrimer and probe design\nSequence analysis";
constexpr const char* kRightLines = "Version 5.00\nFor research use\nAll rights reserved";

void AddLines(PWR_CSubview* window, const PWR_CRect& region, const std::string& lines)
{
    auto* box = new PWR_NTextEdit(window, region, true, 1000);
    box->SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    box->SetText(lines);
    box->Disable();
    box->KeepTextColourWhenDisabled();
}

} // namespace

PAboutWindow::PAboutWindow(PWR_CDocument* document)
    : PWR_PCWindow(document, MakeScreenRect(410, 320), "About Vantiro", WSF_NONE, W_MODAL,
                   CommandIds::kMainMenuBar, PWR_CGlobalClassLib::GetTaskWindow())
{
    const PCGlobalUser& user = PCGlobalUser::Current();
    SetEnvironment(user.GetDefaultEnvironment());
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(10, 10, 20, 20));
    new PWR_CPicture(panel, PWR_CPoint(5, 5), PPictureIds::kProduct);
    panel->SizeToFit();
    const PWR_CRect fitted = panel->GetFrame();
    panel->Size(PWR_CRect(fitted.left, fitted.top, fitted.right + 5, fitted.bottom + 5));
    PWR_CEnvironment large = GetEnvironment();
    PWR_CFont font = large.GetFont();
    font.SetSize(font.GetSize() + 5);
    large.SetFont(font);
    auto* version =
        new PWR_CText(this, PWR_CPoint(140, panel->GetFrame().bottom + 5), "Version " + user.GetVersion(), large);
    const UNITS y0 = version->GetFrame().bottom;
    AddLines(this, PWR_CRect(30, y0, 230, y0 + 50), kLeftLines);
    AddLines(this, PWR_CRect(230, y0, 395, y0 + 50), kRightLines);
    auto* ok = new PWR_CButton(this, PWR_CPoint(0, y0 + 60), PPictureIds::kOkButton, CommandIds::kOkCommand);
    const UNITS half = static_cast<UNITS>(static_cast<int>(ok->GetFrame().Width()) / 2);
    ok->Move(PWR_CPoint(GetFrame().Width() / 2 - half, y0 + 60));
    ok->SetKeyFocus();
    DrawNow();
    DoModal();
}

void PAboutWindow::DoCommand(long command, void* data)
{
    // Esc and the frame's close button send Cancel; the window has nothing to cancel.
    if (command == CommandIds::kOkCommand || command == CommandIds::kCancelCommand)
        Close();
    else if (command != MODELcmd && command != NULLcmd)
        PWR_CWindow::DoCommand(command, data);
}

void PAboutWindow::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
