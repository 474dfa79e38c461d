#include "platform/classlib/PWR_CGlobalClassLib.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CUnits.h"
#include "platform/toolkit/xvt_app.h"

namespace {
PWR_CApplication* theApplication = nullptr;
PWR_CPrintMgr* thePrintMgr = nullptr;
WINDOW thePrintWindow = nullptr;
long lastId = 30000;
} // namespace

PWR_CApplication* PWR_CGlobalClassLib::GetApplication()
{
    return theApplication;
}

void PWR_CGlobalClassLib::SetApplication(PWR_CApplication* application)
{
    theApplication = application;
}

PWR_CTaskWindow* PWR_CGlobalClassLib::GetTaskWindow()
{
    return theApplication != nullptr ? theApplication->GetTaskWindow() : nullptr;
}

PWR_CDesktop* PWR_CGlobalClassLib::GetDesktop()
{
    static PWR_CDesktop desktop;
    return &desktop;
}

long PWR_CGlobalClassLib::GetId()
{
    return ++lastId;
}

PWR_CPrintMgr* PWR_CGlobalClassLib::GetPrintMgr()
{
    return thePrintMgr;
}

void PWR_CGlobalClassLib::SetPrintMgr(PWR_CPrintMgr* printMgr)
{
    thePrintMgr = printMgr;
}

void PWR_CGlobalClassLib::SetPrintWindow(WINDOW printWindow)
{
    thePrintWindow = printWindow;
}

WINDOW PWR_CGlobalClassLib::GetPrintWindow()
{
    return thePrintWindow;
}

PWR_CFont PWR_CGlobalClassLib::GetSTDFont()
{
    return PWR_CFont("helvetica", XVT_FS_NONE, 8);
}

PWR_CRect PWR_CGlobalClassLib::GetMAXRect()
{
    const PWR_CUnits* units = PWR_CUnits::GetGlobalUnits();
    return {0, 0, units->PhysicalToLogicalH(static_cast<int>(xvt_vobj_get_attr(nullptr, ATTR_SCREEN_WIDTH))),
            units->PhysicalToLogicalV(static_cast<int>(xvt_vobj_get_attr(nullptr, ATTR_SCREEN_HEIGHT)))};
}
