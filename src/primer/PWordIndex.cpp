#include "primer/PWordIndex.h"

PWordIndex::PWordIndex(std::string_view text, int length) : wordLength(length)
{
    const int wordCount = 1 << (2 * wordLength);
    bucketStarts.assign(std::size_t(wordCount) + 1, 0);
    const int starts = int(text.size()) - wordLength + 1;
    std::vector<int> codes(starts > 0 ? std::size_t(starts) : 0, -1);
    ForEachWord(text, [&](int j, int code) {
        codes[std::size_t(j)] = code;
        ++bucketStarts[std::size_t(code) + 1];
    });
    for (int code = 0; code < wordCount; ++code)
        bucketStarts[code + 1] += bucketStarts[code];
    wordStarts.resize(std::size_t(bucketStarts[wordCount]));
    std::vector<int> next(bucketStarts.begin(), bucketStarts.end() - 1);
    for (int j = 0; j < starts; ++j)
        if (codes[j] >= 0)
            wordStarts[next[codes[j]]++] = j;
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
