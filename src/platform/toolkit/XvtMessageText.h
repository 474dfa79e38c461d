#pragma once
// The text a message box shows, kept to what a box can lay out and a user can read: a name too
// long for a line (a path handed over by another program may run to megabytes) shows its
// beginning and its end around an ellipsis, and so does a text too long for a box. Lengths
// count characters, never cutting one apart.
#include <cstddef>
#include <string>

class XvtMessageText {
public:
    // A run of characters without white space longer than this keeps kWordEnds at each end.
    static constexpr std::size_t kLongestWord = 120;
    static constexpr std::size_t kWordEnds = 56;
    // A whole text longer than this keeps kTextEnds at each end.
    static constexpr std::size_t kLongestText = 2000;
    static constexpr std::size_t kTextEnds = 960;

    static std::string Shown(const std::string& text);

private:
    // The text with its middle, beyond ends characters at each end, put as the ellipsis when
    // it has more than longest characters.
    static std::string Elided(const std::string& text, std::size_t longest, std::size_t ends, const char* ellipsis);
};
