/*
 * Asks for confirmation of a print job, through an installed XvtResponder or else through Qt's
 * print dialog.
 */
#include "platform/toolkit/xvt_dm_post_print.h"

#include "platform/toolkit/XvtPrintRecord.h"
#include "platform/toolkit/XvtQt.h"
#include "platform/toolkit/XvtResponder.h"

#include <QPrintDialog>

bool xvt_dm_post_print(PRINT_RCD* rcd)
{
    if (rcd == nullptr)
        return false;
    // Answer 0 is the first button, "OK"; any other answer counts as a cancel.
    if (XvtResponder* responder = XvtResponder::Get())
        return responder->AnswerPrompt({XvtPromptKind::Question, "Print", {"OK", "Cancel"}}) == 0;
    // The dialog works on the record's own printer, so the choices made in it are there for the
    // job.
    QPrintDialog dialog(&rcd->GetPrinter(), XvtDialogParent());
    return dialog.exec() == QDialog::Accepted;
}
