#pragma once

#include "primer/BaseCode.h"

#include <span>
#include <string_view>
#include <vector>

// The starts of the words of one length in a text, by the code of the word's letters, so that
// the false priming scan compares a primer only at the template starts that share a word.
// Words holding a letter other than A, C, G, T are not indexed.
class PWordIndex {
public:
    PWordIndex(std::string_view text, int wordLength);

    int WordLength() const { return wordLength; }
    // The code of the first WordLength() letters of letters, or -1.
    int Code(std::string_view letters) const;
    // Calls visit(place, code) for each word of letters that holds only A, C, G and T, by place.
    template <typename Visit>
    void ForEachWord(std::string_view letters, Visit visit) const;
    // Starts of the word with that code, ascending; the scan asks for every word of a primer.
    std::span<const int> Starts(int code) const
    {
        const int first = bucketStarts[std::size_t(code)];
        return {wordStarts.data() + first, std::size_t(bucketStarts[std::size_t(code) + 1] - first)};
    }

private:
    int wordLength;
    std::vector<int> bucketStarts;
    std::vector<int> wordStarts;
};

// The code rolls from place to place; bases counts the letters up to the current one that are
// bases.
template <typename Visit>
void PWordIndex::ForEachWord(std::string_view letters, Visit visit) const
{
    const unsigned keep = (1u << (2 * wordLength)) - 1;
    unsigned code = 0;
    int bases = 0;
    for (int k = 0; k < int(letters.size()); ++k) {
        const int letterCode = BaseCode(letters[std::size_t(k)]);
        bases = letterCode < 0 ? 0 : bases + 1;
        code = ((code << 2) | unsigned(letterCode & 3)) & keep;
        if (bases >= wordLength)
            visit(k + 1 - wordLength, int(code));
    }
}
