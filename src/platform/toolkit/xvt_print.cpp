#include "platform/toolkit/xvt_print.h"

#include "platform/toolkit/XvtDrawPort.h"
#include "platform/toolkit/XvtPrintRecord.h"
#include "platform/toolkit/XvtQt.h"
#include "platform/toolkit/XvtResponder.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>

#include <map>
#include <memory>

namespace {

struct PrintJob {
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<XvtDrawPort> port;
    PRINT_RCD* rcd = nullptr;
    int pagesOpened = 0;
    bool bandGiven = true;
};

PrintJob* currentJob = nullptr;

} // namespace

bool xvt_print_is_valid(const PRINT_RCD* rcd)
{
    return rcd != nullptr && rcd->IsValid();
}

WINDOW xvt_print_create_win(PRINT_RCD* rcd, const char* title)
{
    if (currentJob != nullptr || !xvt_print_is_valid(rcd))
        return nullptr;
    QPrinter& printer = rcd->GetPrinter();
    printer.setDocName(title != nullptr ? title : "");
    auto job = std::make_unique<PrintJob>();
    job->painter = std::make_unique<QPainter>();
    if (!job->painter->begin(&printer))
        return nullptr;
    // On the screen a one-dot line covers the dots it runs through; a PDF strokes along the
    // dot edges, over two dots. Half a dot lays printed lines on the same dots as painted ones.
    job->painter->translate(0.5, 0.5);
    job->port = std::make_unique<XvtDrawPort>(&printer);
    job->port->BeginPaint(job->painter.get());
    job->rcd = rcd;
    currentJob = job.release();
    return currentJob->port.get();
}

void xvt_print_destroy_win(WINDOW win)
{
    if (currentJob == nullptr || currentJob->port.get() != win)
        return;
    currentJob->port->EndPaint();
    currentJob->painter->end();
    delete currentJob;
    currentJob = nullptr;
}

bool xvt_print_open_page(PRINT_RCD* rcd)
{
    if (currentJob == nullptr || currentJob->rcd != rcd)
        return false;
    if (currentJob->pagesOpened > 0 && !rcd->GetPrinter().newPage())
        return false;
    ++currentJob->pagesOpened;
    currentJob->bandGiven = false;
    return true;
}

bool xvt_print_get_next_band()
{
    if (currentJob == nullptr || currentJob->bandGiven)
        return false;
    currentJob->bandGiven = true;
    return true;
}

bool xvt_print_close_page(PRINT_RCD* rcd)
{
    return currentJob != nullptr && currentJob->rcd == rcd;
}

bool xvt_print_start_thread(bool (*job)(long), long data)
{
    return job != nullptr && job(data);
}

bool xvt_app_escape(XvtEscape code, PRINT_RCD* rcd, long* pageHeight, long* pageWidth, long* vertRes, long* horzRes)
{
    if (code != XVT_ESC_GET_PRINTER_INFO || rcd == nullptr || !rcd->IsValid())
        return false;
    QPrinter& printer = rcd->GetPrinter();
    const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
    if (pageHeight != nullptr)
        *pageHeight = page.height();
    if (pageWidth != nullptr)
        *pageWidth = page.width();
    if (vertRes != nullptr)
        *vertRes = printer.resolution();
    if (horzRes != nullptr)
        *horzRes = printer.resolution();
    return true;
}

bool xvt_dm_post_page_setup(PRINT_RCD* rcd)
{
    if (rcd == nullptr)
        return false;
    if (XvtResponder* responder = XvtResponder::Get())
        return responder->AnswerPrompt({XvtPromptKind::Question, "Page Setup", {"OK", "Cancel"}}) == 0;
    QPageSetupDialog dialog(&rcd->GetPrinter(), XvtDialogParent());
    return dialog.exec() == QDialog::Accepted;
}
