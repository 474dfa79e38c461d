#include "primer/PWordIndex.h"

// A counting sort in two passes over the text, with no table besides the index: counted two places
// on and summed, the counts leave bucketStarts[code + 1] at the first place of the word's starts,
// and placing each start moves it on to the next, so that it ends at the first place of the next
// word.
PWordIndex::PWordIndex(std::string_view text, int length) : wordLength(length)
{
    const auto wordCount = std::size_t(1) << (2 * wordLength);
    bucketStarts.assign(wordCount + 2, 0);
    ForEachWord(text, [&](int, int code) { ++bucketStarts[std::size_t(code) + 2]; });
    for (std::size_t code = 2; code < bucketStarts.size(); ++code)
        bucketStarts[code] += bucketStarts[code - 1];
    wordStarts.resize(std::size_t(bucketStarts.back()));
    ForEachWord(text, [&](int start, int code) { wordStarts[std::size_t(bucketStarts[std::size_t(code) + 1]++)] = start; });
    bucketStarts.pop_back();
}

int PWordIndex::Code(std::string_view letters) const
{
    int code = 0;
    for (char letter : letters.substr(0, std::size_t(wordLength))) {
        const int letterCode = BaseCode(letter);
        if (letterCode < 0)
            return -1;
        code = code * 4 + letterCode;
    }
    return code;
}
