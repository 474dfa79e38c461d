#include "database/POrderFormInput.h"

#include <cctype>
#include <cstring>

namespace {

bool IsOneOf(char character, const char* allowed)
{
    return character != '\0' && std::strchr(allowed, character) != nullptr;
}

bool IsKept(POrderFormInput::Kind kind, char character)
{
    using Kind = POrderFormInput::Kind;
    switch (kind) {
    case Kind::PhoneOrFax: return IsOneOf(character, "1234567890-()");
    case Kind::PoNumber: return IsOneOf(character, "1234567890");
    case Kind::Sequence: return IsOneOf(character, POrderFormInput::kSequenceLetters);
    case Kind::Scale: return IsOneOf(character, "1234567890.");
    default: break;
    }
    const auto code = static_cast<unsigned char>(character);
    return (code >= 32 && code <= 126) || code == '\n';
}

} // namespace

bool POrderFormInput::TakesSpace(Kind kind)
{
    return kind == Kind::Title || kind == Kind::Address || kind == Kind::Instructions || kind == Kind::TableText;
}

std::string POrderFormInput::WithoutLineEnd(const std::string& clipboard)
{
    std::string text = clipboard;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

std::string POrderFormInput::Kept(Kind kind, const std::string& pasted)
{
    std::string kept;
    for (char character : pasted) {
        if (kind == Kind::Sequence)
            character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
        if (IsKept(kind, character))
            kept += character;
    }
    return kept;
}

bool POrderFormInput::Fits(std::size_t count, std::size_t selected, std::size_t added, std::size_t limit)
{
    return count - selected + added <= limit;
}
