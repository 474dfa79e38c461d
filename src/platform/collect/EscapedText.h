#pragma once
// Bytes of a damaged file quoted in a message: printable letters and whole UTF-8 characters as
// they are, a backslash doubled and every other byte as \xNN, so that no byte of the file can
// end the message early or change what the rest of it says.

#include <string>
#include <string_view>

class EscapedText {
public:
    static std::string Of(std::string_view bytes);
};
