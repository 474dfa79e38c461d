#include "platform/collect/TextLength.h"

namespace {

bool Continues(std::string_view text, std::size_t at, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    if (at >= text.size())
        return false;
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

} // namespace

std::size_t TextLength::CharacterBytes(std::string_view text, std::size_t at)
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

std::string_view TextLength::Between(std::string_view text, std::size_t from, std::size_t to)
{
    const std::size_t start = Within(text, from).size();
    return text.substr(start, Within(text, to).size() - start);
}

std::string TextLength::Replaced(std::string_view text, std::size_t from, std::size_t to, std::string_view by)
{
    const std::size_t start = Within(text, from).size();
    const std::size_t end = Within(text, to).size();
    return std::string(text.substr(0, start)).append(by).append(text.substr(end));
}
