/*
 * Supplies the letters, length limit and unit of each kind of sequence, and builds complementary
 * strands. Complementing works letter by letter through two tables matched by position, and
 * ReverseComplement only turns that result round.
 */
#include "store/PSequenceAlphabet.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kDnaLetters = "ACGTBDHIKMNRSVYW";
constexpr std::string_view kRnaLetters = "ACGUBDHIKMNRSVYW";
// Each partner stands at the index of its letter above: B at index 4 pairs with V. A change to one
// table needs the same change in the other.
constexpr std::string_view kDnaPartners = "TGCAVHDIMKNYSBRW";
constexpr std::string_view kRnaPartners = "UGCAVHDIMKNYSBRW";

} // namespace

const PSequenceAlphabet& PSequenceAlphabet::ForKind(int kind)
{
    static const PSequenceAlphabet dna(kDnaLetters, 50000, "bases");
    static const PSequenceAlphabet rna(kRnaLetters, 50000, "bases");
    static const PSequenceAlphabet protein("ACDEFGHIKLMNPQRSTVWY-", 16666, "amino acids");
    if (kind == kRNA)
        return rna;
    if (kind == kProtein)
        return protein;
    // Any other kind is treated as DNA.
    return dna;
}

char PSequenceAlphabet::ComplementOf(char letter, bool rna)
{
    if (letter == '-')
        return '-';
    const std::string_view from = rna ? kRnaLetters : kDnaLetters;
    const std::string_view to = rna ? kRnaPartners : kDnaPartners;
    // A letter keeps its case: overtyping "acg" over "ACG" reads the same on either strand.
    const unsigned char byte = static_cast<unsigned char>(letter);
    const std::size_t at = from.find(static_cast<char>(std::toupper(byte)));
    // A letter outside the table becomes N, or n for lower case, so the result is as long as the
    // source.
    const char partner = at == std::string_view::npos ? 'N' : to[at];
    return std::islower(byte) ? static_cast<char>(std::tolower(static_cast<unsigned char>(partner))) : partner;
}

std::string PSequenceAlphabet::Complement(std::string_view source, bool rna)
{
    std::string result;
    result.reserve(source.size());
    for (char letter : source)
        result.push_back(ComplementOf(letter, rna));
    return result;
}

std::string PSequenceAlphabet::ReverseComplement(std::string_view source, bool rna)
{
    std::string result = Complement(source, rna);
    std::reverse(result.begin(), result.end());
    return result;
}
