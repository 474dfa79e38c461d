#pragma once

#include "platform/classlib/PWR_CSubview.h"

#include <string>

class PSiteAnalysisDoc;

// The stretch of the sequence over the site labels: a position ruler with the user's numbers
// and the letters, each letter as wide as a column of the label panel, so that every label's
// arrow points at the cut it names.
class PSitesSequenceStrip : public PWR_CSubview {
public:
    // letterWidth: the label panel's column; the first letter stands at firstLetterX.
    PSitesSequenceStrip(PWR_CSubview* enclosure, const PWR_CRect& region, PSiteAnalysisDoc& doc, int letterWidth,
                        int firstLetterX);

    // Shows the letters from the 0-based first on, as many as fit.
    void ShowFrom(long first);
    long GetFirst() const { return first; }
    long GetVisibleLetters() const;
    const std::string& GetLetters() const { return letters; }
    void Draw(const PWR_CRect& clip) override;

private:
    PSiteAnalysisDoc& doc;
    int letterWidth;
    int firstLetterX;
    long first = 0;
    std::string letters;
};
