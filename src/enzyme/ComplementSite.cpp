#include "enzyme/ComplementSite.h"

#include "enzyme/PEnzyme.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* complements = "TGCAVHDIMKNYSBRW";

bool IsLetter(char c)
{
    return c != '\0' && std::strchr(PEnzyme::iupacLetters, c) != nullptr;
}

// Length of the longest prefix of the form letters, at most one '^', letters.
std::size_t WellFormedPrefix(const RWCString& site)
{
    std::size_t i = 0;
    while (i < site.length() && IsLetter(site(i)))
        ++i;
    if (i < site.length() && site(i) == '^')
        ++i;
    while (i < site.length() && IsLetter(site(i)))
        ++i;
    return i;
}

char Complement(char letter)
{
    return complements[std::strchr(PEnzyme::iupacLetters, letter) - PEnzyme::iupacLetters];
}

} // namespace

RWCString ComplementSite(RWCString& site)
{
    const std::size_t prefix = WellFormedPrefix(site);
    if (prefix < site.length())
        site.remove(prefix, 1);

    RWCString before;
    RWCString after;
    bool cutSeen = false;
    for (std::size_t i = 0; i < site.length(); ++i) {
        if (site(i) == '^')
            cutSeen = true;
        else if (IsLetter(site(i)))
            (cutSeen ? after : before) += Complement(site(i));
    }
    const double letters = static_cast<double>(before.length() + after.length());
    const double cut = static_cast<double>(before.length());
    if (cut == letters / 2)
        return before + "^" + after;

    const std::size_t n = before.length() + after.length();
    const std::size_t c = before.length();
    const std::size_t k = cut < letters / 2 ? n - c + 1 : n - c;
    RWCString result = before + " " + after;
    site.insert(std::min(k, site.length()), " ");
    result.insert(std::min(k, result.length()), "^");
    return result;
}
