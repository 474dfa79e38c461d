#include "platform/collect/TextLength.h"

namespace {

bool Continues(std::string_view text, std::size_t at, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    if (at >= text.size())
        return false;
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

// The bytes of the well-formed character that starts at `at`, or 1 when none starts there.
std::size_t CharacterBytes(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return Continues(text, at + 1) ? 2 : 1;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms (E0) and no surrogates (ED).
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return Continues(text, at + 1, low, high) && Continues(text, at + 2) ? 3 : 1;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // Nothing past U+10FFFF (F4) and no overlong forms (F0).
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return Continues(text, at + 1, low, high) && Continues(text, at + 2) && Continues(text, at + 3) ? 4 : 1;
    }
    return 1;
}

} // namespace

std::size_t TextLength::Of(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at))
        ++characters;
    return characters;
}

std::string_view TextLength::Within(std::string_view text, std::size_t limit)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < limit; ++characters)
        at += CharacterBytes(text, at);
    return text.substr(0, at);
}
