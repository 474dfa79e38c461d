#include "search_gui/PBackgroundDialog.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPictureIds.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using S = POffTargetSettings;

constexpr int kBackgroundWidth = 430;
constexpr int kBackgroundHeight = 365;
constexpr UNITS kListBottom = 130;
constexpr UNITS kFieldX = 290;
constexpr UNITS kBackgroundFieldHeight = 22;

struct NumberRow {
    const char* label;
    double low;
    double high;
    const char* unit;
};
constexpr NumberRow kNumberRows[] = {{"Longest product:", 1, S::kLongestProduct, "bp"},
                                     {"Mismatches a primer:", 0, S::kMostMismatches, ""},
                                     {"Exact 3' bases:", 0, S::kMostMismatches, ""}};
constexpr UNITS kNumbersTop = kListBottom + 12;
constexpr UNITS kBackgroundRowStep = 28;

constexpr const char* kActionTitles[] = {"Off", "Drop pairs with off-target products",
                                         "Rate them down (10 points a product)"};
constexpr const char* kActionWords[] = {"Off", "Drop", "Rate down"};

const std::vector<std::string> kFileTypes = {"FASTA (*.fa *.fasta *.fna *.fas *.seq)",
                                             "GenBank (*.gb *.gbk *.genbank)"};
// The space a summary line leaves to its enclosure's right edge, and the fewest letters of a
// file's name it shows.
constexpr UNITS kSummaryMargin = 10;
constexpr std::size_t kFewestKeptLetters = 6;

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

bool IsInsideALetter(const std::string& text, std::size_t at)
{
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// The name with only about that many of its bytes, those of its middle given up for "..."; a
// letter of several bytes is kept or given up whole.
std::string MiddleCut(const std::string& name, std::size_t kept)
{
    std::size_t headEnd = kept - kept / 2;
    std::size_t tailStart = name.size() - kept / 2;
    while (headEnd > 0 && IsInsideALetter(name, headEnd))
        --headEnd;
    while (IsInsideALetter(name, tailStart))
        ++tailStart;
    return name.substr(0, headEnd) + "..." + name.substr(tailStart);
}

// "Background: none", or the first file's name as given, the number of the others and the action.
std::string SummaryNaming(const POffTargetSettings& shown, const std::string& name)
{
    if (shown.files.empty())
        return "Background: none";
    std::string text = "Background: " + name;
    if (shown.files.size() > 1)
        text += " and " + std::to_string(shown.files.size() - 1) + " more";
    return text + ", " + kActionWords[std::clamp(shown.action, int32_t{S::kOff}, int32_t{S::kRateDown})];
}

} // namespace

void PBackgroundDialog::ShowSummary(PWR_CText& line, const POffTargetSettings& shown)
{
    const UNITS right = line.GetEnclosure()->GetLocalFrame().right - kSummaryMargin;
    const auto width = static_cast<int>(right - line.GetFrame().left);
    const PWR_CFont& font = line.GetEnvironment().GetFont();
    const std::string name = shown.files.empty() ? std::string() : FileName(shown.files.front());
    std::string text = SummaryNaming(shown, name);
    for (std::size_t kept = name.size(); font.GetTextWidth(text) > width && kept > kFewestKeptLetters; --kept)
        text = SummaryNaming(shown, MiddleCut(name, kept - 1));
    line.SetText(text);
}

PBackgroundDialog::PBackgroundDialog(POffTargetSettings& edited)
    : PWR_PCWindow(nullptr, MakeScreenRect(kBackgroundWidth, kBackgroundHeight), "Background Genome", WSF_NONE, W_MODAL,
                   CommandIds::kMainMenuBar, DialogParentWindow()),
      settings(edited)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    BuildFiles();
    BuildNumbers();
    BuildActions();
    BuildButtons();
    Fill();
    DrawNow();
    DoModal();
}

void PBackgroundDialog::BuildFiles()
{
    new PWR_CText(this, PWR_CPoint(10, 10), "Background files:");
    fileList = new PWR_NListBox(this, PWR_CRect(10, 30, 310, kListBottom), true);
    new PWR_CButton(this, PWR_CRect(320, 30, 420, 56), "Add...", kAddFilesCommand);
    new PWR_CButton(this, PWR_CRect(320, 64, 420, 90), "Remove", kRemoveFilesCommand);
}

void PBackgroundDialog::BuildNumbers()
{
    for (int number = 0; number < kNumbers; ++number) {
        const NumberRow& row = kNumberRows[number];
        const UNITS y = kNumbersTop + number * kBackgroundRowStep;
        new PWR_CText(this, PWR_CPoint(10, y + 4), row.label);
        auto* field = new PWR_PNLineText(this, PWR_CRect(kFieldX, y, kFieldX + 90, y + kBackgroundFieldHeight), "", 10);
        field->SetValidation("[0-9]*", row.low, row.high, false);
        fields[static_cast<std::size_t>(number)] = field;
        if (row.unit[0] != '\0')
            new PWR_CText(this, PWR_CPoint(kFieldX + 95, y + 4), row.unit);
    }
}

void PBackgroundDialog::BuildActions()
{
    const UNITS top = kNumbersTop + static_cast<UNITS>(kNumbers) * kBackgroundRowStep + 6;
    actionGroup = new PCRadioGroup(this, PWR_CPoint(10, top), true, "Off-target products:");
    for (int action = S::kOff; action <= S::kRateDown; ++action)
        actionIds[static_cast<std::size_t>(action)] =
            actionGroup->AddButton(PWR_CPoint(10, 5 + action * 22), kActionTitles[action], NULLcmd);
}

void PBackgroundDialog::BuildButtons()
{
    const UNITS top = actionGroup->GetFrame().bottom + 14;
    UNITS x = 100;
    for (const long image : {PPictureIds::kOkButton, PPictureIds::kCancelButton}) {
        const long command = image == PPictureIds::kOkButton ? CommandIds::kOkCommand : CommandIds::kCancelCommand;
        auto* button = new PWR_CButton(this, PWR_CPoint(x, top), image, command);
        x = button->GetFrame().right + 40;
    }
}

void PBackgroundDialog::Fill()
{
    for (const std::string& file : settings.files)
        fileList->Add(file);
    const int32_t shown[] = {settings.maxProductLength, settings.maxMismatches, settings.threePrimeExact};
    for (int number = 0; number < kNumbers; ++number)
        fields[static_cast<std::size_t>(number)]->SetText(std::to_string(shown[number]));
    actionGroup->SetSelectedButton(GetActionButton(std::clamp(settings.action, int32_t{S::kOff}, int32_t{S::kRateDown})));
}

// A file already listed is not listed twice.
void PBackgroundDialog::AddFiles()
{
    DIRECTORY start;
    if (!settings.files.empty())
        start.path = std::filesystem::path(settings.files.front()).parent_path().string();
    std::vector<std::string> chosen;
    if (xvt_dm_post_files_open(start, kFileTypes, "Add background files", chosen) != FL_OK)
        return;
    for (const std::string& path : chosen) {
        bool listed = false;
        for (int i = 0; i < fileList->GetCount(); ++i)
            listed = listed || fileList->GetItem(i) == path;
        if (!listed)
            fileList->Add(path);
    }
}

void PBackgroundDialog::RemoveFiles()
{
    std::vector<int> selected = fileList->GetSelectedPositions();
    std::sort(selected.rbegin(), selected.rend());
    for (const int position : selected)
        fileList->Remove(position);
}

bool PBackgroundDialog::CheckAndStore()
{
    if (!CheckValidEntry())
        return false;
    POffTargetSettings edited;
    for (int i = 0; i < fileList->GetCount(); ++i)
        edited.files.push_back(fileList->GetItem(i));
    int32_t* const numbers[] = {&edited.maxProductLength, &edited.maxMismatches, &edited.threePrimeExact};
    for (int number = 0; number < kNumbers; ++number)
        *numbers[number] = std::atoi(fields[static_cast<std::size_t>(number)]->GetText().c_str());
    edited.action = S::kOff;
    for (int action = S::kOff; action <= S::kRateDown; ++action)
        if (actionGroup->GetSelectedButton() == GetActionButton(action))
            edited.action = action;
    settings = edited;
    return true;
}

void PBackgroundDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kCancelCommand:
        Close();
        return;
    case CommandIds::kOkCommand:
        if (CheckAndStore())
            Close();
        return;
    case kAddFilesCommand:
        AddFiles();
        return;
    case kRemoveFilesCommand:
        RemoveFiles();
        return;
    case NULLcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PBackgroundDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
