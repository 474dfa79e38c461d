#include "primer/PPrimerTemplate.h"

#include "primer/PPrimerStrings.h"

#include <stdexcept>

namespace {

constexpr int wordCount = 1 << (2 * PPrimerTemplate::wordLength);

int LetterCode(char letter)
{
    switch (letter) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'T': return 3;
    default: return -1;
    }
}

}  // namespace

PPrimerTemplate::PPrimerTemplate(std::string sense, std::string complement)
    : strands(std::make_shared<const Strands>(Strands{std::move(sense), std::move(complement)}))
{
    if (Text().size() != ComplementaryStrand().size())
        throw std::invalid_argument("The complementary strand must be as long as the template.");
    BuildIndex();
}

int PPrimerTemplate::WordCode(std::string_view word)
{
    int code = 0;
    for (char letter : word.substr(0, wordLength)) {
        const int letterCode = LetterCode(letter);
        if (letterCode < 0)
            return -1;
        code = code * 4 + letterCode;
    }
    return code;
}

std::span<const int> PPrimerTemplate::WordStarts(int code) const
{
    const int first = bucketStarts[code];
    return {wordStarts.data() + first, std::size_t(bucketStarts[code + 1] - first)};
}

void PPrimerTemplate::BuildIndex()
{
    const std::string_view text = Text();
    const char fillers[] = {PPrimerStrings::pairedFiller, PPrimerStrings::complementFiller};
    indexed = text.find_first_of(std::string_view(fillers, std::size(fillers))) == std::string_view::npos;
    bucketStarts.assign(wordCount + 1, 0);
    const int starts = Length() - wordLength + 1;
    std::vector<int> codes(starts > 0 ? starts : 0);
    for (int j = 0; j < starts; ++j) {
        codes[j] = WordCode(text.substr(j, wordLength));
        if (codes[j] >= 0)
            ++bucketStarts[codes[j] + 1];
    }
    for (int code = 0; code < wordCount; ++code)
        bucketStarts[code + 1] += bucketStarts[code];
    wordStarts.resize(bucketStarts[wordCount]);
    std::vector<int> next(bucketStarts.begin(), bucketStarts.end() - 1);
    for (int j = 0; j < starts; ++j)
        if (codes[j] >= 0)
            wordStarts[next[codes[j]]++] = j;
}
