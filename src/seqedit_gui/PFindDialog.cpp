#include "seqedit_gui/PFindDialog.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPictureIds.h"

#include <cstdlib>

namespace {

std::string KeepPatternLetters(const std::string& text, const std::string& pattern)
{
    std::string kept;
    for (char letter : text) {
        if (pattern.find(letter) != std::string::npos)
            kept += letter;
    }
    return kept;
}

// A pattern of a Find takes this many letters; a position this many characters.
constexpr int kFindLetters = 25;
constexpr int kPositionCharacters = 7;

} // namespace

PFindDialog::PFindDialog(PSequenceDoc& doc, const std::string& prompt, const std::string& title,
                         const std::string& pattern, const std::string& shownText, std::string& result, bool,
                         std::size_t largest)
    : PWR_PCWindow(nullptr, MakeScreenRect(170, 105), title, WSF_NO_MENUBAR, W_MODAL), result(result), title(title),
      positionEntry(prompt == "Position:")
{
    result.clear();
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(10, 5, 160, 58), prompt);
    constexpr UNITS top = PWR_PShadowRect::kCaptionRoom + 5;
    entry = new PWR_PNLineText(panel, PWR_CRect(5, top, 145, top + 22), "",
                               title == "Find" ? kFindLetters : kPositionCharacters);
    entry->LeaveClipboardKeysToWindow();
    const std::string& shown = doc.GetViewText(doc.GetViewIndex());
    const long first = doc.GetFirstBaseNumber();
    if (positionEntry && largest > 0) {
        entry->SetValidation("[0-9]*", 1, static_cast<double>(largest), false);
    } else {
        const double low = positionEntry ? static_cast<double>(first) : 0;
        const double high =
            positionEntry ? static_cast<double>(PSeqNumbering::LastNumber(first, static_cast<long>(shown.size()))) : 0;
        entry->SetValidation(pattern, low, high, false);
    }
    entry->SetUpperCase(!positionEntry);
    entry->SetText(positionEntry ? std::to_string(first) : KeepPatternLetters(shownText, pattern));
    new PWR_CButton(this, PWR_CPoint(10, 62), PPictureIds::kOkButton, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(100, 62), PPictureIds::kCancelButton, CommandIds::kCancelCommand);
    entry->SetKeyFocus();
    DoModal();
}

void PFindDialog::DoCommand(long command, void* data)
{
    if (command == CommandIds::kOkCommand)
        Accept();
    else if (command == CommandIds::kCancelCommand)
        Close();
    else
        PWR_PCWindow::DoCommand(command, data);
}

void PFindDialog::DoKey(const PWR_CKey& key)
{
    if (!DialogBaseClipboardKey(*entry, key))
        DialogDoKey(*this, key);
}

// A position outside the range, or none, is refused before a 0 is.
void PFindDialog::Accept()
{
    if (positionEntry && !entry->CheckValid())
        return;
    const std::string text = entry->GetText();
    if (title == "Find" && text.empty()) {
        xvt_dm_post_note("Please enter at least a single base to perform search.");
        return;
    }
    if (title != "Find" && std::atoi(text.c_str()) == 0) {
        xvt_dm_post_warning("Sequence number 0 is not valid. Base numbering goes from -1 to 1.");
        return;
    }
    result = text;
    Close();
}
