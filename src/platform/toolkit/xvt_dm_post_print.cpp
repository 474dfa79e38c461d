#include "platform/toolkit/xvt_dm_post_print.h"

#include "platform/toolkit/XvtPrintRecord.h"
#include "platform/toolkit/XvtResponder.h"

#include <QApplication>
#include <QPrintDialog>

bool xvt_dm_post_print(PRINT_RCD* rcd)
{
    if (rcd == nullptr)
        return false;
    if (XvtResponder* responder = XvtResponder::Get())
        return responder->AnswerPrompt({XvtPromptKind::Question, "Print", {"OK", "Cancel"}}) == 0;
    QPrintDialog dialog(&rcd->GetPrinter(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
