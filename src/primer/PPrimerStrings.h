#pragma once

#include <string>
#include <string_view>

// The working strings of one primer's structure search. Letter x pairs
// with letter y of a second copy when paired[x] == complement[y]; the
// fillers '*' and '&' stand for letters outside "ACGT" and pair with
// nothing.
class PPrimerStrings {
public:
    static constexpr char pairedFiller = '*';
    static constexpr char complementFiller = '&';

    explicit PPrimerStrings(std::string_view sequence);

    std::string_view Sequence() const { return sequence; }
    std::string_view Paired() const { return paired; }                      // S*
    std::string_view Complement() const { return complement; }              // C*
    std::string_view ReverseComplement() const { return reverseComplement; }  // RC
    std::string_view Reversed() const { return reversed; }                  // R

    bool Pairs(std::size_t x, std::size_t y) const { return paired[x] == complement[y]; }
    int Length() const { return int(sequence.size()); }

private:
    std::string sequence;
    std::string paired;
    std::string complement;
    std::string reverseComplement;
    std::string reversed;
};
