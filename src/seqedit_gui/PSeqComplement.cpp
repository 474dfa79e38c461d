#include "seqedit_gui/PSeqComplement.h"

namespace {
constexpr std::string_view letters = "ACGTBDHIKMNRSVYW";
constexpr std::string_view complements = "TGCAVHDIMKNYSBRW";
} // namespace

char PSeqComplement::Of(char letter)
{
    const std::size_t index = letters.find(letter);
    return index == std::string_view::npos ? 'N' : complements[index];
}

std::string PSeqComplement::Of(std::string_view text)
{
    std::string result(text);
    for (char& letter : result)
        letter = Of(letter);
    return result;
}
