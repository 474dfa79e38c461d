#include "seqedit_gui/PSeqNoDialog.h"

#include "seqedit_gui/PTarvelynHost.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PDialogHelpers.h"

#include <cstdlib>

PSeqNoDialog::PSeqNoDialog(PSequenceDoc& doc, PTarvelynWindow& window, long firstBaseNumber)
    : PWR_PCWindow(nullptr, MakeScreenRect(177, 102), "5' Seq No", WSF_NO_MENUBAR, W_MODAL), doc(doc), window(window)
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(10, 5, 165, 55), "Enter 5' Seq No:");
    numberField = new PWR_PNLineText(panel, PWR_CRect(5, 18, 150, 42), std::to_string(firstBaseNumber), 8);
    numberField->SetValidation("[-]?[0-9]*", kLowest, kHighest, false);
    // The dialog's own copy, cut and digit-only paste are the field's only clipboard keys.
    numberField->LeaveClipboardKeysToWindow();
    new PWR_CButton(this, PWR_CPoint(10, 60), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(100, 60), 901, CommandIds::kCancelCommand);
    numberField->SetKeyFocus();
    DoModal();
}

void PSeqNoDialog::DoCommand(long command, void*)
{
    if (command == CommandIds::kOkCommand)
        Accept();
    else if (command == CommandIds::kCancelCommand)
        Close();
}

void PSeqNoDialog::Accept()
{
    if (!window.GetHost().GetDependents().ConfirmAndClose(PSequenceDependents::kWindows) || !CheckValidEntry())
        return;
    const std::string text = numberField->GetText();
    const std::size_t minus = text.find('-');
    if (minus != std::string::npos && minus != 0) {
        xvt_dm_post_note("Please enter a number between %i and %i.", kLowest, kHighest);
        return;
    }
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (number == 0) {
        xvt_dm_post_warning("Sequence number 0 is not valid. Base numbering goes from -1 to 1.");
        return;
    }
    window.SetFirstBaseNumber(number);
    if (PSequence* shown = doc.GetShownRecord())
        shown->SetFirstBaseNumber(number);
    Close();
}

void PSeqNoDialog::DoKey(const PWR_CKey& key)
{
    switch (key.GetChar()) {
    case K_CTRL_X:
    case K_CTRL_C:
        CopyOrCut(key.GetChar() == K_CTRL_X);
        return;
    case K_CTRL_V:
        PasteDigits();
        return;
    default:
        DialogDoKey(*this, key);
        break;
    }
}

void PSeqNoDialog::CopyOrCut(bool cut)
{
    DialogCopyOrCut(*numberField, cut, [this](const std::string& rest) { numberField->SetText(rest); });
}

void PSeqNoDialog::PasteDigits()
{
    const std::optional<std::string> clip = xvt_cb_get_text();
    if (!clip)
        return;
    std::string digits;
    for (char letter : *clip) {
        if (letter >= '0' && letter <= '9')
            digits += letter;
    }
    DialogPasteIntoSelection(*numberField, digits, [this](const std::string& text) { numberField->SetText(text); });
}
