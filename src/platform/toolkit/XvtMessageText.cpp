#include "platform/toolkit/XvtMessageText.h"

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

bool StartsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += StartsCharacter(c) ? 1 : 0;
    return count;
}

// Where the character after the first count characters begins.
std::size_t AfterFirst(const std::string& text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        if (StartsCharacter(text[at]) && seen++ == count)
            break;
    }
    return at;
}

// Where the last count characters begin.
std::size_t StartOfLast(const std::string& text, std::size_t count)
{
    std::size_t at = text.size();
    for (std::size_t seen = 0; at > 0 && seen < count;) {
        --at;
        seen += StartsCharacter(text[at]) ? 1 : 0;
    }
    return at;
}

} // namespace

std::string XvtMessageText::Elided(const std::string& text, std::size_t longest, std::size_t ends,
                                   const char* ellipsis)
{
    if (text.size() <= longest || CharacterCount(text) <= longest)
        return text;
    return text.substr(0, AfterFirst(text, ends)) + ellipsis + text.substr(StartOfLast(text, ends));
}

std::string XvtMessageText::Shown(const std::string& text)
{
    std::string shown;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        const bool space = IsSpace(text[at]);
        while (end < text.size() && IsSpace(text[end]) == space)
            ++end;
        const std::string piece = text.substr(at, end - at);
        shown += space ? piece : Elided(piece, kLongestWord, kWordEnds, "\u2026");
        at = end;
    }
    return Elided(shown, kLongestText, kTextEnds, " \u2026 ");
}
