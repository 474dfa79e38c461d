#include "widgets/PReportDialog.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/toolkit/xvt_dwin.h"
#include "print/PWR_CPrintMgr.h"
#include "print/PWR_CViewPrinter.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPrintPage.h"

#include <algorithm>

void PReportDialog::DoCommand(long command, void* data)
{
    if (command == CommandIds::kOkCommand) {
        PrintReport();
        Close();
    } else if (command == CommandIds::kCancelCommand) {
        Close();
    } else {
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PReportDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}

void PReportDialog::PrintReport()
{
    PWR_CViewPrinter::PrintAfterPageSetUp(*this, GetTitle());
}

void PReportDialog::DoPrintDraw(const PWR_CRect&)
{
    PPrintPage::DrawInPrinterUnits([this] { DrawReport(); });
}

void PReportDialog::DrawReport()
{
    WINDOW port = GetXVTWindow();
    PWR_CPrintMgr* manager = PWR_CGlobalClassLib::GetPrintMgr();
    if (port == nullptr || manager == nullptr)
        return;
    const PPrintPage printer = PPrintPage::Query();
    Page page;
    page.port = port;
    page.manager = manager;
    page.number = std::max(0L, manager->GetPgNum());
    page.width = printer.width;
    page.height = printer.height;
    page.margin = printer.Margin();
    page.step = printer.Step();
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    DrawPage(page);
}

void PReportDialog::Page::AskForNext() const
{
    manager->SetLastPg(number + 1);
}

void PReportDialog::DrawTitle(const Page& page, const std::string& heading, const std::string& sequenceName)
{
    xvt_dwin_set_font(page.port, TitleFont());
    DrawText(page.port, (page.width - xvt_dwin_get_text_width(page.port, heading)) / 2, page.step, heading);
    DrawText(page.port, page.margin, 2 * page.step, "Sequence: " + sequenceName);
}

PWR_CFont PReportDialog::BoldHelvetica()
{
    PWR_CFont font = PCGlobalUser::Current().GetBoldHelvetica();
    font.SetStyle(font.GetStyle() | XVT_FS_BOLD);
    return font;
}

PWR_CFont PReportDialog::TitleFont()
{
    PWR_CFont font = BoldHelvetica();
    font.SetSize(static_cast<int>(1.2 * font.GetSize()));
    return font;
}

long PReportDialog::LineHeight(WINDOW port)
{
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(port, &leading, &ascent, &descent);
    return std::max(1, leading + ascent + descent);
}

double PReportDialog::LetterWidth(WINDOW port)
{
    return static_cast<double>(xvt_dwin_get_text_width(port, "GGGGGGGGGGG")) / 11.0;
}

void PReportDialog::DrawText(WINDOW port, long x, long y, const std::string& text)
{
    xvt_dwin_draw_text(port, static_cast<int>(x), static_cast<int>(y), text);
}

void PReportDialog::DrawLine(WINDOW port, long x1, long y1, long x2, long y2)
{
    xvt_dwin_draw_set_pos(port, PNT{static_cast<int>(x1), static_cast<int>(y1)});
    xvt_dwin_draw_line(port, PNT{static_cast<int>(x2), static_cast<int>(y2)});
}
