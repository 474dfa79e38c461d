#pragma once
// What the fields of the order form take from the keyboard and the clipboard.

#include <cstddef>
#include <string>

class POrderFormInput {
public:
    enum class Kind {
        Title,
        Address,
        PhoneOrFax,
        Email,
        PoNumber,
        Instructions,
        Sequence,
        Scale,
        // The table's name, purification and modification cells.
        TableText
    };

    // The letters an oligonucleotide's sequence may hold.
    static constexpr const char* kSequenceLetters = "ACGTBDHIKMNRSVYW";

    // Only free texts hold blanks.
    static bool TakesSpace(Kind kind);
    // The clipboard text without the one line end that Copy and Cut put after it; a text
    // without a line end stays whole.
    static std::string WithoutLineEnd(const std::string& clipboard);
    // The characters of a pasted text that the field keeps; a sequence keeps its letters
    // upper-cased.
    static std::string Kept(Kind kind, const std::string& pasted);
    // Whether a field of `count` characters, `selected` of which the paste replaces, still
    // keeps within its limit after `added` more.
    static bool Fits(std::size_t count, std::size_t selected, std::size_t added, std::size_t limit);
};
