#include "widgets/PDialogHelpers.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"

namespace {
constexpr int kEnterChar = 13;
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

void DialogCopyOrCut(PWR_NLineText& field, bool cut, const std::function<void(const std::string&)>& show)
{
    const std::string text = field.GetText();
    int start = 0;
    int end = 0;
    if (!PWR_GetLineTextSelection(field, &start, &end) || start == end)
        return;
    const auto from = static_cast<std::size_t>(start);
    const auto count = static_cast<std::size_t>(end - start);
    if (!xvt_cb_put_text(text.substr(from, count) + "\r\n") || !cut)
        return;
    show(std::string(text).erase(from, count));
    field.SetInsertPosition(start);
}

void DialogPasteIntoSelection(PWR_NLineText& field, const std::string& pasted,
                              const std::function<void(const std::string&)>& show)
{
    int start = field.GetInsertPosition();
    int end = start;
    PWR_GetLineTextSelection(field, &start, &end);
    std::string text = field.GetText();
    text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), pasted);
    show(text);
    field.SetInsertPosition(start + static_cast<int>(pasted.size()));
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
