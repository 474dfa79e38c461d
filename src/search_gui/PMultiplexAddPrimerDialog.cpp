#include "search_gui/PMultiplexAddPrimerDialog.h"

#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "database/PPrimerEntryCheck.h"
#include "database_gui/PPrimerLettersField.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "primer/PCPrimer.h"
#include "search/PMultiplexSet.h"
#include "search/PPrimerDesignDoc.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"

#include <cstdlib>
#include <optional>

PMultiplexAddPrimerDialog::PMultiplexAddPrimerDialog(const PPrimerDesignDoc& designDoc, const PMultiplexSet& shownSet)
    : PWR_PCWindow(nullptr, MakeScreenRect(315, 150), "Add Primer", WSF_NO_MENUBAR, W_MODAL),
      design(designDoc),
      set(shownSet)
{
    BuildControls();
    SetStrand(1);
    seqNoField->SetKeyFocus();
    DrawNow();
    DoModal();
}

PMultiplexAddPrimerDialog::~PMultiplexAddPrimerDialog() = default;

void PMultiplexAddPrimerDialog::BuildControls()
{
    const PWR_CRect frame = GetLocalFrame();
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(5, 5, frame.Width() - 5, frame.Height() - 45));
    strandGroup = new PCRadioGroup(this, PWR_CPoint(10, 15), false, "");
    senseId = strandGroup->AddButton(PWR_CPoint(0, 4), "Sense", CommandIds::kSenseStrandCommand);
    antisenseId = strandGroup->AddButton(PWR_CPoint(68, 4), "Anti-sense", CommandIds::kAntisenseStrandCommand);
    new PWR_CText(this, PWR_CPoint(186, 20), "Seq No:");
    const long first = design.GetCurrentFirstBaseNumber();
    seqNoField = new PWR_PNLineText(panel, PWR_CRect(240, 12, 295, 36), std::to_string(first), 6);
    seqNoField->SetValidation("[-]?[0-9]*", double(first),
                              double(PSeqNumbering::LastNumber(first, design.GetWorkingLength())), false);
    new PWR_CText(this, PWR_CPoint(20, 48), "Sequence:");
    fivePrime = new PWR_CText(this, PWR_CPoint(9, 70), "5'");
    sequenceField = new PPrimerLettersField(panel, PWR_CRect(15, 60, 265, 84), "",
                                            int(PPrimerEntryCheck::kMaximumLength));
    threePrime = new PWR_CText(this, PWR_CPoint(panel->GetFrame().Right() - 35, 70), "3'");
    for (PWR_NLineText* field : {static_cast<PWR_NLineText*>(seqNoField), static_cast<PWR_NLineText*>(sequenceField)})
        field->LeaveClipboardKeysToWindow();
    const UNITS buttonsY = panel->GetFrame().Bottom() + 5;
    new PWR_CButton(this, PWR_CPoint(68, buttonsY), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(168, buttonsY), 901, CommandIds::kCancelCommand);
    GetNavigator()->ClearTabStops();
    GetNavigator()->InsertTabStop(seqNoField);
    GetNavigator()->InsertTabStop(sequenceField);
    GetNavigator()->DefineMovement(K_TAB, PWR_CNavigator::FORWARD);
    GetNavigator()->DefineMovement(K_DOWN, PWR_CNavigator::FORWARD);
    GetNavigator()->DefineMovement(K_BTAB, PWR_CNavigator::BACKWARD);
    GetNavigator()->DefineMovement(K_UP, PWR_CNavigator::BACKWARD);
}

// The letters are typed 5' to 3' either way; the end labels take the strand's colour.
void PMultiplexAddPrimerDialog::SetStrand(std::int16_t value)
{
    strand = value;
    strandGroup->SetSelectedButton(value ? senseId : antisenseId);
    DialogColourStrandEnds(*fivePrime, *threePrime, value != 0);
}

void PMultiplexAddPrimerDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kSenseStrandCommand:
    case CommandIds::kAntisenseStrandCommand:
        SetStrand(command == CommandIds::kSenseStrandCommand ? 1 : 0);
        break;
    case CommandIds::kOkCommand:
        Accept();
        break;
    case CommandIds::kCancelCommand:
        primer.reset();
        Close();
        break;
    case NULLcmd:
        break;
    default:
        PWR_PCWindow::DoCommand(command, data);
        break;
    }
}

void PMultiplexAddPrimerDialog::Accept()
{
    if (!CheckValidEntry())
        return;
    // The letters are checked before the Seq No.
    const std::string letters = sequenceField->GetText();
    if (letters.size() > PPrimerEntryCheck::kMaximumLength)
        return;
    if (const std::string refusal = PPrimerEntryCheck::LettersRefusal(letters); !refusal.empty()) {
        xvt_dm_post_warning("%s", refusal.c_str());
        return;
    }
    const PPrimerEntryCheck::Outcome outcome =
        PPrimerEntryCheck::Check(design.GetCurrentFirstBaseNumber(), design.GetWorkingLength(),
                                 std::strtol(seqNoField->GetText().c_str(), nullptr, 10), letters, strand);
    if (DialogPostRefusal(outcome.refusal, outcome.isNote))
        return;
    // The constructor takes an anti-sense primer's letters as they lie along the template.
    const std::string alongTemplate = strand ? letters : std::string(letters.rbegin(), letters.rend());
    auto built = std::make_unique<PCPrimer>(RWCString(alongTemplate), outcome.position, strand, 0, 0);
    if (set.HasTyped(*built)) {
        xvt_dm_post_note("Primer already exists.");
        return;
    }
    primer = std::move(built);
    Close();
}

void PMultiplexAddPrimerDialog::DoKey(const PWR_CKey& key)
{
    const int character = key.GetChar();
    if (key.IsControl() && (character == K_CTRL_C || character == K_CTRL_X)) {
        DialogCopyOrCut(*sequenceField, character == K_CTRL_X,
                        [this](const std::string& rest) { sequenceField->SetText(rest); });
        return;
    }
    if (key.IsControl() && character == K_CTRL_V) {
        Paste();
        return;
    }
    DialogDoKey(*this, key);
}

// A paste that would make the sequence longer than a primer may be pastes nothing.
void PMultiplexAddPrimerDialog::Paste()
{
    const std::optional<std::string> clip = xvt_cb_get_text();
    if (!clip)
        return;
    const std::string kept = PPrimerEntryCheck::PastableLetters(*clip);
    if (kept.size() + sequenceField->GetText().size() > PPrimerEntryCheck::kMaximumLength)
        return;
    DialogPasteIntoSelection(*sequenceField, kept, [this](const std::string& text) { sequenceField->SetText(text); });
}
