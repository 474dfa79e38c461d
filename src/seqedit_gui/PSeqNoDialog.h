#pragma once
// The "5' Seq No" dialog: gives the first base of the current sequence another number (from
// -1000 to 1000, never 0). Windows built on the sequence close first.
#include "platform/classlib/PWR_PCWindow.h"

class PSequenceDoc;
class PTarvelynWindow;
class PWR_PNLineText;

class PSeqNoDialog : public PWR_PCWindow {
public:
    static constexpr int kLowest = -1000;
    static constexpr int kHighest = 1000;

    // Runs the dialog modally and returns when it has closed; made with new, the class library
    // deletes it.
    PSeqNoDialog(PSequenceDoc& doc, PTarvelynWindow& window, long firstBaseNumber);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

private:
    void Accept();
    void CopyOrCut(bool cut);
    void PasteDigits();

    PSequenceDoc& doc;
    PTarvelynWindow& window;
    PWR_PNLineText* numberField = nullptr;
};
