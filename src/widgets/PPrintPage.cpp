#include "widgets/PPrintPage.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CUnits.h"
#include "platform/toolkit/xvt_print.h"
#include "widgets/PCGlobalUser.h"

PPrintPage PPrintPage::Query()
{
    PPrintPage page;
    const PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication();
    xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, application != nullptr ? application->GetPrintRecord() : nullptr,
                   &page.height, &page.width, &page.verticalResolution, &page.horizontalResolution);
    return page;
}

void PPrintPage::DrawInPrinterUnits(const std::function<void()>& draw)
{
    PWR_CUnits* units = PWR_CUnits::GetGlobalUnits();
    const PPrintPage page = Query();
    if (units != nullptr) {
        units->SetOutputDevice(PWR_CUnits::PRINTER);
        units->SetPrinterMapping(PWR_CUnits::PrinterMappingFor(static_cast<int>(page.horizontalResolution)),
                                 PWR_CUnits::PrinterMappingFor(static_cast<int>(page.verticalResolution)));
    }
    PCGlobalUser::Current().SetPrintFontSizes();
    draw();
    if (units != nullptr)
        units->SetOutputDevice(PWR_CUnits::SCREEN);
}
