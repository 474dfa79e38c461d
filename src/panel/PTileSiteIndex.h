#pragma once

#include "background/POffTargetLimits.h"

#include <cstdint>
#include <string>
#include <vector>

// Where primers anneal on one sequence by the in-silico PCR's rules: at most the allowed
// mismatches, none among the bases at the 3' end that must match, a letter other than A, C, G or
// T a mismatch. The sequence's words of kWord bases are filed once, so that a primer is looked up
// rather than scanned for: cut in pieces, the fewest that leave one piece with at most one
// mismatch, it holds a piece whose first word differs from the sequence's there in at most one
// base, and each such word is looked up. Primers too short for that many pieces of a word cannot
// be looked up.
class PTileSiteIndex {
public:
    static constexpr int kWord = 9;

    PTileSiteIndex(const std::string& letters, POffTargetLimits limits);

    // The starts, ascending, of the primer's (5' to 3') sites on the plus strand and on the minus
    // strand; none for a primer holding a letter other than A, C, G or T.
    struct Sites {
        std::vector<int64_t> plus;
        std::vector<int64_t> minus;
    };
    bool CanLookUp(const std::string& primer) const;
    Sites LookUp(const std::string& primer) const;

private:
    // The primer's bases as they read on the plus strand at its site on that strand, and the
    // starts of the sites where they anneal.
    std::vector<int64_t> StartsOf(const std::string& pattern, bool minusStrand) const;
    bool AnnealsAt(const std::string& pattern, bool minusStrand, int64_t start) const;
    int Pieces() const { return (itsLimits.maxMismatches + 2) / 2; }

    std::string itsLetters;
    POffTargetLimits itsLimits;
    // The sequence's places by their word, a letter other than A, C, G or T filed as A: those of
    // word w are itsPlaces[itsFirst[w]] to itsPlaces[itsFirst[w + 1]].
    std::vector<std::uint32_t> itsFirst;
    std::vector<std::uint32_t> itsPlaces;
};
