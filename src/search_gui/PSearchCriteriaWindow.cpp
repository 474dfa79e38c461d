/*
 * Runs the modal dialog that sets up a primer search: the kind of oligonucleotide, the search type
 * and mode, the primer length, the ranges and the background. The constructor loads the stored
 * criteria, builds the controls from top to bottom, fills them and then goes modal. The parameter
 * and background dialogs get the same criteria object, while the ranges and the product size are
 * held by the design document. OK runs CheckFields, CheckRanges, SaveCriteria and StartSearch in
 * that order, and a failed check leaves the window open. StartSearch hands the criteria on to the
 * progress window.
 */
#include "search_gui/PSearchCriteriaWindow.h"

#include "store/PPreferences.h"

#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_dm.h"
#include "search_gui/PAutoSearchParamsWindow.h"
#include "search_gui/PBackgroundDialog.h"
#include "search_gui/PManualSearchParamsWindow.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchCriteriaFile.h"
#include "search_gui/PSearchProgressWindow.h"
#include "search/PSearchRangeCheck.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PNRadioButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using C = PSearchCriteria;
using Range = PSearchCriteriaWindow::Range;

constexpr int kSearchCriteriaWidth = 460;
constexpr int kSearchCriteriaHeight = 430;
constexpr UNITS kRaised = 25;
// Room for a box's caption above its contents.
constexpr UNITS kCaption = 16;
constexpr UNITS kFieldHeight = 22;
constexpr UNITS kLengthBoxWidth = 215;
// Black on white in helvetica.
constexpr std::size_t kFieldEnvironment = 10;

// The index in these three arrays is the value kept in criteria->searchFor, so their orders must
// agree with each other and with the PSearchCriteria constants.
constexpr const char* kSearchForTitles[] = {"PCR Primers", "Sequencing Primers", "Hybridization Probes"};
constexpr UNITS kSearchForX[] = {8, 120, 277};
constexpr long kSearchForCommands[] = {CommandIds::kPcrPrimersCommand, CommandIds::kSequencingPrimersCommand,
                                       CommandIds::kHybridizationProbesCommand};
// The index is the value kept in criteria->searchType. EnablePairTypes and ChangeSearchFor pick
// buttons by the PSearchCriteria constants, so a title moved here without its constant would
// switch the wrong button.
constexpr const char* kSearchTypeTitles[] = {"Sense Primer",
                                             "Anti-sense Primer",
                                             "Both",
                                             "Compatible with Sense Primer",
                                             "Compatible with Anti-sense Primer",
                                             "Pairs"};
// One x, y pair for each title above: the first three form the left column, the last three the
// right.
constexpr UNITS kSearchTypePlaces[][2] = {{10, 5}, {10, 25}, {10, 45}, {192, 5}, {192, 25}, {192, 45}};

PWR_CRect CriteriaRect()
{
    // Both edges move up by the same amount, so the window is raised but keeps its height.
    PWR_CRect rect = MakeScreenRect(kSearchCriteriaWidth, kSearchCriteriaHeight);
    rect.top -= kRaised;
    rect.bottom -= kRaised;
    return rect;
}

// The field starts empty and accepts what the caller allows later: a pattern for the lengths, a
// validation with limits for the ranges. FillFields supplies the text.
PWR_PNLineText* NumberField(PWR_CSubview* holder, UNITS x, UNITS y, UNITS width)
{
    auto* field = new PWR_PNLineText(holder, PWR_CRect(x, y, x + width, y + kFieldHeight), "", 8);
    field->SetEnvironment(PCGlobalUser::Current().GetEnvironment(kFieldEnvironment));
    return field;
}

// Call this after the contents are in the box, because its size is taken from them. The margin is
// added at the right and bottom only; the top left corner stays where the caller put it.
void GrowToFit(PWR_CSubview* box, UNITS margin)
{
    box->SizeToFit();
    PWR_CRect frame = box->GetFrame();
    frame.right += margin;
    frame.bottom += margin;
    box->Size(frame);
}

} // namespace

PSearchCriteriaWindow::PSearchCriteriaWindow(PPrimerDesignDoc& document)
    : PWR_PCWindow(nullptr, CriteriaRect(), "Search Criteria", WSF_NONE, W_MODAL, CommandIds::kMainMenuBar,
                   DialogParentWindow()),
      designDocument(document)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    // Comes first, because the building and filling steps below read criteria.
    ReadCriteria();
    BuildChoiceGroups();
    // Two columns start below the search type group: the ranges at the left, the length and mode
    // boxes at the right. The lower end of the two decides where the summary line goes.
    const PWR_CRect typeFrame = searchTypeGroup->GetFrame();
    BuildLengthBox(typeFrame.bottom, typeFrame.right);
    const UNITS modeBottom = BuildModeGroup(typeFrame.bottom);
    const UNITS rangesBottom = BuildRanges(typeFrame.bottom);
    // The summary line has the dialog's width, to name a background file at length.
    backgroundSummary = new PWR_CText(this, PWR_CPoint(10, std::max(modeBottom, rangesBottom) + 8), "");
    BuildButtons(backgroundSummary->GetFrame().bottom + 10);
    // The compatible types and Pairs are offered for PCR primers only, the same rule
    // ChangeSearchFor applies when the user switches the kind.
    if (criteria->searchFor != C::kPcrPrimers)
        EnablePairTypes(false);
    FillFields();
    // Must follow FillFields: it may replace the length and tolerance just shown, and it reads
    // both fields back to set the first length limits.
    FitLengthToShortSequence();
    DefineNavigation();
    DrawNow();
    // Last, since the user can work with the controls from here on.
    DoModal();
}

// Defaulted here, where PSearchCriteria is a complete type, which the owning pointer needs in
// order to delete it.
PSearchCriteriaWindow::~PSearchCriteriaWindow() = default;

void PSearchCriteriaWindow::ReadCriteria()
{
    const PPreferences* preferences = PPreferences::GetCurrent();
    // The off-target defaults from the preferences go along with the path; without preferences,
    // default-constructed settings are used.
    PSearchCriteriaFile::Loaded loaded =
        PSearchCriteriaFile::Load(PSearchCriteriaFile::PathIn(PCGlobalUser::Current().GetHomeFolder()),
                                  preferences ? preferences->offTargetDefault : POffTargetSettings{});
    criteria = std::move(loaded.criteria);
    // A warning does not stop the dialog, which goes on with the criteria that came with it. The
    // text is passed through "%s" so that a percent sign in it is not read as a format.
    if (!loaded.warning.empty())
        xvt_dm_post_warning("%s", loaded.warning.c_str());
}

void PSearchCriteriaWindow::BuildChoiceGroups()
{
    searchForGroup = new PCRadioGroup(this, PWR_CPoint(10, 11), true, "Search For:");
    // These buttons carry commands because a change of kind must act at once, through DoCommand
    // and ChangeSearchFor.
    for (int i = 0; i < kSearchForChoices; ++i)
        searchForIds[static_cast<std::size_t>(i)] =
            searchForGroup->AddButton(PWR_CPoint(kSearchForX[i], 5), kSearchForTitles[i], kSearchForCommands[i]);
    searchTypeGroup =
        new PCRadioGroup(this, PWR_CPoint(10, searchForGroup->GetFrame().bottom + 15), true, "Search Type:");
    // The type buttons send NULLcmd, which DoCommand ignores; the selection is read when OK is
    // pressed.
    for (int i = 0; i < kSearchTypes; ++i)
        searchTypeIds[static_cast<std::size_t>(i)] =
            searchTypeGroup->AddButton(PWR_CPoint(kSearchTypePlaces[i][0], kSearchTypePlaces[i][1]), kSearchTypeTitles[i], NULLcmd);
}

void PSearchCriteriaWindow::BuildLengthBox(UNITS typeBottom, UNITS typeRight)
{
    // The box is at least 215 wide but reaches the right edge of the type group if that lies
    // further out: a group ending at 400 gives 435, one ending at 450 gives 450.
    const UNITS right = std::max(typeRight, static_cast<UNITS>(220 + kLengthBoxWidth));
    lengthBox = new PWR_PShadowRect(this, PWR_CRect(220, typeBottom + 10, right, typeBottom + 90), "Primer Length:");
    const UNITS y = kCaption + 12;
    lengthField = NumberField(lengthBox, 15, y, 35);
    auto* plusMinus = new PWR_CText(lengthBox, PWR_CPoint(lengthField->GetFrame().right + 3, y + 5), "bp        \u00B1");
    // The field stands at 145 unless the text before it runs wider: text ending at 150 moves it to
    // 153.
    toleranceField = NumberField(lengthBox, std::max<UNITS>(145, plusMinus->GetFrame().right + 3), y, 35);
    new PWR_CText(lengthBox, PWR_CPoint(toleranceField->GetFrame().right + 3, y + 5), "bp");
    // Digits only, so neither a sign nor a decimal point fits the pattern. It does match an empty
    // field, which atof and atoi read as 0.
    lengthField->SetPattern("[0-9]*");
    toleranceField->SetPattern("[0-9]*");
}

// Returns the bottom of the lower button, which the constructor compares with the bottom of the
// ranges.
UNITS PSearchCriteriaWindow::BuildModeGroup(UNITS typeBottom)
{
    // The length box ends 90 below the type group, so this leaves a gap of 5.
    searchModeGroup = new PCRadioGroup(this, PWR_CPoint(220, typeBottom + 95), true, "Search Mode:");
    searchModeIds[0] = searchModeGroup->AddButton(PWR_CPoint(10, 5), "Automatic", NULLcmd);
    // Placed from the first button's real width, so the two do not overlap if the font makes the
    // title wider.
    const UNITS manualX = searchModeGroup->GetButton(searchModeIds[0])->GetFrame().right + 48;
    searchModeIds[1] = searchModeGroup->AddButton(PWR_CPoint(manualX, 5), "Manual", NULLcmd);
    const PWR_CRect modeFrame = searchModeGroup->GetFrame();
    const UNITS x = modeFrame.left + 40;
    const UNITS y = modeFrame.bottom + 15;
    new PWR_CButton(this, PWR_CRect(x, y, x + 140, y + 26), "Search Parameters", CommandIds::kSearchParametersCommand);
    const UNITS backgroundY = y + 34;
    new PWR_CButton(this, PWR_CRect(x, backgroundY, x + 140, backgroundY + 26), "Background...",
                    PBackgroundDialog::kOpenCommand);
    return backgroundY + 26;
}

// The lower bound's field is stored at first and the upper bound's at first + 1, so in Range each
// end must directly follow its start. With product set, the fields get "bp" labels and a closer
// spacing.
PWR_PShadowRect* PSearchCriteriaWindow::BuildRangeBox(PWR_CSubview* holder, UNITS top, const char* caption,
                                                      Range first, bool product)
{
    // The 10 by 10 size is provisional; GrowToFit sets the real one once the fields and texts are
    // inside.
    auto* box = new PWR_PShadowRect(holder, PWR_CRect(5, top, 15, top + 10), caption);
    const UNITS y = kCaption + 5;
    rangeFields[first] = NumberField(box, 5, y, 50);
    if (product) {
        new PWR_CText(box, PWR_CPoint(58, y + 5), "bp");
        new PWR_CText(box, PWR_CPoint(83, y + 5), "to");
        rangeFields[first + 1] = NumberField(box, 106, y, 50);
        new PWR_CText(box, PWR_CPoint(159, y + 5), "bp");
    } else {
        new PWR_CText(box, PWR_CPoint(87, y + 5), "to");
        rangeFields[first + 1] = NumberField(box, 125, y, 50);
    }
    GrowToFit(box, 5);
    return box;
}

// Each box is placed under the bottom of the one before, so they must be built in this order, and
// the outer box can grow only after all three have their final size.
UNITS PSearchCriteriaWindow::BuildRanges(UNITS typeBottom)
{
    auto* ranges = new PWR_PShadowRect(this, PWR_CRect(10, typeBottom + 10, 20, typeBottom + 20), "Search Ranges:");
    rangeBoxes[0] = BuildRangeBox(ranges, kCaption + 1, "Sense Primer:", kSenseStart, false);
    rangeBoxes[1] = BuildRangeBox(ranges, rangeBoxes[0]->GetFrame().bottom, "Anti-sense Primer:", kAntisenseStart, false);
    rangeBoxes[2] = BuildRangeBox(ranges, rangeBoxes[1]->GetFrame().bottom, "PCR Product Size:", kProductMin, true);
    GrowToFit(ranges, 5);
    const int32_t first = designDocument.GetCurrentFirstBaseNumber();
    const int32_t length = designDocument.GetWorkingLength();
    const auto last = static_cast<double>(PSeqNumbering::LastNumber(first, length));
    // These limits are in the user's own base numbers, from the first base to the last. A minus
    // sign is allowed because the first base number can be negative.
    for (Range range : {kSenseStart, kSenseEnd, kAntisenseStart, kAntisenseEnd})
        rangeFields[range]->SetValidation("[-]?[0-9]*", first, last, false);
    // The product bounds are sizes in bases, not places in the sequence, so they take no sign and
    // do not depend on the first base number. The upper limit is the working length.
    for (Range range : {kProductMin, kProductMax})
        rangeFields[range]->SetValidation("[0-9]*", 20, length, false);
    return ranges->GetFrame().bottom;
}

void PSearchCriteriaWindow::BuildButtons(UNITS top)
{
    for (const auto& [x, image, command] : {std::tuple{60, 900L, CommandIds::kOkCommand},
                                            std::tuple{180, 901L, CommandIds::kCancelCommand},
                                            std::tuple{300, 902L, CommandIds::kHelpCommand}})
        new PWR_CButton(this, PWR_CPoint(x, top), image, command);
}

// The fields of the ranges and the primer length first, then the other controls.
void PSearchCriteriaWindow::DefineNavigation()
{
    PWR_CNavigator* navigator = GetNavigator();
    // The existing stops are dropped so that the range fields can lead. AppendSubviews must come
    // after the explicit stops, or the other controls would precede them.
    navigator->ClearTabStops();
    navigator->DefineMovement(K_DOWN, PWR_CNavigator::FORWARD);
    navigator->DefineMovement(K_UP, PWR_CNavigator::BACKWARD);
    for (PWR_PNLineText* field : rangeFields)
        navigator->InsertTabStop(field);
    navigator->InsertTabStop(lengthField);
    navigator->InsertTabStop(toleranceField);
    navigator->AppendSubviews(this);
    navigator->InitFocus();
}

void PSearchCriteriaWindow::FillFields()
{
    lengthField->SetText(std::to_string(criteria->primerLength));
    toleranceField->SetText(std::to_string(criteria->lengthTolerance));
    // A stored kind outside the choices is brought to the nearest one: a negative value selects
    // the first button, one too large the last.
    searchForGroup->SetSelectedButton(GetSearchForButton(std::clamp(criteria->searchFor, 0, kSearchForChoices - 1)));
    // A stored type outside the list selects nothing here, unlike the kind and the mode, which are
    // clamped. If the user picks none either, SelectedIndex reports kNoTypeChosen.
    if (criteria->searchType >= 0 && criteria->searchType < kSearchTypes)
        searchTypeGroup->SetSelectedButton(GetSearchTypeButton(criteria->searchType));
    searchModeGroup->SetSelectedButton(GetSearchModeButton(std::clamp(criteria->searchMode, 0, kSearchModes - 1)));
    const PPrimerDesignDoc& doc = designDocument;
    const long first = doc.GetCurrentFirstBaseNumber();
    const std::pair<Range, int32_t> held[] = {{kSenseStart, doc.GetSenseFirst()},
                                             {kSenseEnd, doc.GetSenseLast()},
                                             {kAntisenseStart, doc.GetAntisenseFirst()},
                                             {kAntisenseEnd, doc.GetAntisenseLast()}};
    // The document holds positions, the fields show the user's base numbers. StoreRanges converts
    // back with the same first base number, so the two must stay a matching pair.
    for (const auto& [range, position] : held)
        rangeFields[range]->SetText(std::to_string(PSeqNumbering::NumberOf(first, position)));
    PBackgroundDialog::ShowSummary(*backgroundSummary, criteria->offTarget);
    rangeFields[kProductMin]->SetText(std::to_string(doc.GetProductMin()));
    rangeFields[kProductMax]->SetText(std::to_string(doc.GetProductMax()));
}

// A short sequence cannot hold the stored primer length.
void PSearchCriteriaWindow::FitLengthToShortSequence()
{
    const int32_t length = designDocument.GetWorkingLength();
    // A stored length that is not below the sequence length becomes 10: with 20 bases, 25 turns
    // into 10, while with 60 bases 25 stays. The tolerance is capped at the sequence length. Only
    // the fields change; criteria keeps its values until OK.
    if (length <= 70) {
        lengthField->SetText(std::to_string(criteria->primerLength < length ? criteria->primerLength : 10));
        toleranceField->SetText(std::to_string(std::min(criteria->lengthTolerance, length)));
    }
    const double primerLength = std::atof(lengthField->GetText().c_str());
    const double tolerance = std::atof(toleranceField->GetText().c_str());
    // A length of 20 with a tolerance of 3 gives limits of 23 and 17. CheckFields works them out
    // again from the fields on OK.
    maxPrimerLength = static_cast<int32_t>(std::trunc(primerLength + tolerance));
    minPrimerLength = static_cast<int32_t>(std::trunc(primerLength - tolerance));
}

// Changes only whether the buttons can be used, not which one is selected; ChangeSearchFor chooses
// a type that fits.
void PSearchCriteriaWindow::EnablePairTypes(bool enable)
{
    for (int type : {C::kCompatibleWithSense, C::kCompatibleWithAntisense, C::kPairs}) {
        PNRadioButton* button = searchTypeGroup->GetButton(GetSearchTypeButton(type));
        enable ? button->Enable() : button->Disable();
    }
}

// The bounds of a preset level follow the kind of oligonucleotide searched for.
void PSearchCriteriaWindow::ChangeSearchFor(bool pairTypes)
{
    EnablePairTypes(pairTypes);
    // The type is reset at each change of kind, to Pairs or to Both, so that a type just disabled
    // does not stay selected.
    searchTypeGroup->SetSelectedButton(GetSearchTypeButton(pairTypes ? C::kPairs : C::kBoth));
    // The new kind is stored before ApplyStringency runs, because the bounds it sets depend on the
    // kind.
    criteria->searchFor = SelectedIndex(searchForGroup, searchForIds.data(), kSearchForChoices, C::kHybridizationProbes);
    criteria->ApplyStringency(criteria->stringency, designDocument);
}

void PSearchCriteriaWindow::OpenSearchParameters()
{
    // The choice follows the button selected on screen, not criteria->searchMode, which
    // StoreChoices updates only once the checks have passed.
    if (searchModeGroup->GetSelectedButton() == GetSearchModeButton(C::kAutomatic))
        new PAutoSearchParamsWindow(designDocument, *criteria);
    else
        new PManualSearchParamsWindow(designDocument, *criteria);
}

void PSearchCriteriaWindow::OpenBackground()
{
    // The summary is refreshed as soon as the constructor returns, which relies on the dialog
    // having run to its end inside it, as this window does in its own constructor.
    new PBackgroundDialog(criteria->offTarget);
    PBackgroundDialog::ShowSummary(*backgroundSummary, criteria->offTarget);
}

// Turns the group's selected button id into its index in ids, the form in which criteria keeps a
// choice. When no id matches, the caller's own fallback comes back: hybridization probes for the
// kind, kNoTypeChosen for the type, manual for the mode.
int PSearchCriteriaWindow::SelectedIndex(const PCRadioGroup* group, const long* ids, int count, int none) const
{
    const long selected = group->GetSelectedButton();
    for (int i = 0; i < count; ++i) {
        if (ids[i] == selected)
            return i;
    }
    return none;
}

int32_t PSearchCriteriaWindow::FieldNumber(Range range) const
{
    // An empty field reads as 0 and a leading minus is kept, so "-15" gives -15.
    return static_cast<int32_t>(std::atoi(rangeFields[range]->GetText().c_str()));
}

bool PSearchCriteriaWindow::CheckFields()
{
    if (!CheckValidEntry())
        return false;
    // Only the four range ends and the first base number are filled in for this check; the other
    // members keep their defaults.
    PSearchRangeCheck::Input zero;
    zero.senseStart = FieldNumber(kSenseStart);
    zero.senseEnd = FieldNumber(kSenseEnd);
    zero.antisenseStart = FieldNumber(kAntisenseStart);
    zero.antisenseEnd = FieldNumber(kAntisenseEnd);
    zero.firstBaseNumber = designDocument.GetCurrentFirstBaseNumber();
    if (const std::string warning = PSearchRangeCheck::CheckZeroBase(zero); !warning.empty()) {
        xvt_dm_post_warning("%s", warning.c_str());
        return false;
    }
    const double primerLength = std::atof(lengthField->GetText().c_str());
    const double tolerance = std::atof(toleranceField->GetText().c_str());
    // A refused length returns before the limits below are set, so the earlier limits remain.
    if (const std::string note = PSearchRangeCheck::CheckPrimerLength(primerLength, tolerance); !note.empty()) {
        xvt_dm_post_note("%s", note.c_str());
        return false;
    }
    // CheckRanges passes these limits on, so this method has to succeed before it is called.
    maxPrimerLength = static_cast<int32_t>(std::trunc(primerLength + tolerance));
    minPrimerLength = static_cast<int32_t>(std::trunc(primerLength - tolerance));
    return true;
}

bool PSearchCriteriaWindow::CheckRanges()
{
    // Length and tolerance go into criteria before the verdict and stay there even if the ranges
    // are refused. The choices and the ranges are stored only after it.
    criteria->primerLength = std::atoi(lengthField->GetText().c_str());
    criteria->lengthTolerance = std::atoi(toleranceField->GetText().c_str());
    const std::string minority = designDocument.GetWorkSequence();
    const std::string majority = designDocument.GetWorkSequence3();
    PSearchRangeCheck::Input input;
    input.senseStart = FieldNumber(kSenseStart);
    input.senseEnd = FieldNumber(kSenseEnd);
    input.antisenseStart = FieldNumber(kAntisenseStart);
    input.antisenseEnd = FieldNumber(kAntisenseEnd);
    input.productMin = FieldNumber(kProductMin);
    input.productMax = FieldNumber(kProductMax);
    input.minLength = minPrimerLength;
    input.maxLength = maxPrimerLength;
    input.searchType = SelectedIndex(searchTypeGroup, searchTypeIds.data(), kSearchTypes, C::kNoTypeChosen);
    input.firstBaseNumber = designDocument.GetCurrentFirstBaseNumber();
    input.singleSequence = designDocument.IsSingleSequence();
    input.firstWorkString = minority;
    input.thirdWorkString = majority;
    const PSearchRangeCheck::Result result = PSearchRangeCheck::Check(input);
    // A refusal ends the attempt with a note, whereas kAskToSearch leaves the decision to the
    // user. Any other verdict goes straight on to storing.
    if (result.verdict == PSearchRangeCheck::Verdict::kRefused) {
        xvt_dm_post_note("%s", result.message.c_str());
        return false;
    }
    // The first label belongs to the default response, so RESP_DEFAULT means Cancel, and the
    // window stays open with nothing stored in the document.
    if (result.verdict == PSearchRangeCheck::Verdict::kAskToSearch &&
        xvt_dm_post_ask("Cancel", "Search", nullptr, "%s", result.message.c_str()) == RESP_DEFAULT)
        return false;
    StoreChoices();
    StoreRanges();
    return true;
}

void PSearchCriteriaWindow::StoreChoices()
{
    criteria->searchFor = SelectedIndex(searchForGroup, searchForIds.data(), kSearchForChoices, C::kHybridizationProbes);
    criteria->searchType = SelectedIndex(searchTypeGroup, searchTypeIds.data(), kSearchTypes, C::kNoTypeChosen);
    criteria->searchMode = SelectedIndex(searchModeGroup, searchModeIds.data(), kSearchModes, C::kManual);
}

void PSearchCriteriaWindow::StoreRanges()
{
    PPrimerDesignDoc& doc = designDocument;
    const long first = doc.GetCurrentFirstBaseNumber();
    // Range ends are converted from base numbers to positions, the reverse of FillFields. The
    // product bounds below are sizes and go in as typed.
    const auto position = [this, first](Range range) {
        return static_cast<int32_t>(PSeqNumbering::PositionOf(first, FieldNumber(range)));
    };
    doc.SetSenseRange(position(kSenseStart), position(kSenseEnd));
    doc.SetAntisenseRange(position(kAntisenseStart), position(kAntisenseEnd));
    doc.SetProductRange(FieldNumber(kProductMin), FieldNumber(kProductMax));
}

// A table that cannot be written is reported; the search still runs with the criteria as set.
void PSearchCriteriaWindow::SaveCriteria()
{
    // Uses the same path as ReadCriteria, so the next dialog opens with these choices. The ranges
    // are not passed here, since they belong to the document.
    const std::string error =
        PSearchCriteriaFile::Save(PSearchCriteriaFile::PathIn(PCGlobalUser::Current().GetHomeFolder()), *criteria);
    if (!error.empty())
        xvt_dm_post_error("%s", error.c_str());
}

void PSearchCriteriaWindow::StartSearch()
{
    // Ownership is moved out before the window closes, so the criteria outlive it. The member is
    // null afterwards, which is what the test of criteria in DoCommand guards against if OK
    // arrives again.
    std::unique_ptr<PSearchCriteria> handed = std::move(criteria);
    Close();
    PSearchProgressWindow::StartSearch(designDocument, std::move(handed));
}

void PSearchCriteriaWindow::DoCommand(long command, void* data)
{
    // Cancel and Help are dealt with first by the helper; a true result means the command needs
    // nothing more.
    if (DialogDoCancelOrHelp(*this, command, kHelpTopic))
        return;
    switch (command) {
    case CommandIds::kPcrPrimersCommand:
        ChangeSearchFor(true);
        return;
    case CommandIds::kSequencingPrimersCommand:
    case CommandIds::kHybridizationProbesCommand:
        ChangeSearchFor(false);
        return;
    case CommandIds::kSearchParametersCommand:
        OpenSearchParameters();
        return;
    case PBackgroundDialog::kOpenCommand:
        OpenBackground();
        return;
    case CommandIds::kOkCommand:
        // The order matters: CheckFields sets the length limits that CheckRanges uses, and
        // CheckRanges stores the choices that SaveCriteria writes. The first failure stops the
        // chain.
        if (criteria && CheckFields() && CheckRanges()) {
            SaveCriteria();
            StartSearch();
        }
        return;
    // Sent by the type and mode buttons, whose state is read on OK, so there is nothing to do and
    // the base class is not called.
    case NULLcmd:
    case MODELcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PSearchCriteriaWindow::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
