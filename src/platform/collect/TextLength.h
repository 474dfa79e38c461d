#pragma once
// The one unit of every text limit, in the fields that take a text and in the readers and
// writers of the files that keep it: characters of UTF-8 text. A byte that starts no
// well-formed character (text from an older single-byte file) counts as one character, so a
// text of n bytes never has more than n characters.

#include <cstddef>
#include <string>
#include <string_view>

class TextLength {
public:
    static std::size_t Of(std::string_view text);
    // The longest start of the text with at most `limit` characters; a character is never cut.
    static std::string_view Within(std::string_view text, std::size_t limit);
    // The characters from `from` up to `to` (a selection of a text field, which counts
    // characters), and the text with them replaced by `by`.
    static std::string_view Between(std::string_view text, std::size_t from, std::size_t to);
    static std::string Replaced(std::string_view text, std::size_t from, std::size_t to, std::string_view by);
    // The bytes of the well-formed character that starts at `at`, or 1 when none starts there.
    static std::size_t CharacterBytes(std::string_view text, std::size_t at);
    // The most bytes that `characters` characters take.
    static constexpr std::size_t MostBytes(std::size_t characters) { return 4 * characters; }
};
