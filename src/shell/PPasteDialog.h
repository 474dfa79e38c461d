#pragma once

#include "platform/classlib/PWR_PCWindow.h"

#include <cstddef>
#include <string>

class PCRadioGroup;
class PPasteTarget;

// "Paste": how a pasted oligonucleotide goes in (as is, reversed, complemented or reverse
// complemented); the turned text goes to the pasting window.
class PPasteDialog : public PWR_PCWindow {
public:
    enum class Choice { AsIs, Reversed, Complemented, ReverseComplemented };

    // headerLeftOut: characters of header lines the opener left out of the text, told to the user.
    PPasteDialog(PWR_CDocument* document, PPasteTarget* target, const std::string& text, std::size_t headerLeftOut = 0);
    // "Left out 27 characters of header lines."
    static std::string LeftOutText(std::size_t headerLeftOut);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;
    PCRadioGroup* GetChoices() const { return choices; }

    // Complements pair A with U while the analysis condition is RNA.
    static std::string Turn(const std::string& text, Choice choice, bool rna);

private:
    Choice SelectedChoice() const;

    std::string text;
    PPasteTarget* target;
    PCRadioGroup* choices = nullptr;
    long asIsId = 0;
    long reversedId = 0;
    long complementedId = 0;
    long reverseComplementedId = 0;
};
