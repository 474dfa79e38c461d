/*
 * Runs a modal dialog that either adds a primer to the current database or edits the selected one,
 * depending on a flag fixed at construction. The constructor builds the controls, fills them and
 * enters the modal loop. OK passes the typed values through PPrimerEntryCheck and hands the
 * resulting position to the database document, while Cancel closes without storing anything. The
 * chosen strand is held in one member that the radio buttons and the coloured end labels follow.
 * Clipboard keys are handled by the window rather than the fields, so pasted text is filtered and
 * measured before it is inserted.
 */
#include "database_gui/PPrimerEntryDialog.h"

#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database_gui/PPrimerDatabaseHost.h"
#include "database/PPrimerEntryCheck.h"
#include "database_gui/PPrimerLettersField.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/collect/TextLength.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"

#include <cstdlib>
#include <optional>

// The order matters: ShowPrimer writes into fields that BuildControls creates, and DoModal comes
// last so that the dialog is already filled, focused and drawn when it starts taking input.
PPrimerEntryDialog::PPrimerEntryDialog(PPrimerDatabaseDocument& owner, bool editing)
    : PWR_PCWindow(nullptr, MakeScreenRect(360, 200), editing ? "Edit Primer" : "Add Primer", WSF_NO_MENUBAR,
                   W_MODAL),
      document(owner), edit(editing)
{
    BuildControls();
    ShowPrimer();
    nameField->SetKeyFocus();
    DrawNow();
    DoModal();
}

void PPrimerEntryDialog::BuildControls()
{
    const PWR_CRect frame = GetLocalFrame();
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(5, 5, frame.Width() - 5, frame.Height() - 45));
    strandGroup = new PCRadioGroup(this, PWR_CPoint(20, 12), false, "");
    senseId = strandGroup->AddButton(PWR_CPoint(0, 0), "Sense", CommandIds::kSenseStrandCommand);
    antisenseId = strandGroup->AddButton(PWR_CPoint(110, 0), "Anti-sense", CommandIds::kAntisenseStrandCommand);
    new PWR_CText(panel, PWR_CPoint(15, 38), "Name:");
    new PWR_CText(panel, PWR_CPoint(225, 38), "Seq No:");
    nameField = new PWR_NLineText(panel, PWR_CRect(15, 54, 165, 78), "", PPrimerEntryCheck::kMaximumNameLength);
    seqNoField = new PWR_PNLineText(panel, PWR_CRect(225, 54, 295, 78), "", 5);
    const PPrimerDatabaseHost& host = document.GetHost();
    const long first = host.GetFirstBaseNumber();
    // The pattern admits a leading minus so that numbering which starts below zero can be typed.
    // The bounds run from the design's first base number to its last.
    seqNoField->SetValidation("[-]?[0-9]*", static_cast<double>(first),
                              static_cast<double>(PSeqNumbering::LastNumber(first, host.GetSequenceLength())), false);
    new PWR_CText(panel, PWR_CPoint(15, 86), "Sequence:");
    fivePrime = new PWR_CText(panel, PWR_CPoint(5, 108), "5' ");
    sequenceField = new PPrimerLettersField(panel, PWR_CRect(22, 104, 322, 128), "",
                                            static_cast<int>(PPrimerEntryCheck::kMaximumLength));
    threePrime = new PWR_CText(panel, PWR_CPoint(322, 108), "  3' ");
    // Without this the fields would act on the clipboard keys themselves, and pastes would bypass
    // the filtering and length check in Paste.
    for (PWR_NLineText* field : {nameField, static_cast<PWR_NLineText*>(seqNoField),
                                 static_cast<PWR_NLineText*>(sequenceField)})
        field->LeaveClipboardKeysToWindow();
    // Said, so that no name is cut short unseen.
    nameField->SetFullNotice([] { RefuseLongName(); });
    // The buttons hang off the panel's bottom edge: in a frame 200 high the panel ends at 155, so
    // they start at 163.
    const UNITS buttonsY = panel->GetFrame().Bottom() + 8;
    new PWR_CButton(this, PWR_CPoint(frame.Width() / 2 - 85, buttonsY), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(frame.Width() / 2 + 5, buttonsY), 901, CommandIds::kCancelCommand);
    // Clearing first leaves just the three text fields in the ring, in the order they are
    // inserted. The down and up arrows move through it like Tab and back-Tab.
    GetNavigator()->ClearTabStops();
    GetNavigator()->InsertTabStop(nameField);
    GetNavigator()->InsertTabStop(seqNoField);
    GetNavigator()->InsertTabStop(sequenceField);
    GetNavigator()->DefineMovement(K_TAB, PWR_CNavigator::FORWARD);
    GetNavigator()->DefineMovement(K_DOWN, PWR_CNavigator::FORWARD);
    GetNavigator()->DefineMovement(K_BTAB, PWR_CNavigator::BACKWARD);
    GetNavigator()->DefineMovement(K_UP, PWR_CNavigator::BACKWARD);
}

void PPrimerEntryDialog::ShowPrimer()
{
    const long first = document.GetHost().GetFirstBaseNumber();
    if (!edit) {
        SetStrand(1);
        seqNoField->SetText(std::to_string(first));
        return;
    }
    const PPrimerDatabaseDoc& doc = document.GetDoc();
    const PCPrimer& primer = doc.GetCurrentDatabase().At(doc.GetSelectedPrimerIndex());
    // A primer may have no name; the field then keeps the empty text it was built with.
    if (primer.GetName() != nullptr)
        nameField->SetText(primer.GetName()->str());
    SetStrand(primer.GetStrand() ? 1 : 0);
    // The number shown is worked out from the stored position, the length and the strand. Accept
    // goes the other way, storing the position that Check derives from the typed number.
    seqNoField->SetText(std::to_string(PPrimerEntryCheck::SeqNoOf(first, primer.GetPosition(),
                                                                  primer.GetSequence().length(), primer.GetStrand())));
    sequenceField->SetText(primer.GetSequence().str());
}

// Change the strand through here, so that the member, the radio buttons and the end labels stay in
// step. Nonzero means sense, 0 anti-sense.
void PPrimerEntryDialog::SetStrand(std::int16_t value)
{
    strand = value;
    strandGroup->SetSelectedButton(value ? senseId : antisenseId);
    DialogColourStrandEnds(*fivePrime, *threePrime, value != 0);
}

void PPrimerEntryDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kSenseStrandCommand:
    case CommandIds::kAntisenseStrandCommand:
        SetStrand(command == CommandIds::kSenseStrandCommand ? 1 : 0);
        // Clicking a strand button must not leave the keyboard away from the text fields.
        nameField->SetKeyFocus();
        break;
    case CommandIds::kOkCommand:
        Accept();
        break;
    case CommandIds::kCancelCommand:
        Close();
        break;
    case NULLcmd:
        break;
    default:
        PWR_PCWindow::DoCommand(command, data);
        break;
    }
}

// Each stage can stop the entry, and a stop leaves the dialog open with the typed text intact for
// correction.
void PPrimerEntryDialog::Accept()
{
    if (!CheckValidEntry())
        return;
    const PPrimerDatabaseHost& host = document.GetHost();
    const std::string letters = sequenceField->GetText();
    const PPrimerEntryCheck::Outcome outcome =
        PPrimerEntryCheck::Check(host.GetFirstBaseNumber(), host.GetSequenceLength(),
                                 std::strtol(seqNoField->GetText().c_str(), nullptr, 10), letters, strand);
    if (DialogPostRefusal(outcome.refusal, outcome.isNote))
        return;
    const std::string typedName = nameField->GetText();
    // An empty name is passed on as a null pointer, not as an empty string, matching how
    // ShowPrimer reads an unnamed primer. The optional owns the string while the document call
    // uses its address.
    const std::optional<RWCString> name = typedName.empty() ? std::nullopt : std::optional<RWCString>(typedName);
    PPrimerDatabaseDoc& doc = document.GetDoc();
    const bool taken = edit ? doc.ReplacePrimer(name ? &*name : nullptr, letters, doc.GetSelectedPrimerIndex(),
                                                outcome.position, strand)
                            : doc.AddPrimer(name ? &*name : nullptr, letters, outcome.position, strand);
    // When the document does not take the primer, the dialog stays open.
    if (taken)
        Close();
}

void PPrimerEntryDialog::DoKey(const PWR_CKey& key)
{
    const int character = key.GetChar();
    if (key.IsControl() && (character == K_CTRL_C || character == K_CTRL_X || character == K_CTRL_V)) {
        if (PWR_NLineText* field = FocusedField()) {
            if (character == K_CTRL_V)
                Paste(*field);
            else
                CopyOrCut(*field, character == K_CTRL_X);
        }
        // The three clipboard keys end here even when no text field has the focus, so they never
        // reach DialogDoKey.
        return;
    }
    DialogDoKey(*this, key);
}

void PPrimerEntryDialog::RefuseLongName()
{
    // The note takes printf-style arguments, which are not converted to the type the format
    // expects, hence the explicit int.
    xvt_dm_post_note(PPrimerEntryCheck::kNameTooLong, static_cast<int>(PPrimerEntryCheck::kMaximumNameLength));
}

PWR_NLineText* PPrimerEntryDialog::FocusedField() const
{
    PWR_CView* focus = GetDeepKeyFocus();
    // Comparing with the three known fields is what makes the downcast valid; focus on anything
    // else, or none, gives null.
    if (focus == nameField || focus == seqNoField || focus == sequenceField)
        return static_cast<PWR_NLineText*>(focus);
    return nullptr;
}

void PPrimerEntryDialog::CopyOrCut(PWR_NLineText& field, bool cut)
{
    // The callback receives the text that remains after a cut and writes it back to the field.
    DialogCopyOrCut(field, cut, [&field](const std::string& rest) { field.SetText(rest); });
}

// A paste that would overfill the field pastes nothing.
void PPrimerEntryDialog::Paste(PWR_NLineText& field)
{
    const std::optional<std::string> clip = xvt_cb_get_text();
    if (!clip)
        return;
    const bool letters = &field == sequenceField;
    // Filtering comes before measuring, so characters that are dropped do not count towards the
    // limit. Sequence text has its own filter; the other two fields share one.
    const std::string kept =
        letters ? PPrimerEntryCheck::PastableLetters(*clip) : PPrimerEntryCheck::PastableText(*clip);
    const std::size_t limit =
        letters ? PPrimerEntryCheck::kMaximumLength : PPrimerEntryCheck::kMaximumNameLength;
    // With a limit of 30, for example, 25 characters present and 6 kept make 31, and nothing is
    // inserted. Only the name field explains the refusal with a note.
    if (kept.size() + TextLength::Of(field.GetText()) > limit) {
        if (&field == nameField)
            RefuseLongName();
        return;
    }
    DialogPasteIntoSelection(field, kept, [&field](const std::string& text) { field.SetText(text); });
}
