#include "shell/PSplashWindow.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CPicture.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPictureIds.h"

namespace {

constexpr const char* kMakerLine = "Vantiro primer and probe design";

} // namespace

PSplashWindow::PSplashWindow()
    : PWR_CWindow(nullptr, MakeScreenRect(390, 180), "", WSF_NONE, W_PLAIN, CommandIds::kMainMenuBar, PWR_CGlobalClassLib::GetTaskWindow())
{
    const PCGlobalUser& user = PCGlobalUser::Current();
    SetEnvironment(user.GetDefaultEnvironment());
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(1, 1, 10, 10));
    new PWR_CPicture(panel, PWR_CPoint(5, 5), PPictureIds::kProduct);
    panel->SizeToFit();
    const PWR_CRect fitted = panel->GetFrame();
    panel->Size(PWR_CRect(fitted.left, fitted.top, fitted.right + 5, fitted.bottom + 5));
    PWR_CEnvironment large = user.GetDefaultEnvironment();
    PWR_CFont font = large.GetFont();
    font.SetSize(font.GetSize() + 5);
    large.SetFont(font);
    auto* version = new PWR_CText(this, PWR_CPoint(150, panel->GetFrame().bottom + 5), "Version 4.1", large);
    new PWR_CText(this, PWR_CPoint(75, version->GetFrame().bottom), kMakerLine);
    DrawNow();
}
