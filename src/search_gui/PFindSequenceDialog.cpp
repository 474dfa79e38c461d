#include "search_gui/PFindSequenceDialog.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSequenceFind.h"
#include "widgets/PDialogHelpers.h"

#include <cstdlib>

namespace {

constexpr std::string_view kPatternLetters = "ACGTBDHIKMNRSVYW";
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;
constexpr int kFieldMaxChars = 60;

} // namespace

PFindSequenceDialog::PFindSequenceDialog(const PPrimerDesignDoc& doc, const std::string& previousPattern,
                                         std::string& pattern, int32_t& startIndex)
    : PWR_PCWindow(nullptr, MakeScreenRect(175, 160), "Find", WSF_NO_MENUBAR, W_MODAL), pattern(pattern),
      startIndex(startIndex), firstBaseNumber(doc.GetCurrentFirstBaseNumber()), length(doc.GetWorkingLength())
{
    pattern.clear();
    const PSequenceFind::Bounds bounds = PSequenceFind::StartBounds(firstBaseNumber, length);
    auto* startBox = new PWR_PShadowRect(this, PWR_CRect(10, 5, 165, 55), "Search from base:");
    startField = new PWR_PNLineText(startBox, PWR_CRect(5, 18, 150, 42), std::to_string(firstBaseNumber), 12);
    startField->SetValidation("-?[0-9]*", static_cast<double>(bounds.lowest), static_cast<double>(bounds.highest),
                              false);
    auto* patternBox = new PWR_PShadowRect(this, PWR_CRect(10, 60, 165, 110), "Find Sequence:");
    patternField = new PWR_PNLineText(patternBox, PWR_CRect(5, 18, 150, 42), previousPattern, kFieldMaxChars);
    patternField->SetValidation(PatternValidation(!doc.IsSingleSequence()), 0, 0, false);
    patternField->SetUpperCase(true);
    for (PWR_PNLineText* field : {startField, patternField}) {
        field->LeaveClipboardKeysToWindow();
        GetNavigator()->InsertTabStop(field);
    }
    new PWR_CButton(this, PWR_CPoint(10, 120), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(100, 120), 901, CommandIds::kCancelCommand);
    patternField->SetKeyFocus();
    DoModal();
}

std::string PFindSequenceDialog::PatternValidation(bool consensus)
{
    return "[" + std::string(kPatternLetters) + (consensus ? "-" : "") + "]+";
}

std::string PFindSequenceDialog::PastableLetters(const std::string& clip)
{
    return DialogBasesOf(clip);
}

void PFindSequenceDialog::DoCommand(long command, void*)
{
    if (command == CommandIds::kOkCommand)
        Accept();
    else if (command == CommandIds::kCancelCommand)
        Close();
}

void PFindSequenceDialog::Accept()
{
    if (!startField->CheckValid())
        return;
    const std::string text = patternField->GetText();
    if (text.empty()) {
        xvt_dm_post_note("Please enter at least a single base to perform search.");
        return;
    }
    const long typed = std::strtol(startField->GetText().c_str(), nullptr, 10);
    const std::optional<int32_t> index = PSequenceFind::StartIndex(firstBaseNumber, typed, length);
    if (!index) {
        xvt_dm_post_warning("Sequence number 0 is not valid. Base numbering goes from -1 to 1.");
        return;
    }
    pattern = text;
    startIndex = *index;
    Close();
}

void PFindSequenceDialog::DoKey(const PWR_CKey& key)
{
    switch (key.GetChar()) {
    case kCtrlC:
    case kCtrlX:
        CopyOrCut(key.GetChar() == kCtrlX);
        return;
    case kCtrlV:
        Paste();
        return;
    default:
        DialogDoKey(*this, key);
        break;
    }
}

// The clipboard receives what is selected, so that a cut takes away what it copied.
void PFindSequenceDialog::CopyOrCut(bool cut)
{
    const std::string text = patternField->GetText();
    int start = 0;
    int end = 0;
    if (!PWR_GetLineTextSelection(*patternField, &start, &end) || start == end)
        return;
    const auto from = static_cast<std::size_t>(start);
    const auto count = static_cast<std::size_t>(end - start);
    if (!xvt_cb_put_text(text.substr(from, count) + "\r\n") || !cut)
        return;
    patternField->SetText(std::string(text).erase(from, count));
    patternField->SetInsertPosition(start);
}

void PFindSequenceDialog::Paste()
{
    const std::optional<std::string> clip = xvt_cb_get_text();
    if (!clip)
        return;
    const std::string letters = PastableLetters(*clip);
    int start = patternField->GetInsertPosition();
    int end = start;
    PWR_GetLineTextSelection(*patternField, &start, &end);
    std::string text = patternField->GetText();
    text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), letters);
    patternField->SetText(text);
    patternField->SetInsertPosition(start);
}
