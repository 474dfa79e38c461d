#pragma once

#include "platform/classlib/PWR_PCWindow.h"

#include <cstddef>

class PLineListView;
class PLineTable;
class PSequence;
class PSequenceDocument;

// "Import Sequence": the lines of a file of no known layout; a double click on the first
// letter of the sequence loads from there, the lines above it becoming the header.
class PImportSequenceWindow : public PWR_PCWindow {
public:
    PImportSequenceWindow(PSequenceDocument& document, PLineTable& table, std::size_t lineCount, PSequence* record);

    void DoCommand(long command, void* data = nullptr) override;
    // Loads from the character of the line; a line below the last loads the whole file.
    void LoadFrom(std::size_t line, std::size_t character);
    PLineListView* GetTextView() const { return text; }

private:
    PSequenceDocument& sequenceDocument;
    PLineTable& table;
    std::size_t lineCount;
    PSequence* record;
    PLineListView* text = nullptr;
};
