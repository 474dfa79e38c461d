#pragma once
// The "Find" dialog of the primer design window: a base pattern and the base number from which
// the search starts. It runs modally inside its constructor and hands back the pattern and the
// 0-based start index; the window searches.
#include "platform/classlib/PWR_PCWindow.h"

#include <cstdint>
#include <string>

class PPrimerDesignDoc;
class PWR_PNLineText;

class PFindSequenceDialog : public PWR_PCWindow {
public:
    // pattern is emptied at once and stays empty unless OK accepts the entries; an empty
    // pattern tells the caller that nothing is to be searched. Made with new, the class library
    // deletes it.
    PFindSequenceDialog(const PPrimerDesignDoc& doc, const std::string& previousPattern, std::string& pattern,
                        int32_t& startIndex);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    // The letters a pattern may hold; a consensus may also hold gaps.
    static std::string PatternValidation(bool consensus);
    // What Ctrl+V puts into the pattern field: the clipboard's letters in capitals, only those
    // a pattern may hold.
    static std::string PastableLetters(const std::string& clip);

private:
    void Accept();
    void CopyOrCut(bool cut);
    void Paste();

    std::string& pattern;
    int32_t& startIndex;
    long firstBaseNumber;
    long length;
    PWR_PNLineText* startField = nullptr;
    PWR_PNLineText* patternField = nullptr;
};
