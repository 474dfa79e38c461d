#include "platform/collect/EscapedText.h"

#include "platform/collect/TextLength.h"

#include <cstdio>

std::string EscapedText::Of(std::string_view bytes)
{
    std::string escaped;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = TextLength::CharacterBytes(bytes, at);
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (length > 1) {
            escaped.append(bytes.substr(at, length));
        } else if (byte == '\\') {
            escaped += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            escaped += static_cast<char>(byte);
        } else {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            escaped += code;
        }
        at += length;
    }
    return escaped;
}
