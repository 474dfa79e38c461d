#include "search_gui/PAutoSearchParamsWindow.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "search/PPrimerDesignDoc.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

namespace {

constexpr int kAutoSearchParamsWidth = 250;
constexpr int kAutoSearchParamsHeight = 267;
constexpr UNITS kBoxHeight = 22;
constexpr UNITS kAutoSearchParamsRowStep = 24;

} // namespace

PAutoSearchParamsWindow::PAutoSearchParamsWindow(PPrimerDesignDoc& document, PSearchCriteria& edited)
    : PWR_PCWindow(nullptr, MakeScreenRect(kAutoSearchParamsWidth, kAutoSearchParamsHeight), "Automatic Search Parameters", WSF_NONE, W_MODAL,
                   CommandIds::kMainMenuBar, DialogParentWindow()),
      designDocument(document),
      criteria(edited)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    const PWR_CRect local = GetLocalFrame();
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(10, 10, 150, 10), "Search For:");
    UNITS y = 22;
    for (int criterion = 0; criterion < PSearchCriteria::kCriteria; ++criterion) {
        const long command = criterion == PSearchCriteria::kFalsePriming ? CommandIds::kCriterionSwitchCommand : NULLcmd;
        checkBoxes[static_cast<std::size_t>(criterion)] = new PWR_NCheckBox(
            panel, PWR_CRect(8, y, 135, y + kBoxHeight), PSearchCriteria::kCriterionTitles[criterion], command);
        y += kAutoSearchParamsRowStep;
    }
    filesButton = new PWR_CButton(panel, PWR_CRect(30, y + 2, 110, y + 28), "FILES", CommandIds::kFalsePrimingFilesCommand);
    panel->SizeToFit();
    PWR_CRect frame = panel->GetFrame();
    frame.bottom += 8;
    frame.right += 10;
    panel->Size(frame);
    const UNITS buttonsX = frame.right + (local.right - frame.right) / 2 - 32;
    UNITS buttonY = frame.top + 20;
    for (const auto& [image, command] : {std::pair{900L, CommandIds::kOkCommand}, std::pair{901L, CommandIds::kCancelCommand},
                                         std::pair{902L, CommandIds::kHelpCommand}}) {
        new PWR_CButton(this, PWR_CPoint(buttonsX, buttonY), image, command);
        buttonY += 55;
    }
    LoadFlags();
    ShowFilesButton();
    DrawNow();
    DoModal();
}

void PAutoSearchParamsWindow::LoadFlags()
{
    for (int criterion = 0; criterion < PSearchCriteria::kCriteria; ++criterion)
        GetCheckBox(criterion)->Check(criteria.useCriterion[criterion] != 0);
}

void PAutoSearchParamsWindow::StoreFlags()
{
    for (int criterion = 0; criterion < PSearchCriteria::kCriteria; ++criterion)
        criteria.useCriterion[criterion] = GetCheckBox(criterion)->IsChecked() ? 1 : 0;
}

void PAutoSearchParamsWindow::ShowFilesButton()
{
    if (GetCheckBox(PSearchCriteria::kFalsePriming)->IsChecked())
        filesButton->Enable();
    else
        filesButton->Disable();
}

void PAutoSearchParamsWindow::DoCommand(long command, void* data)
{
    if (DialogDoCancelOrHelp(*this, command, kHelpTopic))
        return;
    switch (command) {
    case CommandIds::kCriterionSwitchCommand:
        ShowFilesButton();
        return;
    case CommandIds::kOkCommand:
        StoreFlags();
        Close();
        return;
    case CommandIds::kFalsePrimingFilesCommand:
        designDocument.SelectFalsePrimingFiles();
        return;
    case NULLcmd:
    case MODELcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PAutoSearchParamsWindow::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
