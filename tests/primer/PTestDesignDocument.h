#pragma once

#include "primer/PAnalysisDocument.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PPrimerTemplate.h"

#include <string>

// The complement letter for letter, as the design document builds it.
inline std::string ComplementStrand(const std::string& text)
{
    static const std::string from = "ACGTBDHIKMNRSVYW";
    static const std::string to = "TGCAVHDIMKNYSBRW";
    std::string result = text;
    for (char& letter : result) {
        const std::size_t place = from.find(letter);
        if (place != std::string::npos)
            letter = to[place];
    }
    return result;
}

// A design document on a given template that the tests set as the open
// one; it puts the analysis settings back as they were when it goes.
class PTestDesignDocument : public PAnalysisDocument {
public:
    explicit PTestDesignDocument(const std::string& text, int firstBase = 1)
        : primerTemplate(text, ComplementStrand(text)), firstBaseNumber(firstBase),
          savedSettings(PAnalysisSettings::Current())
    {
        PAnalysisSettings::Current() = PAnalysisSettings();
        PAnalysisSettings::Current().SetDesignDocument(this);
    }
    ~PTestDesignDocument() override { PAnalysisSettings::Current() = savedSettings; }

    const PPrimerTemplate& GetPrimerTemplate() const override { return primerTemplate; }
    RatingWeights GetRatingWeights() const override { return weights; }
    int GetSortCriterion() const override { return sortCriterion; }
    int GetCurrentFirstBaseNumber() const override { return firstBaseNumber; }

    RatingWeights weights;
    int sortCriterion = 1;

private:
    PPrimerTemplate primerTemplate;
    int firstBaseNumber;
    PAnalysisSettings savedSettings;
};
