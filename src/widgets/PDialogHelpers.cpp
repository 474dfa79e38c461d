#include "widgets/PDialogHelpers.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/collect/TextLength.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"

#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

namespace {
constexpr int kEnterChar = 13;
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;
constexpr std::string_view kBases = "ACGTBDHIKMNRSVYW";
constexpr COLOR kSenseColour = XvtMakeColor(0, 0, 128);
constexpr COLOR kAntisenseColour = XvtMakeColor(128, 0, 0);
} // namespace

void DialogDoKey(PWR_CWindow& dialog, const PWR_CKey& key)
{
    if (key.GetChar() == kEnterChar)
        dialog.DoCommand(CommandIds::kOkCommand, nullptr);
    else
        dialog.PWR_CWindow::DoKey(key);
}

bool DialogDoCancelOrHelp(PWR_CWindow& dialog, long command, long helpTopic)
{
    switch (command) {
    case CommandIds::kCancelCommand:
        dialog.Close();
        return true;
    case CommandIds::kHelpCommand:
        PCGlobalUser::Current().ShowHelpTopic(helpTopic);
        return true;
    default:
        return false;
    }
}

namespace {

// The selection of a field, or an empty one at its caret, in characters.
std::pair<std::size_t, std::size_t> SelectionOrCaret(const PWR_NLineText& field)
{
    int start = field.GetInsertPosition();
    int end = start;
    PWR_GetLineTextSelection(field, &start, &end);
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end)};
}

void PasteBases(PWR_NLineText& field)
{
    const std::optional<std::string> clip = xvt_cb_get_text();
    if (!clip)
        return;
    const std::string bases = DialogBasesOf(*clip);
    const auto [start, end] = SelectionOrCaret(field);
    if (field.Accepts(TextLength::Replaced(field.GetText(), start, end, bases)))
        DialogPasteIntoSelection(field, bases, [&field](const std::string& text) { field.SetText(text); });
}

} // namespace

std::string DialogBasesOf(const std::string& text)
{
    std::string bases;
    for (char letter : text) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        if (kBases.find(upper) != std::string_view::npos)
            bases += upper;
    }
    return bases;
}

void DialogCopyOrCut(PWR_NLineText& field, bool cut, const std::function<void(const std::string&)>& show)
{
    const std::string text = field.GetText();
    int start = 0;
    int end = 0;
    if (!PWR_GetLineTextSelection(field, &start, &end) || start == end)
        return;
    const auto from = static_cast<std::size_t>(start);
    const auto to = static_cast<std::size_t>(end);
    if (!xvt_cb_put_text(std::string(TextLength::Between(text, from, to)) + "\r\n") || !cut)
        return;
    show(TextLength::Replaced(text, from, to, ""));
    field.SetInsertPosition(start);
}

void DialogPasteIntoSelection(PWR_NLineText& field, const std::string& pasted,
                              const std::function<void(const std::string&)>& show)
{
    const auto [start, end] = SelectionOrCaret(field);
    show(TextLength::Replaced(field.GetText(), start, end, pasted));
    field.SetInsertPosition(static_cast<int>(start + TextLength::Of(pasted)));
}

bool DialogBaseClipboardKey(PWR_NLineText& field, const PWR_CKey& key)
{
    switch (key.GetChar()) {
    case kCtrlC:
    case kCtrlX:
        DialogCopyOrCut(field, key.GetChar() == kCtrlX, [&field](const std::string& rest) { field.SetText(rest); });
        return true;
    case kCtrlV:
        PasteBases(field);
        return true;
    default:
        return false;
    }
}

bool DialogPostRefusal(const std::string& refusal, bool asNote)
{
    if (refusal.empty())
        return false;
    if (asNote)
        xvt_dm_post_note("%s", refusal.c_str());
    else
        xvt_dm_post_warning("%s", refusal.c_str());
    return true;
}

void DialogColourStrandEnds(PWR_CText& fivePrime, PWR_CText& threePrime, bool sense)
{
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    environment.SetForegroundColor(sense ? kSenseColour : kAntisenseColour);
    environment.SetOpaqueText(false);
    fivePrime.SetEnvironment(environment);
    threePrime.SetEnvironment(environment);
    fivePrime.Invalidate();
    threePrime.Invalidate();
}

PWR_CWindow* DialogParentWindow()
{
    PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication();
    return application != nullptr ? application->GetTaskWindow() : nullptr;
}

PWR_CRect MakeScreenRect(int width, int height)
{
    return PCGlobalUser::Current().MakeScreenRect(width, height);
}
