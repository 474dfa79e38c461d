/*
 * Sends one view through the shared print manager once the output is settled. Print asks for the
 * output before it touches the queue, so a cancelled choice leaves nothing behind;
 * PrintAfterPageSetUp only puts the page dialog in front of it.
 */
#include "print/PWR_CViewPrinter.h"

#include "print/PWR_CPrintMgr.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CView.h"
#include "platform/toolkit/XvtPrintRecord.h"
#include "platform/toolkit/XvtSaveBoxStart.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_dm_post_print.h"
#include "platform/toolkit/xvt_fsys.h"
#include "platform/toolkit/xvt_print.h"
#include "platform/toolkit/xvt_print_printers.h"

bool PWR_CViewPrinter::PrintAfterPageSetUp(const PWR_CView& view, const std::string& jobName)
{
    PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication();
    if (application == nullptr)
        return false;
    // The page set-up only adjusts the page; its Cancel keeps the set-up there was.
    application->DoPageSetUp();
    return Print(view, application->GetPrintRecord(), jobName);
}

bool PWR_CViewPrinter::Print(const PWR_CView& view, PRINT_RCD* record, const std::string& jobName)
{
    if (record == nullptr || !ChooseOutput(record, jobName))
        return false;
    PWR_CPrintMgr* manager = PWR_CPrintMgr::ConstructPrintMgr();
    manager->Insert(&view, view.GetGlobalFrame(), -2);
    if (manager->DoPrint(record, jobName))
        return true;
    // A job that could not start keeps its queue, and the view would otherwise be printed with the
    // next job.
    manager->Remove(&view, -1);
    return false;
}

bool PWR_CViewPrinter::ChooseOutput(PRINT_RCD* record, const std::string& jobName)
{
    // Reset first, because a record used for several jobs would still hold the PDF path set below.
    record->SetOutputFile("");
    // With a printer, both the dialog and the record's validity check must succeed.
    if (xvt_print_has_printer())
        return xvt_dm_post_print(record) && xvt_print_is_valid(record);
    FILE_SPEC spec;
    spec.type = "pdf";
    spec.name = XvtSaveBoxStart::ProposedName("", jobName, spec.type);
    if (xvt_dm_post_file_save(&spec, "Print to PDF file:") != FL_OK)
        return false;
    record->SetOutputFile(xvt_fsys_spec_path(spec));
    return true;
}
