#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The letters a sequence of one kind keeps, its length limit and the unit that messages name.
class PSequenceAlphabet {
public:
    static constexpr int kDNA = 1;
    static constexpr int kRNA = 2;
    static constexpr int kProtein = 3;

    static const PSequenceAlphabet& ForKind(int kind);

    // The complementary letter of each letter, in the same order and case; RNA pairs A with U.
    static std::string Complement(std::string_view source, bool rna);
    // The complement read from the other end: the other strand 5' to 3'.
    static std::string ReverseComplement(std::string_view source, bool rna = false);
    static char ComplementOf(char letter, bool rna);

    bool Contains(char upperLetter) const { return letters.find(upperLetter) != std::string_view::npos; }
    std::size_t GetLimit() const { return limit; }
    std::string_view GetUnit() const { return unit; }

private:
    constexpr PSequenceAlphabet(std::string_view l, std::size_t n, std::string_view u)
        : letters(l), limit(n), unit(u) {}

    std::string_view letters;
    std::size_t limit;
    std::string_view unit;
};
