#pragma once

#include "platform/classlib/PWR_PCWindow.h"
#include "store/POffTargetSettings.h"

class PWR_CText;

#include <array>
#include <string>

class PCRadioGroup;
class PWR_NListBox;
class PWR_PNLineText;

// "Background Genome": the files a pair search checks its pairs against, when a pair makes a
// product there and what becomes of such a pair. OK puts the edit into the settings it was
// given; Cancel and Esc leave them as they were. Modal: the constructor returns once the window
// has closed.
class PBackgroundDialog : public PWR_PCWindow {
public:
    enum Number { kLongestProduct, kMismatches, kExactBases, kNumbers };
    // The Background... buttons that open the dialog, and its Add... and Remove.
    static constexpr long kOpenCommand = 10125;
    static constexpr long kAddFilesCommand = 10126;
    static constexpr long kRemoveFilesCommand = 10127;

    explicit PBackgroundDialog(POffTargetSettings& settings);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    // "Background: none", or the first file's name, how many more and the action, on a line
    // that ends short of its enclosure's right edge: a name too long for it loses letters from
    // its middle.
    static void ShowSummary(PWR_CText& line, const POffTargetSettings& settings);

    PWR_NListBox* GetFileList() const { return fileList; }
    PWR_PNLineText* GetField(Number number) const { return fields[number]; }
    PCRadioGroup* GetActionGroup() const { return actionGroup; }
    long GetActionButton(int action) const { return actionIds[static_cast<std::size_t>(action)]; }

private:
    void BuildFiles();
    void BuildNumbers();
    void BuildActions();
    void BuildButtons();
    void Fill();
    void AddFiles();
    void RemoveFiles();
    bool CheckAndStore();

    POffTargetSettings& settings;
    PWR_NListBox* fileList = nullptr;
    std::array<PWR_PNLineText*, kNumbers> fields{};
    PCRadioGroup* actionGroup = nullptr;
    std::array<long, 3> actionIds{};
};
