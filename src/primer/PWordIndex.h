#pragma once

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
    // Starts of the word with that code, ascending.
    std::span<const int> Starts(int code) const;

private:
    int wordLength;
    std::vector<int> bucketStarts;
    std::vector<int> wordStarts;
};
