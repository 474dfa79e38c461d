/*
 * Lets the user choose enzymes or motifs, a range and an occurrence limit, then starts the search.
 * The Selected list on screen is a working copy: adding and removing change the list box alone,
 * and StoreChoice writes it to the model through the controller on OK or before the editor opens.
 * Model changes come back through DoUpdateModel, which refills the boxes from the model. OK runs
 * from ReadRange through StoreChoice to the document's FindSites, which closes this window.
 * Closing after an edit without OK puts the earlier choice back.
 */
#include "enzyme_gui/PSiteAnalysisWindow.h"

#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "enzyme_gui/PEditEnzymesWindow.h"
#include "enzyme/PEnzyme.h"
#include "enzyme_gui/PFilterEnzymesDialog.h"
#include "enzyme_gui/PSiteAnalysisDoc.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PNRadioButton.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

constexpr int kSiteAnalysisWidth = 430;
constexpr int kSiteAnalysisHeight = 340;
// The pattern also matches an empty text or a lone minus; atol turns both into 0, which ReadRange
// refuses.
constexpr const char* kRangePattern = "[-]?[0-9]*";
constexpr const char* kSiteAnalysisConflict =
    "Conflicting memory error, Error Id #%i. If you wish to report this error \t\t\t\t\t\t\t\t\tplease contact "
    "technical service.";

const char* Plural(PEnzymeList::Kind kind)
{
    return kind == PEnzymeList::enzymes ? "Enzymes" : "Motifs";
}

// A null collection gives an empty vector. The cast is unchecked, so the collection may hold
// nothing but PEnzyme objects.
std::vector<std::string> NamesOf(const RWCollection* items)
{
    std::vector<std::string> names;
    if (items != nullptr) {
        for (const RWCollectable* item : *items)
            names.push_back(static_cast<const PEnzyme*>(item)->GetName().str());
    }
    return names;
}

void Fill(PWR_NListBox& list, const std::vector<std::string>& names)
{
    list.Suspend();
    list.Clear();
    for (const std::string& name : names)
        list.Add(name);
    list.Resume();
}

} // namespace

PSiteAnalysisWindow::PSiteAnalysisWindow(PSiteAnalysisDoc& doc, bool showRange, PEnzymeList::Kind kind,
                                         std::int32_t start, std::int32_t length)
    : PWR_PCWindow(&doc, MakeScreenRect(kSiteAnalysisWidth, kSiteAnalysisHeight),
                   kind == PEnzymeList::enzymes ? "Restriction Enzyme Analysis" : "Motif Analysis", WSF_NO_MENUBAR,
                   W_MODAL, CommandIds::kMainMenuBar),
      doc(doc), kind(kind), showRange(showRange), start(start), length(length)
{
    // BuildButtons gets the bottom edge of the lists, their top plus their height: 70 + 180 = 250
    // with the range controls, 10 + 225 = 235 without.
    if (showRange) {
        BuildRangeControls();
        BuildLists(70, 180);
        BuildButtons(250);
    } else {
        BuildLists(10, 225);
        BuildButtons(235);
    }
    // Registered once the controls exist, because an update writes to both lists and the OK
    // button.
    doc.GetController(kind).AddDependent(this);
    FillLists(true);
}

void PSiteAnalysisWindow::BuildRangeControls()
{
    auto* range = new PWR_PShadowRect(this, PWR_CRect(10, 5, 190, 62), "Search Range:");
    const long first = doc.GetCurrentFirstBaseNumber();
    // Numbering skips 0, so the last number is not simply first + length - 1: ten bases from -5
    // run to -1 and then from 1 to 5.
    const long last = PSeqNumbering::LastNumber(first, doc.GetModel().GetSequenceLength());
    new PWR_CText(range, PWR_CPoint(5, 25), "From:");
    fromField = new PWR_PNLineText(range, PWR_CRect(42, 22, 92, 44), std::to_string(first), 9);
    new PWR_CText(range, PWR_CPoint(98, 25), "to:");
    toField = new PWR_PNLineText(range, PWR_CRect(116, 22, 174, 44), std::to_string(last), 9);
    for (PWR_PNLineText* field : {fromField, toField})
        field->SetValidation(kRangePattern, static_cast<double>(first), static_cast<double>(last), false);

    auto* occurrence = new PWR_PShadowRect(this, PWR_CRect(195, 5, 420, 62), "");
    const std::string noun = kind == PEnzymeList::enzymes ? "enzymes" : "motifs";
    occurrenceBox = new PWR_NCheckBox(occurrence, PWR_CRect(4, 4, 219, 24), "Show " + noun + " which occur <=",
                                      CommandIds::kBoxCheckedCommand);
    occurrenceBox->SetClearCommand(CommandIds::kBoxClearedCommand);
    occurrenceGroup = new PCRadioGroup(occurrence, PWR_CPoint(5, 28), false, "");
    // Slot n - 1 keeps the id of the button for n, which the later steps need. The buttons stand
    // 33 pixels apart, so the third is at 2 + 66 = 68.
    for (int n = 1; n <= occurrenceChoices; ++n)
        occurrenceIds[static_cast<std::size_t>(n - 1)] = occurrenceGroup->AddButton(
            PWR_CPoint(static_cast<UNITS>(2 + 33 * (n - 1)), 2), std::to_string(n), CommandIds::kRecomputeCommand);
    const int limit = doc.GetModel().GetList(kind).GetOccurrenceLimit();
    // A stored limit outside the choices, such as 0, shows as a cleared box with the buttons
    // disabled and the last one preselected.
    const bool on = limit >= 1 && limit <= occurrenceChoices;
    occurrenceGroup->SetSelectedButton(GetOccurrenceButtonId(on ? limit : occurrenceChoices));
    occurrenceBox->Check(on);
    SetOccurrenceButtonsEnabled(on);
}

void PSiteAnalysisWindow::BuildLists(UNITS top, UNITS height)
{
    auto* all = new PWR_PShadowRect(this, PWR_CRect(10, top, 175, top + height), std::string("All ") + Plural(kind) + ":");
    auto* chosen =
        new PWR_PShadowRect(this, PWR_CRect(255, top, 420, top + height), std::string("Selected ") + Plural(kind) + ":");
    // Goes through the addresses of the two members, so that one loop body creates both list boxes
    // and sets allList and selectedList.
    for (auto [panel, list] : {std::pair{all, &allList}, std::pair{chosen, &selectedList}}) {
        const PWR_CRect inside = panel->GetLocalFrame();
        *list = new PWR_NListBox(panel, PWR_CRect(2, 18, inside.Right() - 2, inside.Bottom() - 2), true);
        (*list)->SetEnvironment(PCGlobalUser::Current().GetEnvironment(1));
    }
    // A double click sends the same command as the matching button, so both ways share one
    // handler.
    allList->SetDoubleCommand(CommandIds::kAddSiteItemsCommand);
    selectedList->SetDoubleCommand(CommandIds::kRemoveSiteItemsCommand);
    // Motifs have no filter button, so their three buttons start 30 pixels lower than the four for
    // enzymes.
    const UNITS column = top + (kind == PEnzymeList::enzymes ? 15 : 45);
    new PWR_CButton(this, PWR_CPoint(188, column), 904, CommandIds::kAddSiteItemsCommand);
    new PWR_CButton(this, PWR_CPoint(188, column + 50), 905, CommandIds::kRemoveSiteItemsCommand);
    new PWR_CButton(this, PWR_CPoint(188, column + 100), 909, CommandIds::kEditSiteListCommand);
    if (kind == PEnzymeList::enzymes)
        new PWR_CButton(this, PWR_CPoint(188, column + 150), 908, CommandIds::kFilterEnzymesCommand);
}

void PSiteAnalysisWindow::BuildButtons(UNITS listsBottom)
{
    const UNITS y = listsBottom + 20;
    okButton = new PWR_CButton(this, PWR_CPoint(110, y), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(190, y), 901, CommandIds::kCancelCommand);
    new PWR_CButton(this, PWR_CPoint(270, y), 902, CommandIds::kHelpCommand);
}

void PSiteAnalysisWindow::SetOccurrenceButtonsEnabled(bool enabled)
{
    for (long id : occurrenceIds) {
        PNRadioButton* button = occurrenceGroup->GetButton(id);
        if (enabled)
            button->Enable();
        else
            button->Disable();
    }
}

// The Selected list is replaced by the model's selection, which drops changes made on screen but
// not yet stored. Without refillAll the All list keeps its content and highlights.
void PSiteAnalysisWindow::FillLists(bool refillAll)
{
    PEnzymeList& list = doc.GetModel().GetList(kind);
    if (refillAll)
        Fill(*allList, NamesOf(list.GetAllItems()));
    Fill(*selectedList, NamesOf(list.GetSelectedItems()));
    UpdateOkButton();
}

// OK needs at least one selected item. The state is not tracked automatically, so code that
// changes the Selected list has to call this afterwards.
void PSiteAnalysisWindow::UpdateOkButton()
{
    if (selectedList->GetCount() > 0)
        okButton->Enable();
    else
        okButton->Disable();
}

void PSiteAnalysisWindow::DoUpdateModel(long, long updateCode, const PWR_CModel*)
{
    // A change of the whole list refills both boxes, a change of selection just the Selected one.
    // NULLcmd passes silently, and other codes post the conflict note.
    if (updateCode == PEnzymeList::changeAll || updateCode == PEnzymeList::changeSelection)
        FillLists(updateCode == PEnzymeList::changeAll);
    else if (updateCode != NULLcmd)
        xvt_dm_post_note(kSiteAnalysisConflict, 0);
}

void PSiteAnalysisWindow::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kBoxCheckedCommand:
    case CommandIds::kBoxClearedCommand:
        SetOccurrenceButtonsEnabled(command == CommandIds::kBoxCheckedCommand);
        return;
    case CommandIds::kAddSiteItemsCommand:
        AddHighlighted();
        return;
    case CommandIds::kRemoveSiteItemsCommand:
        RemoveHighlighted();
        return;
    case CommandIds::kFilterEnzymesCommand:
        if (kind == PEnzymeList::enzymes)
            OpenFilter();
        return;
    case CommandIds::kEditSiteListCommand:
        OpenEditor();
        return;
    case CommandIds::kOkCommand:
        // Cleared before Accept because the search closes this window, and Close would otherwise
        // undo the choice that OK has just stored.
        edited = false;
        Accept();
        return;
    case CommandIds::kCancelCommand:
        Close();
        return;
    case CommandIds::kHelpCommand:
        PCGlobalUser::Current().ShowHelpTopic(kind == PEnzymeList::enzymes ? EnzymeHelp::kHelpTopic
                                                                         : MotifHelp::kHelpTopic);
        return;
    case NULLcmd:
    // A click on an occurrence button needs no action, as OccurrenceLimit reads the group when the
    // choice is stored.
    case CommandIds::kRecomputeCommand:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PSiteAnalysisWindow::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem != NULLcmd)
        PWR_PCWindow::DoMenuCommand(menuItem, shift, control);
}

void PSiteAnalysisWindow::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}

// Names sort by their bytes, so every upper-case letter comes before every lower-case one.
void PSiteAnalysisWindow::AddHighlighted()
{
    // The set merges both sources and drops duplicates: BamHI and EcoRI in the list plus
    // highlighted EcoRI and HindIII give three names. The model is not touched yet.
    std::set<std::string> names;
    for (int i = 0; i < selectedList->GetCount(); ++i)
        names.insert(selectedList->GetItem(i));
    for (const std::string& name : allList->GetSelectedItems())
        names.insert(name);
    Fill(*selectedList, std::vector<std::string>(names.begin(), names.end()));
    allList->DeselectAll();
    UpdateOkButton();
}

void PSiteAnalysisWindow::RemoveHighlighted()
{
    selectedList->Suspend();
    // Removing a row shifts those below it, so the position is asked for again each time instead
    // of stepping an index. A negative answer means that no highlighted row is left.
    for (int position = selectedList->GetSelectPosition(); position >= 0;
         position = selectedList->GetSelectPosition())
        selectedList->Remove(position);
    selectedList->Resume();
    UpdateOkButton();
}

void PSiteAnalysisWindow::Accept()
{
    std::int32_t first = start;
    std::int32_t last = start + length;
    if (showRange && !ReadRange(first, last))
        return;
    const int limit = OccurrenceLimit();
    // Stored before the search, because FindSites works on the model's selected items and not on
    // this window's list.
    StoreChoice(limit);
    PSiteAnalysisModel& model = doc.GetModel();
    const std::string_view sequence(model.GetSequenceText(), static_cast<std::size_t>(model.GetSequenceLength()));
    // Clamping keeps the start within the text, since substr throws for a start beyond the end.
    // The last position is inclusive, hence the + 1: 10 to 19 becomes 10 up to 20, ten bases. A
    // range that ends up reversed gives an empty text.
    const auto from = static_cast<std::size_t>(std::clamp<std::int32_t>(first, 0, model.GetSequenceLength()));
    const auto to = static_cast<std::size_t>(std::clamp<std::int32_t>(last + 1, 0, model.GetSequenceLength()));
    // The view points into the model's own sequence text, which must stay unchanged during the
    // search. The window is closed inside this call, so nothing may follow it here.
    doc.FindSites(sequence.substr(from, to > from ? to - from : 0), kind, first, limit, showRange, *this);
}

// Turns the typed base numbers into positions in the sequence. The results are written only on
// success; after a failure the caller's values stand and the window stays open.
bool PSiteAnalysisWindow::ReadRange(std::int32_t& first, std::int32_t& last) const
{
    if (!fromField->CheckValid() || !toField->CheckValid())
        return false;
    const long from = std::atol(fromField->GetText().c_str());
    const long to = std::atol(toField->GetText().c_str());
    if (from == 0 || to == 0) {
        xvt_dm_post_warning("Sequence number 0 is not valid. Base numbering goes from -1 to 1.");
        return false;
    }
    // Equal numbers pass, giving a range of one base.
    if (to < from) {
        xvt_dm_post_warning("The search range from base should be less than the to base.");
        return false;
    }
    const long numberOfFirst = doc.GetCurrentFirstBaseNumber();
    first = static_cast<std::int32_t>(PSeqNumbering::PositionOf(numberOfFirst, from));
    last = static_cast<std::int32_t>(PSeqNumbering::PositionOf(numberOfFirst, to));
    return true;
}

int PSiteAnalysisWindow::OccurrenceLimit() const
{
    // Without range controls the box and the group were never created, so showRange has to be
    // tested first. The result 0 stands for no limit chosen, and BuildRangeControls shows it again
    // as a cleared box.
    if (!showRange || !occurrenceBox->IsChecked())
        return 0;
    for (int n = 1; n <= occurrenceChoices; ++n) {
        if (occurrenceGroup->GetSelectedButton() == GetOccurrenceButtonId(n))
            return n;
    }
    return 0;
}

// Each name is looked up on its own, so no chosen item is dropped whatever order the lists
// were read in.
void PSiteAnalysisWindow::StoreChoice(int occurrenceLimit)
{
    const RWCollection* all = doc.GetModel().GetList(kind).GetAllItems();
    auto* chosen = new RWSortedVector;
    for (int i = 0; i < selectedList->GetCount(); ++i) {
        // A temporary record carrying the name serves as the search key. What goes into the choice
        // is the list's own record, and a name the list does not hold is left out.
        const PEnzyme wanted(RWCString(selectedList->GetItem(i).c_str()), 0);
        if (RWCollectable* record = all->find(&wanted))
            chosen->insert(record);
    }
    PEnzymeList carrier(nullptr, chosen, occurrenceLimit);
    // The carrier brings a selection and a limit but no full list, matching the changeSelection
    // code. It is a local object, so it lasts just for this call.
    DoChangeModel(doc.GetController(kind).GetId(), this, PEnzymeList::changeSelection, &carrier);
}

void PSiteAnalysisWindow::OpenEditor()
{
    const PEnzymeList& list = doc.GetModel().GetList(kind);
    // Taken before StoreChoice overwrites the model's selection. Names are kept rather than record
    // pointers, so the choice can be looked up again in a list that the editor has changed.
    choiceBeforeEdit = NamesOf(list.GetSelectedItems());
    edited = true;
    StoreChoice(OccurrenceLimit());
    // Made with new: the class library deletes the closed window. On its OK this window hears
    // of the new list and shows it.
    new PEditEnzymesWindow(&doc, list, doc.GetController(kind).GetId());
}

// Reached both from Cancel and from the start of a search. The restore comes first, while the
// window is still open, and the document drops its pointer before the base class closes the
// window.
void PSiteAnalysisWindow::Close()
{
    if (edited)
        RestoreChoiceBeforeEdit();
    doc.ForgetWindow(this);
    PWR_PCWindow::Close();
}

void PSiteAnalysisWindow::RestoreChoiceBeforeEdit()
{
    PEnzymeList& list = doc.GetModel().GetList(kind);
    auto* chosen = new RWSortedVector;
    for (const std::string& name : choiceBeforeEdit) {
        const PEnzyme wanted(RWCString(name), 0);
        // An item that the edited list no longer holds is not found and drops out of the restored
        // choice.
        if (RWCollectable* record = list.GetAllItems()->find(&wanted))
            chosen->insert(record);
    }
    PEnzymeList carrier(nullptr, chosen, list.GetOccurrenceLimit());
    DoChangeModel(doc.GetController(kind).GetId(), this, PEnzymeList::changeSelection, &carrier);
    // Keeps a second Close from restoring again.
    edited = false;
}

// Uses the enzyme list whatever the window's kind, which is why DoCommand calls it for enzymes
// only.
void PSiteAnalysisWindow::OpenFilter()
{
    // Made with new: the class library deletes the closed dialog.
    auto* dialog = new PFilterEnzymesDialog(doc, *this);
    dialog->Run(*doc.GetModel().GetEnzymes().GetAllItems());
}
