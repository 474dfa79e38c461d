#pragma once
// The small modal dialog of Find and Go To Position: a prompt, one entry that takes only text
// matching the entry pattern, OK and Cancel. For "Position:" the entry must be a base number of
// the shown text in the user's numbering, or a number from 1 to the largest value given.
#include "platform/classlib/PWR_PCWindow.h"

#include <cstddef>
#include <string>

class PSequenceDoc;
class PWR_PNLineText;

class PFindDialog : public PWR_PCWindow {
public:
    // Runs the dialog; on return result holds the entry, or is empty after Cancel. A largest
    // value above 0 takes positions from 1 to it instead of the shown text's base numbers.
    PFindDialog(PSequenceDoc& doc, const std::string& prompt, const std::string& title, const std::string& pattern,
                const std::string& shownText, std::string& result, bool findOption, std::size_t largest = 0);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;
    PWR_PNLineText* GetEntry() const { return entry; }

private:
    void Accept();

    std::string& result;
    std::string title;
    bool positionEntry;
    PWR_PNLineText* entry = nullptr;
};
