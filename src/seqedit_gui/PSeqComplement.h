#pragma once
// The complementary letters of a strand, letter by letter (not reversed): A-T, C-G and the
// IUPAC ambiguity letters; anything else becomes N.
#include <string>
#include <string_view>

class PSeqComplement {
public:
    static char Of(char letter);
    static std::string Of(std::string_view text);
};
