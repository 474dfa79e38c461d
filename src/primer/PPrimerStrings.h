#pragma once

#include "primer/PPrimerLengthError.h"

#include <array>
#include <string_view>

// The working strings of one primer's structure search. Letter x pairs
// with letter y of a second copy when paired[x] == complement[y]; the
// fillers '*' and '&' stand for letters outside "ACGT" and pair with
// nothing. Held in buffers of the longest primer, so that making them for
// each primer of a search takes no memory.
class PPrimerStrings {
public:
    static constexpr char pairedFiller = '*';
    static constexpr char complementFiller = '&';

    // At most PPrimerLengthError::maximumLength letters; more are cut there.
    explicit PPrimerStrings(std::string_view sequence);

    std::string_view Sequence() const { return View(sequence); }
    std::string_view Paired() const { return View(paired); }                      // S*
    std::string_view Complement() const { return View(complement); }              // C*
    std::string_view ReverseComplement() const { return View(reverseComplement); }  // RC
    std::string_view Reversed() const { return View(reversed); }                  // R

    bool Pairs(std::size_t x, std::size_t y) const { return paired[x] == complement[y]; }
    int Length() const { return int(length); }

private:
    using Letters = std::array<char, PPrimerLengthError::maximumLength>;

    std::string_view View(const Letters& letters) const { return {letters.data(), length}; }

    std::size_t length;
    Letters sequence;
    Letters paired;
    Letters complement;
    Letters reverseComplement;
    Letters reversed;
};
