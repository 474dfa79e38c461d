#pragma once

#include <string>

// The texts one search reads, copied from the design document when the search starts, so
// that nothing the user does while the search lets events run can change them under it.
class PSearchTexts {
public:
    // Sense text and its base-by-base complement, aligned position for position.
    std::string sense;
    std::string complement;
    // Consensus case: the minority consensus, which joins the gap and degeneracy tests.
    bool consensus = false;
    std::string minority;
    // The texts searched for false priming (sense orientation and its complement).
    std::string falsePrimingSense;
    std::string falsePrimingAntisense;

    // The text whose letters the degeneracy criterion judges.
    const std::string& DegeneracyText() const { return consensus ? minority : sense; }
};
