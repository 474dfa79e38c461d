#include "seqedit_gui/PTarvelynWindow.h"

#include "seqedit_gui/PAlignmentEditView.h"
#include "seqedit_gui/PFindDialog.h"
#include "seqedit_gui/PPrintSequenceDialog.h"
#include "seqedit_gui/PSelectCodonTableDialog.h"
#include "seqedit_gui/PSeqNoDialog.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynHost.h"
#include "seqedit_gui/PVoiceReadBack.h"

#include "align/MSAlignmentSet.h"
#include "align_gui/PPrintAlignmentDialog.h"
#include "align/PClustalReader.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocHost.h"
#include "store/PUnreadableFile.h"
#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CFileDrops.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CLine.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_CNativeView.h"
#include "platform/classlib/PWR_CStatusBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_NScrollText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace {

constexpr long readBackInterval = 1700;
constexpr const char* kNoSoundForSequence =
    "Voice readback of sequence will not function if sound card and drivers are not installed. Please install "
    "sound card and associated drivers.";
constexpr const char* kNoSoundForKeys =
    "Voice readback while typing in sequence will not function if sound card and drivers are not installed. "
    "Please install sound card and associated drivers.";
constexpr int functionLength = 20;

const char* const viewNames[] = {"", "Translated DNA", "Translated RNA", "Translated Protein"};
// The letters and the gap that a search in an alignment may hold.
constexpr const char* kAlignmentFindPattern = "[ACGTBDHIKMNRSVYW-]*";
constexpr const char* kNotFound = "The pattern %s could not be found.";
constexpr const char* kNotFoundInSelection = "The pattern %s could not be found in the selected region.";
constexpr const char* kNotFoundAfterCaret = "The pattern %s could not be found after the current position.";
constexpr std::size_t kBiasRows = CommandIds::kBiasMajorityLastItem - CommandIds::kBiasMajorityFirstItem + 1;

// The sequence list takes no choice while an alignment search runs.
class ListPause {
public:
    explicit ListPause(PWR_NListButton& list) : list(list) { list.Disable(); }
    ~ListPause() { list.Enable(); }
    ListPause(const ListPause&) = delete;
    ListPause& operator=(const ListPause&) = delete;

private:
    PWR_NListButton& list;
};

// A row name shows in a menu as it is written.
std::string MenuText(const std::string& name)
{
    std::string text;
    for (char letter : name) {
        if (letter == '&')
            text += '&';
        text += letter;
    }
    return text;
}

std::string OriginalName(int kind)
{
    return kind == PSequenceDoc::kProtein ? "Original Protein" : kind == PSequenceDoc::kRNA ? "Original RNA" : "Original DNA";
}

} // namespace

PTarvelynWindow::PTarvelynWindow(PSequenceDoc& doc, PTarvelynHost& host, PWR_CDocument* owner)
    : PWR_PCWindow(owner, MakeScreenRect(570, 400).Offset(0, -20), "Tarvelyn", WSF_SIZE | WSF_CLOSE, W_DOC,
                   CommandIds::kTarvelynMenuBar),
      doc(doc), host(host)
{
    doc.WindowOpened(*this);
    doc.AddListener(*this);
    PWR_CFileDrops::Accept(*this, [&host](const std::vector<std::string>& paths) { host.OpenGivenFiles(paths); });
    const PWR_CRect frame = GetLocalFrame();
    BuildFunctionPanel();
    statusBar = new PWR_CStatusBar(this, PWR_CRect(5, frame.Bottom() - 28, frame.Right() - 5, frame.Bottom()));
    statusBar->SetGlue(LEFTSTICKY | RIGHTSTICKY | BOTTOMSTICKY);
    statusBar->AddField(kHintField, " ", -1);
    const PWR_CRect screen = PWR_CGlobalClassLib::GetMAXRect();
    statusBar->AddField(kPositionField, " ", static_cast<UNITS>(static_cast<int>(screen.Width()) / 8));
    SetStatusBar(statusBar);
    ShowPosition(0);
    BuildTranslationPanel();
    GetMenuBar()->AppendItem(CommandIds::kRecentFilesMenu, PWR_CMenuItem::Separator());
    GetMenuBar()->DoUpdate();
    sequenceList = new PWR_NListButton(this, PWR_CRect(280, 26, 480, 50));
    sequenceList->SetCommand(CommandIds::kSequenceChoiceCommand);
    sequenceList->Disable();
    FillSequenceList();
    BuildSequencePanel();
    GetMenuBar()->SetChecked(CommandIds::kGroup3Item, doc.GetGroupSize() == 3);
    GetMenuBar()->SetChecked(CommandIds::kGroup10Item, doc.GetGroupSize() != 3);
    SetMinSize(570, 350);
    viewList = new PWR_NListBox(this, PWR_CRect(250, 60, 397, 140));
    viewList->SetCommand(CommandIds::kViewChoiceCommand);
    showSense = doc.GetShownKind() == PSequenceDoc::kProtein;
    UpdateTitleAndViews();
    GetMenuBar()->SetChecked(CommandIds::kSenseItem, true);
    SyncButtons();
    BuildNavigator();
    sequenceView->SetKeyFocus();
    // A window opened again on an alignment shows it.
    if (doc.GetShownKind() == PSequenceDoc::kNothing)
        AttachAlignmentView();
    // Laid out at its classic size, then stretched by the glue over today's larger screens.
    FillWorkspace();
    DrawNow();
    sequenceList->Enable();
}

// A closed window let go of its document, and the document lets go of a window it deletes.
// A window closed has stopped listening; one deleted with its document still listens.
PTarvelynWindow::~PTarvelynWindow()
{
    StopListening();
    if (readBackTimer != 0)
        xvt_timer_destroy(readBackTimer);
}

// The menus are brought up to date here rather than in the destructor: a window deleted with
// its document at shut-down must not call on an application that is going.
void PTarvelynWindow::Close()
{
    if (IsClosed())
        return;
    // Once the window lets go of the document its edits would go unnoticed, and unsaved.
    if (doc.GetWindow() == this && (IsTranslatedView() || HasAlignmentChanges())) {
        if (!host.SaveEditedWork())
            return;
        PutBackDiscardedEdits();
    } else if (doc.GetWindow() == this &&
               !host.GetDependents().ConfirmAndCloseWithSequenceWindow(PSequenceDependents::kWindows)) {
        // What is built on the sequence goes with it, or the window stays.
        return;
    }
    if (doc.GetWindow() == this && IsAlignmentShown())
        KeepAlignmentRows();
    else if (doc.GetWindow() == this)
        KeepCurrentRecord();
    ReleaseDocument();
    PWR_PCWindow::Close();
    host.UpdateMenus();
}

// Sequences still changed after the save prompts were discarded there, the shown one too.
void PTarvelynWindow::PutBackDiscardedEdits()
{
    if (doc.DiscardUnrequestedChanges())
        sequenceView->SetModified(false);
}

bool PTarvelynWindow::HasAlignmentChanges() const
{
    return IsAlignmentModified() || doc.IsAlignmentModified();
}

// Only the sequences that are rows of the alignment stay open.
void PTarvelynWindow::KeepAlignmentRows()
{
    const MSAlignmentSet* set = doc.GetAlignmentSet();
    if (!doc.GetFileSpec() || set == nullptr)
        return;
    std::erase_if(doc.GetSequenceList(), [set](const std::unique_ptr<PSequence>& record) {
        return set->FindRow(RWCString(record->GetName().c_str())) == nullptr;
    });
}

// Only the sequence the window showed stays open, and any whose changes are still unsaved.
void PTarvelynWindow::KeepCurrentRecord()
{
    const int kind = doc.GetShownKind();
    if (!doc.GetFileSpec() || (kind != PSequenceDoc::kDNA && kind != PSequenceDoc::kProtein))
        return;
    const PSequence* kept = doc.GetShownRecord();
    std::erase_if(doc.GetSequenceList(), [kept](const std::unique_ptr<PSequence>& record) {
        return record.get() != kept && !record->IsModified();
    });
}

void PTarvelynWindow::ReleaseDocument()
{
    StopListening();
    if (doc.GetWindow() != this)
        return;
    doc.WindowClosed(*this);
    doc.ReleaseShownForms();
}

void PTarvelynWindow::BuildFunctionPanel()
{
    functionPanel = new PWR_PShadowRect(this, PWR_CRect(5, 5, 160, 150), "Function:");
    auto* design = new PWR_CMenuButton(functionPanel, PWR_CPoint(5, 20), CommandIds::kPrimerDesignItem, 927);
    new PWR_CMenuButton(functionPanel, PWR_CPoint(5, design->GetFrame().Bottom() + 5),
                        CommandIds::kAlignCrossSpeciesItem, 2020);
    auto* enzymes = new PWR_CMenuButton(functionPanel, PWR_CPoint(5, design->GetFrame().Bottom() + 36),
                                        CommandIds::kRestrictionEnzymesItem, 928);
    new PWR_CMenuButton(functionPanel, PWR_CPoint(enzymes->GetFrame().Right() + 5, enzymes->GetFrame().Top()),
                        CommandIds::kMotifsItem, 939);
}

void PTarvelynWindow::BuildTranslationPanel()
{
    const PWR_CRect frame = GetLocalFrame();
    translationPanel = new PWR_PShadowRect(
        this, PWR_CRect(functionPanel->GetFrame().Right() + 5, 5, frame.Right() - 5, functionPanel->GetFrame().Bottom()),
        "Translation:");
    translationPanel->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    new PWR_CText(translationPanel, PWR_CPoint(5, 26), "Active Sequence:");
    new PWR_CText(translationPanel, PWR_CPoint(5, 62), "Translations:");
    auto* toDna = new PWR_CMenuButton(translationPanel, PWR_CPoint(245, 72), CommandIds::kToDnaItem, 929);
    auto* toProtein = new PWR_CMenuButton(translationPanel, PWR_CPoint(toDna->GetFrame().Right() + 6, 72),
                                          CommandIds::kToProteinItem, 931);
    // Two arrows from the view list's side point down at the translation buttons.
    const UNITS dnaX = (toDna->GetFrame().Left() + toDna->GetFrame().Right()) / 2;
    const UNITS proteinX = (toProtein->GetFrame().Left() + toProtein->GetFrame().Right()) / 2;
    new PWR_CLine(translationPanel, PWR_CPoint(235, 60), PWR_CPoint(proteinX, 60));
    for (const UNITS x : {dnaX, proteinX}) {
        auto* arrow = new PWR_CLine(translationPanel, PWR_CPoint(x, 60), PWR_CPoint(x, 71));
        arrow->SetArrows(false, true);
    }
}

void PTarvelynWindow::BuildSequencePanel()
{
    const PWR_CRect frame = GetLocalFrame();
    sequencePanel = new PWR_PShadowRect(
        this, PWR_CRect(5, translationPanel->GetFrame().Bottom() + 5, frame.Right() - 5, frame.Bottom() - 30));
    sequencePanel->SetGlue(ALLSTICKY);
    const PWR_CRect panel = sequencePanel->GetLocalFrame();
    toolStrip = new PWR_PShadowRect(sequencePanel, PWR_CRect(5, 5, panel.Right() - 5, 38));
    toolStrip->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    BuildToolStrip();
    const PWR_CRect inner(5, toolStrip->GetFrame().Bottom() + 5, panel.Right() - 5, panel.Bottom() - 5);
    sequenceView = new PSequenceTextView(sequencePanel, inner, *this);
    sequenceView->SetGlue(ALLSTICKY);
    if (doc.GetShownKind() == PSequenceDoc::kNothing)
        sequenceView->Hide();
    headerText = new PWR_NScrollText(sequencePanel, inner, true, 0);
    headerText->SetGlue(ALLSTICKY);
    // Header lines are laid out in columns: black fixed-pitch letters on light grey.
    headerText->SetEnvironment(PCGlobalUser::Current().GetEnvironment(3));
    headerText->Hide();
}

// Tab walks the function panel, the tool strip and the sequence view; back-tab walks back.
void PTarvelynWindow::BuildNavigator()
{
    PWR_CNavigator* navigator = GetNavigator();
    navigator->ClearTabStops();
    navigator->AppendSubviews(functionPanel);
    navigator->AppendSubviews(toolStrip);
    navigator->InsertTabStop(sequenceView);
    navigator->DefineMovement(K_TAB, PWR_CNavigator::FORWARD);
    navigator->DefineMovement(K_BTAB, PWR_CNavigator::BACKWARD);
}

PWR_CMenuButton* PTarvelynWindow::AddToolButton(long item, long image, UNITS x, const std::string& tip)
{
    auto* button = new PWR_CMenuButton(toolStrip, PWR_CPoint(x, 5), item, image);
    button->SetUpCommand(NULLcmd);
    button->SetDownCommand(NULLcmd);
    button->SetEnterCommand(CommandIds::kToolEnterCommand);
    button->SetLeaveCommand(CommandIds::kToolLeaveCommand);
    button->SetTitle(tip);
    return button;
}

void PTarvelynWindow::BuildToolStrip()
{
    UNITS x = 5;
    auto next = [&x](PWR_CMenuButton* button, UNITS gap) { x = button->GetFrame().Right() + gap; };
    next(AddToolButton(CommandIds::kSeqNoItem, 2010, x, "Renumbers the bases of the sequence starting from 5' end"), 6);
    next(AddToolButton(CommandIds::kShowHeaderItem, 2008, x, "Displays header information about the sequence"), 6);
    next(AddToolButton(CommandIds::kGroup3Item, 2012, x, "Displays the sequence in groups of 3"), 1);
    next(AddToolButton(CommandIds::kGroup10Item, 2013, x, "Displays the sequence in groups of 10"), 6);
    next(AddToolButton(CommandIds::kFindItem, 2014, x, "Finds occurrences of a pattern within the sequence"), 6);
    next(AddToolButton(CommandIds::kFindNextItem, 2015, x, "Finds next occurrence of a pattern within the sequence"), 6);
    next(AddToolButton(CommandIds::kSenseItem, 2016, x, "Displays the sense strand of a DNA sequence"), 1);
    next(AddToolButton(CommandIds::kAntisenseItem, 2017, x, "Displays the anti-sense strand of a DNA sequence"), 6);
    next(AddToolButton(CommandIds::kBothStrandsItem, 2018, x, "Displays both strands of a DNA sequence"), 5);
    readSequenceIdle = AddToolButton(CommandIds::kReadSequenceItem, 2001, x, "Voice readback of sequence");
    readSequenceBusy = AddToolButton(CommandIds::kReadSequenceItem, 2003, x, "Voice readback of sequence");
    readSequenceBusy->Hide();
    readSequenceBusy->Disable();
    next(readSequenceBusy, 6);
    readKeysOff = AddToolButton(CommandIds::kReadKeysItem, 2002, x, "Voice readback while typing in a sequence");
    readKeysOn = AddToolButton(CommandIds::kReadKeysItem, 2004, x, "Voice readback while typing in a sequence");
    readKeysOn->Hide();
}

PVoiceReadBack& PTarvelynWindow::GetVoice()
{
    if (!voice)
        voice = std::make_unique<PVoiceReadBack>(host.GetHomeFolder(), host.GetSoundDevice());
    return *voice;
}

std::string PTarvelynWindow::GetSelectedViewEntry() const
{
    return viewList != nullptr ? viewList->GetFirstSelectedItem().substr(0, 510) : std::string();
}

bool PTarvelynWindow::ListsView(const std::string& entry) const
{
    for (int position = 0; viewList != nullptr && position < viewList->GetCount(); ++position) {
        if (viewList->GetItem(position) == entry)
            return true;
    }
    return false;
}

bool PTarvelynWindow::IsAntisenseShown() const
{
    return GetMenuBar()->IsChecked(CommandIds::kAntisenseItem);
}

bool PTarvelynWindow::IsHeaderShown() const
{
    return GetMenuBar()->IsChecked(CommandIds::kShowHeaderItem);
}

bool PTarvelynWindow::IsReadingSequence() const
{
    return GetMenuBar()->IsChecked(CommandIds::kReadSequenceItem);
}

bool PTarvelynWindow::ShowsBothStrands() const
{
    return GetMenuBar()->IsChecked(CommandIds::kBothStrandsItem);
}

bool PTarvelynWindow::IsFrontWindow() const
{
    return PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow() == this;
}

void PTarvelynWindow::SetStrandsFromMode(short)
{
    switch (doc.GetViewIndex()) {
    case 3:
        showSense = false;
        showAntisense = true;
        break;
    case 1:
        showSense = true;
        showAntisense = false;
        break;
    case 0:
        showSense = showAntisense = true;
        break;
    default:
        break;
    }
}

void PTarvelynWindow::ShowPosition(long position)
{
    // An alignment's columns are shown as they are counted.
    const long number = IsAlignmentShown() ? position : PSeqNumbering::NumberOf(doc.GetFirstBaseNumber(), position);
    char text[32];
    if (number < 0)
        std::snprintf(text, sizeof text, "Pos: - %05li", -number);
    else
        std::snprintf(text, sizeof text, "Pos:   %05li", number);
    statusBar->SetFieldText(kPositionField, text);
}

void PTarvelynWindow::SetFirstBaseNumber(long number)
{
    doc.GetForms().Renumber(number);
    sequenceView->Invalidate();
    Invalidate();
}

bool PTarvelynWindow::IsTranslatedView() const
{
    return sequenceView->IsModified();
}

bool PTarvelynWindow::IsTranslatedFromProtein() const
{
    return sequenceView->IsModified() && viewList->GetCount() > 0 && viewList->GetItem(0) == "Original Protein";
}

void PTarvelynWindow::SetTranslatedView(bool edited)
{
    sequenceView->SetModified(edited);
}

void PTarvelynWindow::StopListening()
{
    if (std::exchange(listening, false))
        doc.RemoveListener(*this);
}

void PTarvelynWindow::Saved()
{
    SetTranslatedView(false);
}

// The alignment, while the document holds one, is the last entry.
void PTarvelynWindow::FillSequenceList()
{
    sequenceList->Clear();
    int current = 0;
    for (const auto& record : doc.GetSequenceList()) {
        if (doc.GetRecords().IsShown(*record))
            current = sequenceList->GetCount();
        sequenceList->Add(record->GetName());
    }
    if (HasAlignment()) {
        if (IsAlignmentShown())
            current = sequenceList->GetCount();
        sequenceList->Add(alignmentName);
    }
    if (sequenceList->GetCount() > 0)
        sequenceList->SelectItem(current);
}

void PTarvelynWindow::ShowLoadedSequences(const std::vector<std::string>& names)
{
    sequenceList->Clear();
    for (const std::string& name : names)
        sequenceList->Add(name);
    if (!names.empty())
        sequenceList->SelectItem(0);
    viewList->Clear();
    SetStrands(PStrandChoice());
    UpdateTitleAndViews();
}

void PTarvelynWindow::ShowRenamedSequence(const std::string& name)
{
    SetTitle("Tarvelyn - " + name);
    if (sequenceList->GetCount() > 0) {
        sequenceList->Remove(0);
        sequenceList->Add(name, 0);
        sequenceList->SelectItem(0);
    }
}

void PTarvelynWindow::EnableFunctionItems(std::size_t length)
{
    // Each translation offers only another kind of text than the one shown.
    const int kind = doc.GetShownKind();
    PWR_CMenuBar* bar = GetMenuBar();
    bar->SetEnabled(CommandIds::kToDnaItem, length >= 1 && kind != PSequenceDoc::kDNA &&
                                                host.IsCommandAvailable(CommandIds::kToDnaItem));
    // Only the sense strand shown alone is translated.
    const bool senseAlone = !IsAntisenseShown() && !ShowsBothStrands();
    bar->SetEnabled(CommandIds::kToProteinItem, senseAlone && length >= 3 && kind != PSequenceDoc::kProtein &&
                                                    host.IsCommandAvailable(CommandIds::kToProteinItem));
    bar->SetEnabled(CommandIds::kPrintItem, length >= 1);
    EnableFunctions(length >= functionLength);
}

void PTarvelynWindow::EnableFunctions(bool longEnough)
{
    for (long item : {546L, 545L, 740L})
        GetMenuBar()->SetEnabled(item, longEnough && host.IsCommandAvailable(item));
}

void PTarvelynWindow::UpdateTitleAndViews()
{
    if (!doc.GetCurrentName().empty())
        SetTitle("Tarvelyn - " + doc.GetCurrentName());
    // A sequence loaded while the alignment showed takes the sequence view back.
    if (IsAlignmentShown() && doc.GetShownKind() != PSequenceDoc::kNothing)
        ShowAlignmentView(false);
    if (IsAlignmentShown()) {
        UpdateAlignmentItems();
        SyncButtons();
        return;
    }
    GetMenuBar()->SetEnabled(CommandIds::kBiasMajorityItem, false);
    const int kind = doc.GetShownKind();
    shownKindLetter = kind == PSequenceDoc::kProtein ? 'P' : kind == PSequenceDoc::kRNA ? 'R' : 'D';
    UpdateStrandItems(kind);
    FillViewList(kind);
    if (kind != PSequenceDoc::kNothing)
        ShowText(kind);
    EnableFunctionItems(doc.GetShownText().size());
    std::string header;
    for (const std::string& line : doc.GetHeaderLines())
        header += line + "\n";
    headerText->SetText(header);
    SyncButtons();
}

// An alignment has no header, strands, numbering, translations or clipboard commands; primer
// design needs 20 residues in every row.
void PTarvelynWindow::UpdateAlignmentItems()
{
    PWR_CMenuBar* bar = GetMenuBar();
    using namespace CommandIds;
    for (long item : {kCutItem, kCopyItem, kPasteItem, kSelectCodonTableItem, kEditCodonTableItem, kReadSequenceItem,
                      kReadKeysItem, kRestrictionEnzymesItem, kMotifsItem, kShowHeaderItem, kToDnaItem, kToProteinItem,
                      kSeqNoItem, kBothStrandsItem, kAntisenseItem})
        bar->SetEnabled(item, false);
    bar->SetEnabled(kPrintItem, true);
    const MSAlignmentSet* set = doc.GetAlignmentSet();
    bar->SetEnabled(kPrimerDesignItem, set != nullptr && set->GetShortestLength() >= functionLength &&
                                           host.IsCommandAvailable(kPrimerDesignItem));
    BuildBiasMenu();
}

// One checkable item for each of the first rows; the current row's is checked.
void PTarvelynWindow::BuildBiasMenu()
{
    const MSAlignmentSet* set = doc.GetAlignmentSet();
    std::vector<PWR_CMenuItem> items;
    const std::size_t rows = set == nullptr ? 0 : std::min(set->GetRowCount(), kBiasRows);
    for (std::size_t row = 1; row <= rows; ++row) {
        PWR_CMenuItem item = PWR_CMenuItem::Command(CommandIds::kBiasMajorityFirstItem + static_cast<long>(row) - 1,
                                                    MenuText(set->GetRowName(row).str()), true);
        item.SetChecked(row == set->GetCurrentRow());
        items.push_back(std::move(item));
    }
    PWR_CMenuBar* bar = GetMenuBar();
    bar->ReplaceItem(CommandIds::kBiasMajorityItem,
                     PWR_CMenuItem::Submenu(CommandIds::kBiasMajorityItem, "&Bias Majority by", std::move(items)));
    bar->SetEnabled(CommandIds::kBiasMajorityItem, rows > 0);
    bar->DoUpdate();
}

// The majority consensus takes the chosen row's letter where the rows do not decide.
void PTarvelynWindow::BiasMajority(long item)
{
    MSAlignmentSet* set = doc.GetAlignmentSet();
    const auto row = static_cast<std::size_t>(item - CommandIds::kBiasMajorityFirstItem + 1);
    if (!IsAlignmentShown() || set == nullptr || row > set->GetRowCount() ||
        !host.GetDependents().ConfirmAndClose(PSequenceDependents::kPrimerDesign))
        return;
    PWR_CMenuBar* bar = GetMenuBar();
    for (long id = CommandIds::kBiasMajorityFirstItem; id <= CommandIds::kBiasMajorityLastItem; ++id) {
        if (bar->HasItem(id))
            bar->SetChecked(id, id == item);
    }
    bar->DoUpdate();
    set->SetCurrentRow(row);
    set->ComputeConsensus(set->GetFirstColumn(), set->GetLastColumn());
    alignmentView->Invalidate();
}

// Only DNA has a second strand; it is made when the loader has not made it yet.
void PTarvelynWindow::UpdateStrandItems(int kind)
{
    PWR_CMenuBar* bar = GetMenuBar();
    bar->SetEnabled(CommandIds::kBothStrandsItem, kind == PSequenceDoc::kDNA);
    if (kind == PSequenceDoc::kProtein || kind == PSequenceDoc::kRNA) {
        bar->SetChecked(CommandIds::kBothStrandsItem, false);
        sequenceView->SetBothStrands(false);
    }
    bar->SetEnabled(CommandIds::kAntisenseItem, kind == PSequenceDoc::kDNA);
    bar->SetEnabled(CommandIds::kSenseItem, kind == PSequenceDoc::kDNA);
    // Only nucleotides are renumbered from their 5' end.
    bar->SetEnabled(CommandIds::kSeqNoItem, kind == PSequenceDoc::kDNA || kind == PSequenceDoc::kRNA);
    if (kind == PSequenceDoc::kDNA)
        doc.GetForms().MatchAntisense();
}

// The translations are listed in the order they were made: those listed keep their places,
// a new one comes last, one whose text is gone leaves.
void PTarvelynWindow::FillViewList(int kind)
{
    const int originalKind = doc.GetOriginalKind() == PSequenceDoc::kNothing ? kind : doc.GetOriginalKind();
    std::vector<std::size_t> views;
    for (int entry = 1; entry < viewList->GetCount(); ++entry) {
        const auto* name = std::find(std::begin(viewNames) + 1, std::end(viewNames), viewList->GetItem(entry));
        const auto view = static_cast<std::size_t>(name - std::begin(viewNames));
        if (name != std::end(viewNames) && !doc.GetViewText(view).empty())
            views.push_back(view);
    }
    for (std::size_t view = 1; view < PSequenceDoc::kViewCount; ++view) {
        if (!doc.GetViewText(view).empty() && std::find(views.begin(), views.end(), view) == views.end())
            views.push_back(view);
    }
    viewList->Clear();
    viewList->Add(OriginalName(originalKind));
    int selected = 0;
    for (std::size_t view : views) {
        if (view == doc.GetViewIndex())
            selected = viewList->GetCount();
        viewList->Add(viewNames[view]);
    }
    viewList->SelectItem(selected);
}

void PTarvelynWindow::ShowText(int kind)
{
    if (!IsHeaderShown())
        sequenceView->Show();
    using Shown = PSequenceTextView::ShownString;
    Shown source = Shown::ViewText;
    if (IsAntisenseShown() && kind == PSequenceDoc::kDNA)
        source = GetSelectedViewEntry() == "Translated DNA" ? Shown::Current : Shown::Antisense;
    sequenceView->SetText(source, kind);
    sequenceView->SetGrouping(doc.GetGroupSize(), false);
}

// While the header shows, the status bar has no hint and no position to give.
void PTarvelynWindow::UpdateLayout()
{
    statusBar->ShowField(kHintField, !IsHeaderShown());
    statusBar->ShowField(kPositionField, !IsHeaderShown());
    if (IsHeaderShown()) {
        sequenceView->Hide();
        headerText->Show();
    } else {
        headerText->Hide();
        if (doc.GetShownKind() != PSequenceDoc::kNothing)
            sequenceView->Show();
    }
    Invalidate();
    ShowPosition(static_cast<long>(sequenceView->GetCaret()));
}

void PTarvelynWindow::SyncButtons()
{
    EnableClipboardItems();
    PWR_CWindow::UpdateMenus();
}

// Cut and Copy have nothing to act on until letters are selected.
void PTarvelynWindow::EnableClipboardItems()
{
    const bool selected = !IsAlignmentShown() && sequenceView->HasSelection();
    GetMenuBar()->SetEnabled(CommandIds::kCutItem, selected);
    GetMenuBar()->SetEnabled(CommandIds::kCopyItem, selected);
}

void PTarvelynWindow::UpdateMenus()
{
    SyncButtons();
}

// Commands -----------------------------------------------------------------------------------

void PTarvelynWindow::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kToolEnterCommand:
        if (const auto* button = static_cast<const PWR_CNativeView*>(data))
            statusBar->SetFieldText(kHintField, button->GetTitle());
        break;
    case CommandIds::kToolLeaveCommand:
        statusBar->SetFieldText(kHintField, " ");
        break;
    case CommandIds::kSequenceChoiceCommand:
        SwitchSequence();
        break;
    case CommandIds::kViewChoiceCommand:
        SwitchView();
        break;
    case MODELcmd:
    case NULLcmd:
        break;
    default:
        PWR_PCWindow::DoCommand(command, data);
        break;
    }
}

void PTarvelynWindow::DoMenuCommand(long menuItem, bool shift, bool control)
{
    // Any other command ends the read-back first.
    if (menuItem != CommandIds::kReadSequenceItem && IsReadingSequence())
        StopReadback();
    if (menuItem != CommandIds::kReadKeysItem && readWhileTyping)
        SetKeyReadBack(false);
    switch (menuItem) {
    case CommandIds::kSeqNoItem:
        OpenSeqNoDialog();
        break;
    case CommandIds::kShowHeaderItem:
        ToggleHeader();
        break;
    case CommandIds::kGroup3Item:
        SetGrouping(3);
        break;
    case CommandIds::kGroup10Item:
        SetGrouping(10);
        break;
    case CommandIds::kSenseItem:
    case CommandIds::kAntisenseItem:
    case CommandIds::kBothStrandsItem:
        ShowStrand(menuItem);
        break;
    case CommandIds::kFindItem:
    case CommandIds::kFindNextItem:
    case CommandIds::kGoToItem:
        if (IsAlignmentShown())
            SearchAlignment(menuItem);
        else
            sequenceView->DoMenuCommand(menuItem, shift, control);
        break;
    case CommandIds::kCutItem:
    case CommandIds::kCopyItem:
    case CommandIds::kPasteItem:
        sequenceView->DoMenuCommand(menuItem, shift, control);
        break;
    case CommandIds::kPrintItem:
        Print();
        break;
    case CommandIds::kReadSequenceItem:
        ToggleSequenceReadBack();
        break;
    case CommandIds::kReadKeysItem:
        ToggleKeyReadBack();
        break;
    case CommandIds::kSaveItem:
    case CommandIds::kSaveAsItem:
        Save(menuItem == CommandIds::kSaveAsItem);
        break;
    case CommandIds::kInsertSequenceItem:
        InsertSequences();
        break;
    case CommandIds::kToDnaItem:
        ToDna();
        break;
    case CommandIds::kToProteinItem:
        ToProtein();
        break;
    default:
        if (menuItem >= CommandIds::kBiasMajorityFirstItem && menuItem <= CommandIds::kBiasMajorityLastItem)
            BiasMajority(menuItem);
        else
            PWR_PCWindow::DoMenuCommand(menuItem, shift, control);
        break;
    }
}

void PTarvelynWindow::SearchAlignment(long menuItem)
{
    if (menuItem == CommandIds::kFindItem)
        FindInAlignment();
    else if (menuItem == CommandIds::kFindNextItem)
        FindNextInAlignment();
    else
        GoToAlignmentColumn();
}

// Find asks for a pattern and searches the caret row from the match, the selection, the row's
// start or the caret.
void PTarvelynWindow::FindInAlignment()
{
    PAlignmentEditView& view = *alignmentView;
    MSAlignmentSet& set = *doc.GetAlignmentSet();
    const bool selectionBefore = view.HasSelection();
    if (view.GetCaretRow() == 0 || view.GetConsensusCaret() != 0)
        return;
    std::string answer;
    new PFindDialog(doc, "Find Sequence:", "Find", kAlignmentFindPattern, view.GetHighlightedPattern(), answer, true);
    view.SetSearchPattern(answer);
    ListPause pause(*sequenceList);
    std::size_t resume = 0;
    if (!view.GetHighlightedPattern().empty()) {
        resume = view.GetSearchPosition();
        view.UnhighlightMatch();
        view.SetHighlightedPattern("");
    }
    if (set.GetSearchWrap() != 0) {
        set.SetSearchWrap(0);
        return;
    }
    if (resume != 0)
        view.SetSearchPosition(resume);
    else if (view.IsRowSelected())
        view.SetSearchPosition(1);
    else if (view.HasSelection())
        view.SetSearchPosition(static_cast<std::size_t>(std::max(1L, view.GetSelectionStart())));
    else
        view.SetSearchPosition(view.GetCaretColumn());
    if (answer.empty()) {
        view.PlaceCaret();
        return;
    }
    if (view.FindNext(answer))
        return;
    if (!view.HasSelection() && !view.IsRowSelected())
        xvt_dm_post_note(kNotFound, answer.c_str());
    else if (selectionBefore || view.IsRowSelected())
        xvt_dm_post_note(kNotFoundInSelection, answer.c_str());
    view.SetKeyFocus();
    view.PlaceCaret();
    set.SetSearchWrap(0);
}

// Find Next goes on from the last match; after the row's last match it starts again from the
// caret.
void PTarvelynWindow::FindNextInAlignment()
{
    PAlignmentEditView& view = *alignmentView;
    MSAlignmentSet& set = *doc.GetAlignmentSet();
    const bool selectionBefore = view.HasSelection();
    if (!view.IsMatchHighlighted())
        set.SetSearchWrap(0);
    const std::string pattern = view.GetSearchPattern();
    if (pattern.empty()) {
        view.PlaceCaret();
        return;
    }
    if (view.FindNext(pattern))
        return;
    view.SetMatchHighlighted(false);
    if (selectionBefore || view.IsRowSelected()) {
        xvt_dm_post_note(kNotFoundInSelection, pattern.c_str());
        if (selectionBefore) {
            view.SetSelectionFlag(true);
            view.SetSearchPosition(static_cast<std::size_t>(std::max(1L, view.GetSelectionStart())));
        }
    } else {
        xvt_dm_post_note(kNotFoundAfterCaret, pattern.c_str());
        view.ClearSelection();
        view.SetSearchPosition(view.GetCaretColumn());
    }
    set.SetSearchWrap(0);
    view.SetKeyFocus();
    view.PlaceCaret();
}

void PTarvelynWindow::GoToAlignmentColumn()
{
    PAlignmentEditView& view = *alignmentView;
    std::string answer;
    new PFindDialog(doc, "Position:", "GoTo Position", "[-]?[0-9]*", "", answer, false, view.GetGoToLimit());
    const long column = std::atol(answer.c_str());
    ListPause pause(*sequenceList);
    if (column > 0) {
        view.GoToColumn(static_cast<std::size_t>(column));
        view.SetKeyFocus();
    } else {
        view.PlaceCaret();
    }
}

void PTarvelynWindow::OpenSeqNoDialog()
{
    GetMenuBar()->SetChecked(CommandIds::kShowHeaderItem, false);
    UpdateLayout();
    new PSeqNoDialog(doc, *this, doc.GetFirstBaseNumber());
    ShowPosition(static_cast<long>(sequenceView->GetCaret()));
    sequenceView->SetKeyFocus();
    sequenceView->Invalidate();
}

// A protein needs a codon table to become DNA; an RNA only its U read as T.
void PTarvelynWindow::ToDna()
{
    if (doc.GetShownKind() == PSequenceDoc::kProtein) {
        new PSelectCodonTableDialog(doc, CommandIds::kToDnaItem);
    } else if (doc.GetShownKind() == PSequenceDoc::kRNA) {
        doc.GetForms().RnaToDna();
        UpdateTitleAndViews();
    }
    sequenceView->SetKeyFocus();
}

void PTarvelynWindow::ToProtein()
{
    const PWR_CWindow* front = PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow();
    if ((front != nullptr && front != this && front->IsModal()) || ShowsBothStrands())
        return;
    new PSelectCodonTableDialog(doc, CommandIds::kToProteinItem);
    sequenceView->SetKeyFocus();
}

void PTarvelynWindow::ToggleHeader()
{
    GetMenuBar()->SetChecked(CommandIds::kShowHeaderItem, !IsHeaderShown());
    UpdateLayout();
    SyncButtons();
}

void PTarvelynWindow::SetGrouping(int groupSize)
{
    doc.GetForms().GroupBy(groupSize);
    GetMenuBar()->SetChecked(CommandIds::kGroup3Item, groupSize == 3);
    GetMenuBar()->SetChecked(CommandIds::kGroup10Item, groupSize != 3);
    if (!IsAlignmentShown())
        sequenceView->SetGrouping(groupSize, false);
    if (alignmentView != nullptr) {
        alignmentView->SetGroupSize(static_cast<std::size_t>(doc.GetGroupSize()));
        RefreshAlignmentView();
    }
    SyncButtons();
}

void PTarvelynWindow::ShowStrand(long item)
{
    if (IsAlignmentShown()) {
        RefreshAlignmentView();
        return;
    }
    using Item = PStrandChoice::Item;
    const Item chosen = item == CommandIds::kSenseItem       ? Item::Sense
                        : item == CommandIds::kAntisenseItem ? Item::Antisense
                                                             : Item::Both;
    HideHeader();
    const std::size_t caret = sequenceView->GetCaret();
    SetStrands(CheckedStrands().After(chosen, doc.GetShownKind() == PSequenceDoc::kDNA));
    UpdateTitleAndViews();
    sequenceView->SetCaret(std::min(caret, sequenceView->GetShownText().size()));
    sequenceView->UpdateCaret();
    SyncButtons();
}

PStrandChoice PTarvelynWindow::CheckedStrands() const
{
    const PWR_CMenuBar* bar = GetMenuBar();
    return {bar->IsChecked(CommandIds::kSenseItem), bar->IsChecked(CommandIds::kAntisenseItem),
            bar->IsChecked(CommandIds::kBothStrandsItem)};
}

// The view draws the second strand only while "dsDNA" is checked.
void PTarvelynWindow::SetStrands(const PStrandChoice& strands)
{
    PWR_CMenuBar* bar = GetMenuBar();
    bar->SetChecked(CommandIds::kSenseItem, strands.sense);
    bar->SetChecked(CommandIds::kAntisenseItem, strands.antisense);
    bar->SetChecked(CommandIds::kBothStrandsItem, strands.both);
    showSense = strands.sense;
    showAntisense = strands.antisense;
    sequenceView->SetBothStrands(strands.both);
}

void PTarvelynWindow::Print()
{
    if (IsAlignmentShown())
        new PPrintAlignmentDialog(doc);
    else if (sequenceView->IsEnabled() && sequenceView->IsVisible())
        new PPrintSequenceDialog(doc);
}

void PTarvelynWindow::ToggleSequenceReadBack()
{
    if (!GetVoice().HasSoundDevice()) {
        xvt_dm_post_note("%s", kNoSoundForSequence);
        return;
    }
    HideHeader();
    if (IsReadingSequence()) {
        StopReadback();
        return;
    }
    StartReadback();
    if (sequenceView->HasSelection())
        sequenceView->SetReadBackPosition(sequenceView->GetSelectionStart());
}

void PTarvelynWindow::StartReadback()
{
    GetMenuBar()->SetChecked(CommandIds::kReadSequenceItem, true);
    readSequenceIdle->Hide();
    readSequenceBusy->Show();
    readSequenceBusy->Enable();
    sequenceView->SetReadBackPosition(sequenceView->GetCaret());
    sequenceView->SetCaretHidden(true);
    readBackTimer = xvt_timer_create(GetPort(), readBackInterval);
}

void PTarvelynWindow::StopReadback()
{
    GetMenuBar()->SetChecked(CommandIds::kReadSequenceItem, false);
    readSequenceBusy->Hide();
    readSequenceIdle->Show();
    const std::size_t end = sequenceView->GetSelectionEnd();
    sequenceView->SetSelectionStart(end);
    sequenceView->SetSelectionEnd(end);
    readingSelection = false;
    sequenceView->SetCaret(sequenceView->GetReadBackPosition());
    sequenceView->SetReadMarker(std::nullopt);
    sequenceView->SetCaretHidden(false);
    sequenceView->UpdateCaret();
    Invalidate();
    if (readBackTimer != 0) {
        xvt_timer_destroy(readBackTimer);
        readBackTimer = 0;
    }
    sequenceView->SetKeyFocus();
    SyncButtons();
}

void PTarvelynWindow::ToggleKeyReadBack()
{
    if (!GetVoice().HasSoundDevice()) {
        xvt_dm_post_note("%s", kNoSoundForKeys);
        return;
    }
    if (sequenceView->HasSelection())
        return;
    HideHeader();
    SetKeyReadBack(!readWhileTyping);
}

void PTarvelynWindow::SetKeyReadBack(bool on)
{
    readWhileTyping = on;
    GetMenuBar()->SetChecked(CommandIds::kReadKeysItem, readWhileTyping);
    (readWhileTyping ? readKeysOff : readKeysOn)->Hide();
    (readWhileTyping ? readKeysOn : readKeysOff)->Show();
    readKeysOn->SyncWithMenu();
}

void PTarvelynWindow::HideHeader()
{
    if (!IsHeaderShown())
        return;
    GetMenuBar()->SetChecked(CommandIds::kShowHeaderItem, false);
    UpdateLayout();
    SyncButtons();
}

// One letter a tick: from the caret to the end, marked and followed by the caret, or across
// the selection, which stays in place until its end is reached.
void PTarvelynWindow::DoTimer(long timerId)
{
    if (timerId != readBackTimer)
        return;
    const std::string& text = sequenceView->GetShownText();
    const std::size_t position = sequenceView->GetReadBackPosition();
    if (sequenceView->HasSelection())
        readingSelection = true;
    const bool atEnd = readingSelection ? position >= sequenceView->GetSelectionEnd() : false;
    if (atEnd || position >= text.size()) {
        StopReadback();
        return;
    }
    const char letter = text[position];
    sequenceView->SetReadBackPosition(position + 1);
    if (!readingSelection) {
        sequenceView->SetReadMarker(sequenceView->IsPositionVisible(position) ? std::optional(position) : std::nullopt);
        sequenceView->SetCaret(position + 1);
        sequenceView->ScrollToCaret();
    }
    if (letter >= 'A' && letter <= 'Z')
        GetVoice().Speak(letter);
}

void PTarvelynWindow::Save(bool saveAs)
{
    if (IsAlignmentShown()) {
        SaveAlignment(saveAs);
        return;
    }
    if (saveAs)
        doc.DoSaveAs();
    else
        doc.Save();
    doc.GetHost().SetSeqFileFlag(false);
}

// An alignment that has no file yet gets one chosen; a new name takes the alignment's entry,
// the last of the sequence list.
void PTarvelynWindow::SaveAlignment(bool saveAs)
{
    PSequenceDocHost& documents = doc.GetHost();
    if (!saveAs && doc.GetCurrentName() != PClustalReader::unnamedTitle) {
        documents.SaveAlignment();
        return;
    }
    if (!documents.SaveAlignmentAs())
        return;
    alignmentName = doc.GetCurrentName();
    FillSequenceList();
}

// The chosen record becomes the current sequence; its edited state goes with the window.
void PTarvelynWindow::SwitchSequence()
{
    // The list holds the records in order, the alignment after them.
    const auto& list = doc.GetSequenceList();
    if (sequenceList->GetSelectPosition() < 0)
        return;
    const auto position = static_cast<std::size_t>(sequenceList->GetSelectPosition());
    const PSequence* chosen = position < list.size() ? list[position].get() : nullptr;
    if (chosen ? doc.GetRecords().IsShown(*chosen) : IsAlignmentShown())
        return;
    // What is built on the current sequence goes first; the user may keep it and the sequence.
    if (!host.GetDependents().ConfirmAndClose(PSequenceDependents::kWindows)) {
        FillSequenceList();
        return;
    }
    if (chosen) {
        StoreBack();
        MakeSequenceCurrent(*chosen);
        return;
    }
    if (HasAlignment()) {
        StoreBack();
        ShowAlignmentAgain();
    }
}

void PTarvelynWindow::MakeSequenceCurrent(const PSequence& record)
{
    const int kind = record.IsDNA() ? PSequenceDoc::kDNA : PSequenceDoc::kProtein;
    doc.ShowRecord(record, kind, record.GetNoteLines());
    viewList->Clear();
    SetStrands(PStrandChoice());
    UpdateTitleAndViews();
    UpdateLayout();
}

// The current record takes the letters and numbering the window shows before another one
// replaces them.
void PTarvelynWindow::StoreBack()
{
    doc.StoreShownRecord();
}

// Further files join the open sequences; the first of them becomes the current one.
void PTarvelynWindow::InsertSequences()
{
    auto& list = doc.GetSequenceList();
    if (list.empty())
        return;
    PSequenceDependents& dependents = host.GetDependents();
    if (!dependents.ConfirmCloseToOpen(PSequenceDependents::kWindows) || !dependents.Ask(PSequenceDependents::kWindows)) {
        FillSequenceList();
        return;
    }
    StoreBack();
    const std::size_t before = list.size();
    const int originalKind = doc.GetOriginalKind();
    const bool dna = originalKind == PSequenceDoc::kDNA || originalKind == PSequenceDoc::kNothing;
    host.ChooseSequenceFiles(dna);
    LeaveOutUnopenable(before);
    // What is built on the sequence goes once there is a file to read, before it is read, as
    // reading shows the store anew. A save that fails keeps it, and with it the sequence: the
    // chosen files stay out.
    const bool released = list.size() > before && dependents.Release(PSequenceDependents::kWindows);
    if (!released || !ImportInserted(before, dna) || list.size() == before) {
        KeepSequence(before);
        return;
    }
    ShowInserted(before);
}

// Nothing came in: the sequences open before stay, and what the user answered for counts as
// unsaved again.
void PTarvelynWindow::KeepSequence(std::size_t count)
{
    auto& list = doc.GetSequenceList();
    list.resize(std::min(count, list.size()));
    host.GetDependents().Mark();
    FillSequenceList();
}

// A file that cannot be opened, or is no regular file (a pipe would hold the program in its
// open), is named in a note and left out; the others still come in.
void PTarvelynWindow::LeaveOutUnopenable(std::size_t first)
{
    auto& list = doc.GetSequenceList();
    std::vector<std::string> notes;
    const auto unopenable = [&notes](const std::unique_ptr<PSequence>& record) {
        const std::string& path = record->GetFilePath();
        const std::string why = PUnreadableFile::WhyNotOpened(path);
        if (why.empty())
            return false;
        notes.push_back(PUnreadableFile::Note(path, why));
        return true;
    };
    const auto left = std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(), unopenable);
    list.erase(left, list.end());
    // Told once the list stands: a note runs events.
    for (const std::string& note : notes)
        xvt_dm_post_note("%s", note.c_str());
}

// False when a file gave a name but no letters: nothing of the insertion may stay then. A file
// gone since it was first opened is named in a note and left out; the others still come in.
bool PTarvelynWindow::ImportInserted(std::size_t first, bool dna)
{
    auto& list = doc.GetSequenceList();
    const PShownForms::Choice chosen = doc.GetForms().GetChoice();
    const bool edited = IsTranslatedView();
    std::vector<const PSequence*> unreadable;
    std::vector<std::string> notes;
    for (std::size_t i = first; i < list.size(); ++i) {
        PSequence* record = list[i].get();
        record->SetDNA(dna);
        std::ifstream in(record->GetFilePath(), std::ios::binary);
        if (!in.is_open()) {
            notes.push_back(PUnreadableFile::NotOpenedNote(record->GetFilePath()));
            unreadable.push_back(record);
            continue;
        }
        doc.ImportFile(in, record);
        SetTranslatedView(edited);
        if (!record->GetName().empty() && record->GetText().empty()) {
            doc.GetForms().PutBack(chosen);
            return false;
        }
    }
    const auto left = std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(),
                                     [&unreadable](const std::unique_ptr<PSequence>& record) {
                                         return record->GetName().empty() ||
                                                std::find(unreadable.begin(), unreadable.end(), record.get()) !=
                                                    unreadable.end();
                                     });
    list.erase(left, list.end());
    for (const std::string& note : notes)
        xvt_dm_post_note("%s", note.c_str());
    return true;
}

void PTarvelynWindow::ShowInserted(std::size_t first)
{
    const bool edited = IsTranslatedView();
    MakeSequenceCurrent(*doc.GetSequenceList()[first]);
    SetTranslatedView(edited);
    FillSequenceList();
    sequenceView->SetKeyFocus();
}

bool PTarvelynWindow::ShowOpenFile(const std::string& path)
{
    // The alignment held is shown again, not read again.
    if (HasAlignment() && doc.GetAlignmentSet()->GetPath().str() == path) {
        if (!IsAlignmentShown() && host.GetDependents().ConfirmAndClose(PSequenceDependents::kWindows)) {
            StoreBack();
            ShowAlignmentAgain();
        }
        return true;
    }
    const auto& list = doc.GetSequenceList();
    const auto holder = std::find_if(list.begin(), list.end(),
                                     [&path](const auto& record) { return record->GetFilePath() == path; });
    if (holder == list.end())
        return false;
    const PSequence& record = **holder;
    if (doc.GetRecords().IsShown(record))
        return true;
    if (!host.GetDependents().ConfirmAndClose(PSequenceDependents::kWindows))
        return true;
    StoreBack();
    MakeSequenceCurrent(record);
    FillSequenceList();
    sequenceView->SetKeyFocus();
    return true;
}

void PTarvelynWindow::SwitchView()
{
    if (IsAlignmentShown()) {
        RefreshAlignmentView();
        viewList->Clear();
        return;
    }
    // The list reports a click on the entry shown too: that makes nothing again.
    const std::string entry = GetSelectedViewEntry();
    std::size_t index = 0;
    for (std::size_t view = 1; view < PSequenceDoc::kViewCount; ++view) {
        if (entry == viewNames[view])
            index = view;
    }
    doc.ChooseForm(entry, index != doc.GetViewIndex(), ListsView("Original DNA"));
    // A form is chosen to be read from its sense strand; a DNA keeps its second strand.
    const bool both = ShowsBothStrands() && doc.GetShownKind() == PSequenceDoc::kDNA;
    SetStrands({!both, false, both});
    UpdateTitleAndViews();
}

void PTarvelynWindow::SizeWindow(int width, int height)
{
    if (!firstSizing) {
        PWR_PCWindow::SizeWindow(width, height);
        RefreshAlignmentView();
        firstSizing = true;
        return;
    }
    // No sequence can be chosen while the views follow the new size.
    sequenceList->Disable();
    PWR_PCWindow::SizeWindow(width, height);
    RefreshAlignmentView();
    sequenceList->Enable();
}

// Alignment view -----------------------------------------------------------------------------

bool PTarvelynWindow::IsAlignmentShown() const
{
    return sequenceView != nullptr && !sequenceView->IsEnabled();
}

bool PTarvelynWindow::IsAlignmentModified() const
{
    return alignmentView != nullptr && alignmentView->IsEdited();
}

void PTarvelynWindow::SetAlignmentModified(bool modified)
{
    if (alignmentView != nullptr)
        alignmentView->SetEdited(modified);
}

void PTarvelynWindow::AttachAlignmentView()
{
    const MSAlignmentSet* set = doc.GetAlignmentSet();
    if (set == nullptr || set->GetRowCount() == 0)
        return;
    sequenceList->Disable();
    alignmentName = doc.GetCurrentName();
    doc.GetForms().Renumber(1);
    GetMenuBar()->SetChecked(CommandIds::kShowHeaderItem, false);
    headerText->Hide();
    if (alignmentView == nullptr) {
        alignmentView = new PAlignmentEditView(sequencePanel, sequenceView->GetFrame(), *this);
        alignmentView->SetGlue(ALLSTICKY);
    } else {
        alignmentView->ShowFromStart();
    }
    ShowAlignmentView(true);
    FillSequenceList();
    viewList->Clear();
    doc.MarkSaved();
    UpdateTitleAndViews();
    RefreshAlignmentView();
    sequenceList->Enable();
}

bool PTarvelynWindow::HasAlignment() const
{
    return alignmentView != nullptr && !alignmentName.empty() && doc.GetAlignmentSet() != nullptr &&
           doc.GetAlignmentSet()->GetRowCount() > 0;
}

// Back from one of its rows to the alignment, as it was left.
void PTarvelynWindow::ShowAlignmentAgain()
{
    doc.ReturnToAlignment(alignmentName);
    GetMenuBar()->SetChecked(CommandIds::kShowHeaderItem, false);
    headerText->Hide();
    ShowAlignmentView(true);
    viewList->Clear();
    UpdateTitleAndViews();
    FillSequenceList();
    RefreshAlignmentView();
}

void PTarvelynWindow::ShowAlignmentView(bool shown)
{
    if (shown) {
        sequenceView->Hide();
        sequenceView->Disable();
        alignmentView->Enable();
        alignmentView->Show();
        alignmentView->SetKeyFocus();
        return;
    }
    if (alignmentView != nullptr) {
        alignmentView->Disable();
        alignmentView->Hide();
    }
    sequenceView->Enable();
    sequenceView->Show();
    // The keys go where the user sees the caret.
    sequenceView->SetKeyFocus();
    using namespace CommandIds;
    for (long item : {kPasteItem, kSelectCodonTableItem, kEditCodonTableItem, kReadSequenceItem, kReadKeysItem,
                      kShowHeaderItem, kPrintItem, kFindItem, kFindNextItem, kGoToItem})
        GetMenuBar()->SetEnabled(item, true);
}

void PTarvelynWindow::ReleaseAlignmentView()
{
    if (IsAlignmentShown())
        ShowAlignmentView(false);
}

void PTarvelynWindow::RefreshAlignmentView()
{
    if (!IsAlignmentShown() || alignmentView == nullptr)
        return;
    alignmentView->PlaceCaret();
    ShowPosition(static_cast<long>(alignmentView->GetPositionColumn()));
}
