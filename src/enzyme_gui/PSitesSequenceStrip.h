#pragma once

#include "platform/classlib/PWR_CSubview.h"

#include <string>

// The stretch of the sequence over the site labels: a position ruler with the user's numbers
// and the letters, each letter as wide as a column of the label panel, so that every label's
// arrow points at the cut it names.
class PSitesSequenceStrip : public PWR_CSubview {
public:
    // The sequence of the search shown, numbered from firstBaseNumber; letterWidth: the label
    // panel's column; the first letter stands at firstLetterX.
    PSitesSequenceStrip(PWR_CSubview* enclosure, const PWR_CRect& region, std::string sequence, long firstBaseNumber,
                        int letterWidth, int firstLetterX);

    // Shows the letters from the 0-based first on, as many as fit.
    void ShowFrom(long first);
    long GetFirst() const { return first; }
    long GetVisibleLetters() const;
    const std::string& GetLetters() const { return letters; }
    void Draw(const PWR_CRect& clip) override;

private:
    std::string sequence;
    long firstBaseNumber;
    int letterWidth;
    int firstLetterX;
    long first = 0;
    std::string letters;
};
