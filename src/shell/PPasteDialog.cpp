/*
 * Asks in which orientation a pasted oligonucleotide goes in and gives the result to the paste
 * target. The constructor builds the controls and ends in DoModal; the buttons' commands arrive in
 * DoCommand, where OK turns the text by the selected radio button and Cancel delivers an empty
 * one. Both then close the window.
 */
#include "shell/PPasteDialog.h"

#include "store/PPasteTarget.h"
#include "store/PSequenceAlphabet.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "primer/PAnalysisSettings.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>

namespace {

constexpr long kHelpTopic = 9;

} // namespace

// ReverseComplemented passes both tests and As Is neither. For DNA, AACG is first reversed to GCAA
// and then complemented to CGTT.
std::string PPasteDialog::Turn(const std::string& source, Choice choice, bool rna)
{
    std::string turned = source;
    if (choice == Choice::Reversed || choice == Choice::ReverseComplemented)
        std::reverse(turned.begin(), turned.end());
    if (choice == Choice::Complemented || choice == Choice::ReverseComplemented)
        turned = PSequenceAlphabet::Complement(turned, rna);
    return turned;
}

std::string PPasteDialog::LeftOutText(std::size_t headerLeftOut)
{
    return "Left out " + std::to_string(headerLeftOut) + (headerLeftOut == 1 ? " character" : " characters") +
           " of header lines.";
}

PPasteDialog::PPasteDialog(PWR_CDocument* document, PPasteTarget* pasteTarget, const std::string& pasted,
                           std::size_t headerLeftOut)
    : PWR_PCWindow(document, MakeScreenRect(300, 180), "Paste", WSF_NONE, W_MODAL,
                   CommandIds::kMainMenuBar, PWR_CGlobalClassLib::GetTaskWindow()),
      text(pasted), target(pasteTarget)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    const PWR_CRect frame = GetFrame();
    // In a frame of 300 by 180 the panel ends at 135, which puts the buttons at 140.
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(5, 5, frame.Width() - 5, frame.Height() - 45));
    const UNITS buttons = panel->GetFrame().bottom + 5;
    const UNITS g = 28;
    new PWR_CButton(this, PWR_CPoint(g, buttons), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(g + 90, buttons), 901, CommandIds::kCancelCommand);
    new PWR_CButton(this, PWR_CPoint(g + 180, buttons), 902, CommandIds::kHelpCommand);
    choices = new PCRadioGroup(this, PWR_CPoint(20, 10), true, "Paste Oligonucleotide in:");
    // The radio buttons send NULLcmd, which DoCommand ignores; the selection is read only on OK.
    asIsId = choices->AddButton(PWR_CPoint(10, 0), "As Is", NULLcmd);
    reversedId = choices->AddButton(PWR_CPoint(10, 25), "Reversed", NULLcmd);
    complementedId = choices->AddButton(PWR_CPoint(10, 50), "Complemented", NULLcmd);
    reverseComplementedId = choices->AddButton(PWR_CPoint(10, 75), "Reverse Complemented", NULLcmd);
    choices->SetSelectedButton(asIsId);
    if (headerLeftOut > 0)
        new PWR_CText(panel, PWR_CPoint(15, choices->GetFrame().Bottom() + 2), LeftOutText(headerLeftOut));
    DrawNow();
    // Comes last because DoCommand needs the radio group and its ids, which must be set before the
    // user can press OK.
    DoModal();
}

PPasteDialog::Choice PPasteDialog::SelectedChoice() const
{
    const long selected = choices->GetSelectedButton();
    if (selected == reversedId)
        return Choice::Reversed;
    if (selected == complementedId)
        return Choice::Complemented;
    // A selection that matches none of the three turned choices counts as As Is.
    return selected == reverseComplementedId ? Choice::ReverseComplemented : Choice::AsIs;
}

void PPasteDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kOkCommand:
        // The complement follows the analysis conditions in force when OK is pressed: conditions
        // not set to DNA make it RNA. Without a target the window just closes.
        if (target != nullptr)
            target->SetPasteText(Turn(text, SelectedChoice(), !PAnalysisSettings::Current().GetConditions().dna));
        Close();
        return;
    case CommandIds::kCancelCommand:
        // Cancel also reports to the target, so the text it gets is empty and not the pasted one.
        if (target != nullptr)
            target->SetPasteText(std::string());
        Close();
        return;
    case CommandIds::kHelpCommand:
        PCGlobalUser::Current().ShowHelpTopic(kHelpTopic);
        return;
    case NULLcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PPasteDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
