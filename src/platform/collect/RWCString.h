/*
 * Wraps one std::string, text_, whose positions and lengths count bytes. The editing calls hand
 * back a reference so that they can be chained, while strip, the sub-string calls, operator+ and
 * the free toUpper and toLower return new strings. Conversions run both ways between this class
 * and const char*, which is why several operations come in an overload for each.
 * RWCollectableString derives from it and stores its text through saveOn and restoreFrom.
 */
#pragma once
// A byte string with the searching, comparing and editing calls the program makes.

#include "platform/collect/RWDefs.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

class RWCRegexp;
class RWFile;
class RWvistream;
class RWvostream;

class RWCString {
public:
    enum caseCompare { exact, ignoreCase };
    // The values are bits: both (3) is leading (1) | trailing (2), so each end can be tested with
    // a mask.
    enum stripType { leading = 0x1, trailing = 0x2, both = 0x3 };

    RWCString() = default;
    RWCString(const char* text);
    RWCString(const char* text, std::size_t length);
    RWCString(std::string text);
    RWCString(std::string_view text);
    // Explicit, so that a single character does not silently become a string where one is
    // expected.
    explicit RWCString(char c);
    RWCString(char c, std::size_t count);
    RWCString(const RWCString&) = default;
    RWCString(RWCString&&) = default;
    // Only to a named string: s(0, 3) = "..." would change a copy and be lost.
    RWCString& operator=(const RWCString&) & = default;
    RWCString& operator=(RWCString&&) & = default;

    std::size_t length() const { return text_.size(); }
    // Means empty: a string made by default and one emptied later give the same answer.
    bool isNull() const { return text_.empty(); }
    const char* data() const { return text_.c_str(); }
    // The pointer belongs to text_ and holds until the string is changed or destroyed; one taken
    // from a temporary string dies with it. A C function reading it stops at the first zero byte,
    // though length() counts the bytes beyond.
    operator const char*() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

    // Checked element access.
    char& operator[](std::size_t i);
    char operator[](std::size_t i) const;
    // One argument picks a byte, two pick a sub-string: on "abcdef", s(2) is 'c' and s(2, 3) is
    // "cde".
    char& operator()(std::size_t i);
    char operator()(std::size_t i) const;
    // The sub-string of `length` characters from `start`; it must lie inside the string.
    RWCString operator()(std::size_t start, std::size_t length) const;
    // The first match of `pattern` at or after `start`, or an empty string.
    RWCString operator()(const RWCRegexp& pattern, std::size_t start = 0) const;

    int compareTo(const char* other, caseCompare cmp = exact) const;
    // Without this overload an RWCString argument would convert to const char*, and text after an
    // embedded zero byte would be lost to the comparison.
    int compareTo(const RWCString& other, caseCompare cmp = exact) const;

    std::size_t index(const char* pattern, std::size_t start = 0, caseCompare cmp = exact) const;
    std::size_t index(const RWCString& pattern, std::size_t start = 0,
                      caseCompare cmp = exact) const;
    std::size_t index(const RWCRegexp& pattern, std::size_t start = 0) const;
    std::size_t index(const RWCRegexp& pattern, std::size_t* matchLength,
                      std::size_t start = 0) const;
    bool contains(const char* pattern, caseCompare cmp = exact) const;
    bool contains(const RWCString& pattern, caseCompare cmp = exact) const;
    std::size_t first(char c) const;
    std::size_t last(char c) const;
    std::size_t occurrencesOf(char c) const;

    RWCString& append(const char* text);
    RWCString& append(const char* text, std::size_t length);
    RWCString& append(const RWCString& text);
    RWCString& append(char c, std::size_t count = 1);
    RWCString& operator+=(const char* text) { return append(text); }
    RWCString& operator+=(const RWCString& text) { return append(text); }
    RWCString& operator+=(char c) { return append(c); }
    RWCString& prepend(const char* text);
    RWCString& prepend(const RWCString& text);
    RWCString& prepend(char c, std::size_t count = 1);
    RWCString& insert(std::size_t position, const char* text);
    RWCString& insert(std::size_t position, const RWCString& text);
    // Removes everything from `position` on, or `count` characters from it.
    RWCString& remove(std::size_t position);
    RWCString& remove(std::size_t position, std::size_t count);
    RWCString& replace(std::size_t position, std::size_t count, const char* text);
    RWCString& replace(std::size_t position, std::size_t count, const RWCString& text);
    void resize(std::size_t length);

    // A copy without the character `c` at the chosen ends.
    RWCString strip(stripType where = trailing, char c = ' ') const;
    void toUpper();
    void toLower();

    unsigned hash(caseCompare cmp = exact) const;

    // Binary form: 32-bit length and the bytes; portable form: the stream's string.
    void saveOn(RWFile& file) const;
    // The two targets use different forms, so a string must be read back through the same kind it
    // was saved to.
    void saveOn(RWvostream& stream) const;
    void restoreFrom(RWFile& file);
    void restoreFrom(RWvistream& stream);

private:
    void checkPosition(std::size_t position) const;
    void checkRange(std::size_t start, std::size_t length) const;

    std::string text_;
};

// Unlike the members of the same name, these leave their argument alone and return the changed
// text.
RWCString toUpper(const RWCString& text);
RWCString toLower(const RWCString& text);

RWCString operator+(const RWCString& left, const RWCString& right);
RWCString operator+(const RWCString& left, const char* right);
RWCString operator+(const char* left, const RWCString& right);

bool operator==(const RWCString& left, const RWCString& right);
// With only the two-string form, comparing a string with a literal would be ambiguous: the literal
// could become an RWCString, or the string could become a pointer for the built-in comparison. The
// exact match settles it in favour of comparing text.
bool operator==(const RWCString& left, const char* right);
bool operator<(const RWCString& left, const RWCString& right);
bool operator<(const RWCString& left, const char* right);
bool operator<(const char* left, const RWCString& right);
bool operator>(const RWCString& left, const RWCString& right);
bool operator<=(const RWCString& left, const RWCString& right);
bool operator>=(const RWCString& left, const RWCString& right);

std::ostream& operator<<(std::ostream& out, const RWCString& text);

RWFile& operator<<(RWFile& file, const RWCString& text);
RWFile& operator>>(RWFile& file, RWCString& text);
RWvostream& operator<<(RWvostream& stream, const RWCString& text);
RWvistream& operator>>(RWvistream& stream, RWCString& text);
