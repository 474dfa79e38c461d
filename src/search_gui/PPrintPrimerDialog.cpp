#include "search_gui/PPrintPrimerDialog.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CText.h"
#include "primer/PPair.h"
#include "print/PWR_CPrintMgr.h"
#include "print/PWR_CViewPrinter.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPrintPage.h"
#include "widgets/PPictureIds.h"

#include <algorithm>

namespace {

constexpr int kWidth = 332;
constexpr int kHeight = 150;
constexpr UNITS kGroupTop = 10;
constexpr UNITS kButtonLift = 44;
// Room between the choices and their frames.
constexpr long kBorderSpace = 8;

PPrimerDesignWindow* DesignWindowOf(const PPrimerDesignDocument& document)
{
    return dynamic_cast<PPrimerDesignWindow*>(document.GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow));
}

}  // namespace

void PPrintPrimerDialog::Open(PPrimerDesignDocument& document)
{
    const PPair* pair = document.GetCurrentPair();
    if (pair == nullptr || pair->GetSense() == nullptr || pair->GetAntisense() == nullptr ||
        DesignWindowOf(document) == nullptr)
        return;
    auto* dialog = new PPrintPrimerDialog(document);
    document.Record(PPrimerDesignDoc::kPrintPrimerDialog, dialog);
    dialog->DoModal();
}

PPrintPrimerDialog::PPrintPrimerDialog(PPrimerDesignDocument& document)
    : PDependentWindow(&document, MakeScreenRect(kWidth, kHeight), "Print Primer", WSF_NO_MENUBAR, W_MODAL),
      document(document)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    BuildControls();
    DrawNow();
}

void PPrintPrimerDialog::BuildControls()
{
    primerChoice = new PCRadioGroup(this, PWR_CPoint(11, kGroupTop), true, "Print:");
    senseId = primerChoice->AddButton(PWR_CPoint(7, 3), "Sense Primer", NULLcmd);
    antisenseId = primerChoice->AddButton(PWR_CPoint(7, 23), "Anti-sense Primer", NULLcmd);
    pairId = primerChoice->AddButton(PWR_CPoint(7, 43), "Primer Pair", NULLcmd);
    primerChoice->SetSelectedButton(pairId);
    primerChoice->SetBorderSpace(kBorderSpace);
    structureChoice = new PCRadioGroup(this, PWR_CPoint(177, kGroupTop), true, "Secondary Structures:");
    mostStableId = structureChoice->AddButton(PWR_CPoint(7, 3), "Most Stable   ", NULLcmd);
    allId = structureChoice->AddButton(PWR_CPoint(7, 43), "All", NULLcmd);
    structureChoice->SetSelectedButton(mostStableId);
    structureChoice->SetBorderSpace(kBorderSpace);
    const UNITS buttonsTop = GetLocalFrame().Height() - kButtonLift;
    new PWR_CButton(this, PWR_CPoint(70, buttonsTop), PPictureIds::kPrintButton, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(180, buttonsTop), PPictureIds::kCancelButton, CommandIds::kCancelCommand);
}

PPrimerReportPrinter::Choices PPrintPrimerDialog::GetChoices() const
{
    PPrimerReportPrinter::Choices choices;
    const long primers = primerChoice->GetSelectedButton();
    choices.primers = primers == senseId       ? PPrimerReportPlan::Primers::kSense
                      : primers == antisenseId ? PPrimerReportPlan::Primers::kAntisense
                                               : PPrimerReportPlan::Primers::kPair;
    choices.all = structureChoice->GetSelectedButton() == allId;
    return choices;
}

void PPrintPrimerDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kOkCommand: {
        // A report on an alignment is drawn on the majority consensus; the minority comes back
        // when it was the one shown.
        PPrimerDesignWindow* window = DesignWindowOf(document);
        const bool consensus = window != nullptr && !document.GetDoc().IsSingleSequence();
        const bool minorityShown = consensus && !window->IsMajorityShown();
        if (consensus)
            window->DoMenuCommand(CommandIds::kMajorityConsensusItem);
        PrintReport();
        Close();
        if (minorityShown)
            window->DoMenuCommand(CommandIds::kMinorityConsensusItem);
        if (window != nullptr)
            window->BringToFront();
        return;
    }
    case CommandIds::kCancelCommand:
        Close();
        return;
    default:
        PDependentWindow::DoCommand(command, data);
        return;
    }
}

void PPrintPrimerDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}

void PPrintPrimerDialog::PrintReport()
{
    PWR_CViewPrinter::PrintAfterPageSetUp(*this, "Primer Analysis Report");
}

void PPrintPrimerDialog::DoPrintDraw(const PWR_CRect&)
{
    PPrintPage::DrawInPrinterUnits([this] { DrawReport(); });
}

void PPrintPrimerDialog::DrawReport()
{
    WINDOW port = GetXVTWindow();
    PWR_CPrintMgr* manager = PWR_CGlobalClassLib::GetPrintMgr();
    const PPrimerDesignWindow* window = DesignWindowOf(document);
    if (port == nullptr || manager == nullptr || window == nullptr || document.GetCurrentPair() == nullptr)
        return;
    PPrimerReportPrinter::TableTexts table;
    const PPrimerInfoTable::Cells& cells = window->GetInfoCells();
    for (std::size_t row = 0; row < cells.size(); ++row)
        for (std::size_t column = 0; column < cells[row].size(); ++column)
            table[row][column] = cells[row][column] != nullptr ? cells[row][column]->GetText() : std::string();
    const PPrimerReportPrinter printer(document.GetDoc(), document.GetCurrentSequenceName(), table, GetChoices());
    const long page = std::max(0L, manager->GetPgNum());
    if (std::size_t(page) + 1 < printer.DrawPage(port, std::size_t(page)))
        manager->SetLastPg(page + 1);
}
