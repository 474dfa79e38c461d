/*
 * Wraps a std::string, text_, in searching, comparing, editing and storing by position. Text
 * passed as a plain pointer without a length goes through View, and positions for element access
 * and for edits inside the string go through checkPosition or checkRange, which throw RWBoundsErr
 * before anything is changed. Searches do not throw for a bad start but answer RW_NPOS. Comparison
 * and plain search rest on Compare and FindFrom, patterns are handed to RWCRegexp, and the free
 * operators are built on the members.
 */
#include "platform/collect/RWCString.h"

#include "platform/collect/RWBoundsErr.h"
#include "platform/collect/RWCRegexp.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWvistream.h"
#include "platform/collect/RWvostream.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {

// Folds only the letters A to Z, whatever the locale; bytes above 127 stay as they are, so
// accented letters do not match across case.
char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char RaiseCase(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

std::size_t FindFrom(std::string_view text, std::string_view pattern, std::size_t start,
                     RWCString::caseCompare cmp)
{
    // Written as a subtraction because start plus the pattern's size could overflow. With 5
    // characters and start 3, a pattern of 3 is refused, as only 2 are left.
    if (start > text.size() || pattern.size() > text.size() - start) {
        return RW_NPOS;
    }
    if (cmp == RWCString::exact) {
        const std::size_t found = text.find(pattern, start);
        return found == std::string_view::npos ? RW_NPOS : found;
    }
    const auto equalIgnoringCase = [](char a, char b) { return FoldCase(a) == FoldCase(b); };
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                   pattern.begin(), pattern.end(), equalIgnoringCase);
    // An empty pattern is found at start itself, even when that is the end of the text: "" from 3
    // in "abc" gives 3, as the exact search does.
    return found == text.end() && !pattern.empty()
               ? RW_NPOS
               : static_cast<std::size_t>(found - text.begin());
}

// Gives exactly -1, 0 or 1. Ignoring case compares lower-case forms, which can change the order:
// '_' comes after 'A' in an exact comparison but before it here, since 'A' counts as 'a'.
int Compare(std::string_view a, std::string_view b, RWCString::caseCompare cmp)
{
    if (cmp == RWCString::exact) {
        return Sign(a.compare(b));
    }
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto left = static_cast<unsigned char>(FoldCase(a[i]));
        const auto right = static_cast<unsigned char>(FoldCase(b[i]));
        if (left != right) {
            return left < right ? -1 : 1;
        }
    }
    // The common part is equal, so the shorter text comes first: "ab" against "ABC" gives 0 - 1 =
    // -1.
    return Sign(static_cast<int>(a.size() > b.size()) - static_cast<int>(a.size() < b.size()));
}

// Makes a null pointer an empty text; building a string_view from null directly is undefined.
std::string_view View(const char* text)
{
    return text == nullptr ? std::string_view() : std::string_view(text);
}

} // namespace

RWCString::RWCString(const char* text) : text_(View(text)) {}

// Takes length characters as they are, zero bytes included. It does not go through View, so the
// pointer must have that many characters behind it.
RWCString::RWCString(const char* text, std::size_t length) : text_(text, length) {}

RWCString::RWCString(std::string text) : text_(std::move(text)) {}

RWCString::RWCString(std::string_view text) : text_(text) {}

RWCString::RWCString(char c) : text_(1, c) {}

RWCString::RWCString(char c, std::size_t count) : text_(count, c) {}

// The position just after the last character is refused too, so the terminating zero cannot be
// reached or overwritten through an index.
void RWCString::checkPosition(std::size_t position) const
{
    if (position >= text_.size()) {
        throw RWBoundsErr("RWCString: index " + std::to_string(position) + " outside a string of " +
                          std::to_string(text_.size()) + " characters");
    }
}

// A start equal to the size passes with length 0, which lets insert work at the end. In 5
// characters 3+2 fits and 3+3 throws; the subtraction keeps a huge length from wrapping round into
// range.
void RWCString::checkRange(std::size_t start, std::size_t length) const
{
    if (start > text_.size() || length > text_.size() - start) {
        throw RWBoundsErr("RWCString: range " + std::to_string(start) + "+" +
                          std::to_string(length) + " outside a string of " +
                          std::to_string(text_.size()) + " characters");
    }
}

// The reference points into text_, so it must not be kept across a call that changes the string's
// length.
char& RWCString::operator[](std::size_t i)
{
    checkPosition(i);
    return text_[i];
}

char RWCString::operator[](std::size_t i) const
{
    checkPosition(i);
    return text_[i];
}

char& RWCString::operator()(std::size_t i)
{
    return (*this)[i];
}

char RWCString::operator()(std::size_t i) const
{
    return (*this)[i];
}

// Returns a copy, so changing the result leaves this string as it was.
RWCString RWCString::operator()(std::size_t start, std::size_t length) const
{
    checkRange(start, length);
    return RWCString(text_.substr(start, length));
}

// No match and a match of length 0 both give an empty string; a caller that must tell them apart
// uses index.
RWCString RWCString::operator()(const RWCRegexp& pattern, std::size_t start) const
{
    std::size_t matchLength = 0;
    const std::size_t found = index(pattern, &matchLength, start);
    return found == RW_NPOS ? RWCString() : RWCString(text_.substr(found, matchLength));
}

int RWCString::compareTo(const char* other, caseCompare cmp) const
{
    return Compare(text_, View(other), cmp);
}

int RWCString::compareTo(const RWCString& other, caseCompare cmp) const
{
    return Compare(text_, other.text_, cmp);
}

std::size_t RWCString::index(const char* pattern, std::size_t start, caseCompare cmp) const
{
    return FindFrom(text_, View(pattern), start, cmp);
}

std::size_t RWCString::index(const RWCString& pattern, std::size_t start, caseCompare cmp) const
{
    return FindFrom(text_, pattern.text_, start, cmp);
}

std::size_t RWCString::index(const RWCRegexp& pattern, std::size_t start) const
{
    // The null pointer means that the match length is not wanted.
    return pattern.index(*this, nullptr, start);
}

std::size_t RWCString::index(const RWCRegexp& pattern, std::size_t* matchLength,
                             std::size_t start) const
{
    return pattern.index(*this, matchLength, start);
}

// An empty or null pattern is contained in every string, since FindFrom finds it at 0.
bool RWCString::contains(const char* pattern, caseCompare cmp) const
{
    return index(pattern, 0, cmp) != RW_NPOS;
}

bool RWCString::contains(const RWCString& pattern, caseCompare cmp) const
{
    return index(pattern, 0, cmp) != RW_NPOS;
}

std::size_t RWCString::first(char c) const
{
    const std::size_t found = text_.find(c);
    return found == std::string::npos ? RW_NPOS : found;
}

std::size_t RWCString::last(char c) const
{
    const std::size_t found = text_.rfind(c);
    return found == std::string::npos ? RW_NPOS : found;
}

std::size_t RWCString::occurrencesOf(char c) const
{
    return static_cast<std::size_t>(std::count(text_.begin(), text_.end(), c));
}

RWCString& RWCString::append(const char* text)
{
    text_.append(View(text));
    return *this;
}

// As with the constructor that takes a length, zero bytes are kept and null is not turned into an
// empty text.
RWCString& RWCString::append(const char* text, std::size_t length)
{
    text_.append(text, length);
    return *this;
}

RWCString& RWCString::append(const RWCString& text)
{
    text_.append(text.text_);
    return *this;
}

RWCString& RWCString::append(char c, std::size_t count)
{
    text_.append(count, c);
    return *this;
}

// A null text adds nothing.
RWCString& RWCString::prepend(const char* text)
{
    text_.insert(0, View(text));
    return *this;
}

RWCString& RWCString::prepend(const RWCString& text)
{
    text_.insert(0, text.text_);
    return *this;
}

RWCString& RWCString::prepend(char c, std::size_t count)
{
    text_.insert(0, count, c);
    return *this;
}

RWCString& RWCString::insert(std::size_t position, const char* text)
{
    // A length of 0 checks the position alone, so inserting at the very end is allowed and one
    // further throws.
    checkRange(position, 0);
    text_.insert(position, View(text));
    return *this;
}

RWCString& RWCString::insert(std::size_t position, const RWCString& text)
{
    checkRange(position, 0);
    text_.insert(position, text.text_);
    return *this;
}

RWCString& RWCString::remove(std::size_t position)
{
    checkRange(position, 0);
    // Without a count, everything from position to the end goes.
    text_.erase(position);
    return *this;
}

RWCString& RWCString::remove(std::size_t position, std::size_t count)
{
    // The whole range must lie in the string. std::string::erase alone would quietly shorten the
    // count: remove(3, 5) on 5 characters throws here instead of taking 2.
    checkRange(position, count);
    text_.erase(position, count);
    return *this;
}

RWCString& RWCString::replace(std::size_t position, std::size_t count, const char* text)
{
    checkRange(position, count);
    text_.replace(position, count, View(text));
    return *this;
}

RWCString& RWCString::replace(std::size_t position, std::size_t count, const RWCString& text)
{
    checkRange(position, count);
    text_.replace(position, count, text.text_);
    return *this;
}

void RWCString::resize(std::size_t length)
{
    // Growing fills up with blanks, not with the zero bytes that std::string would use by default;
    // shrinking cuts the end off.
    text_.resize(length, ' ');
}

// The value of where is tested bit by bit, so one with both bits set strips both ends. Stripping
// '-' from "--a-" at the leading end gives "a-". This string is not changed.
RWCString RWCString::strip(stripType where, char c) const
{
    std::size_t begin = 0;
    std::size_t end = text_.size();
    if ((where & leading) != 0) {
        while (begin < end && text_[begin] == c) {
            ++begin;
        }
    }
    if ((where & trailing) != 0) {
        // Stops at begin, so a string made up of c alone ends as an empty range and not a negative
        // one.
        while (end > begin && text_[end - 1] == c) {
            --end;
        }
    }
    return RWCString(text_.substr(begin, end - begin));
}

void RWCString::toUpper()
{
    std::transform(text_.begin(), text_.end(), text_.begin(), RaiseCase);
}

void RWCString::toLower()
{
    std::transform(text_.begin(), text_.end(), text_.begin(), FoldCase);
}

// Strings that are equal under cmp get the same hash, provided that both are hashed with that same
// cmp. The arithmetic wraps at 32 bits by design of the unsigned type, and an empty string gives
// the starting value.
unsigned RWCString::hash(caseCompare cmp) const
{
    std::uint32_t value = 2166136261u;
    for (const char c : text_) {
        // The cast keeps a byte above 127 from being widened as a negative number, which would
        // change the upper bits too.
        value ^= static_cast<unsigned char>(cmp == ignoreCase ? FoldCase(c) : c);
        value *= 16777619u;
    }
    return value;
}

void RWCString::saveOn(RWFile& file) const
{
    file.WriteString(text_);
}

void RWCString::saveOn(RWvostream& stream) const
{
    stream.putString(text_);
}

void RWCString::restoreFrom(RWFile& file)
{
    // Replaces the whole text. If the read throws, the assignment does not happen and the old text
    // stays.
    text_ = file.ReadString();
}

void RWCString::restoreFrom(RWvistream& stream)
{
    text_ = stream.getString();
}

RWCString toUpper(const RWCString& text)
{
    // Works on a copy, so the argument keeps its case.
    RWCString result(text);
    result.toUpper();
    return result;
}

RWCString toLower(const RWCString& text)
{
    RWCString result(text);
    result.toLower();
    return result;
}

RWCString operator+(const RWCString& left, const RWCString& right)
{
    return RWCString(left.str() + right.str());
}

RWCString operator+(const RWCString& left, const char* right)
{
    // The append changes a temporary copy, not left; a null right adds nothing.
    return RWCString(left).append(right);
}

RWCString operator+(const char* left, const RWCString& right)
{
    return RWCString(left).append(right);
}

bool operator==(const RWCString& left, const RWCString& right)
{
    return left.str() == right.str();
}

bool operator==(const RWCString& left, const char* right)
{
    // Goes through compareTo, so a null pointer equals an empty string.
    return left.compareTo(right) == 0;
}

bool operator<(const RWCString& left, const RWCString& right)
{
    return left.compareTo(right) < 0;
}

bool operator<(const RWCString& left, const char* right)
{
    return left.compareTo(right) < 0;
}

bool operator<(const char* left, const RWCString& right)
{
    // The sides are swapped to use the member, so the sign is turned round: left is smaller when
    // right compares greater.
    return right.compareTo(left) > 0;
}

bool operator>(const RWCString& left, const RWCString& right)
{
    return right < left;
}

bool operator<=(const RWCString& left, const RWCString& right)
{
    // This and the operators around it are derived from operator<, so a change to the order there
    // reaches them all.
    return !(right < left);
}

bool operator>=(const RWCString& left, const RWCString& right)
{
    return !(left < right);
}

std::ostream& operator<<(std::ostream& out, const RWCString& text)
{
    return out << text.str();
}

RWFile& operator<<(RWFile& file, const RWCString& text)
{
    // Writes with the same saveOn that a direct call would use, and returns the file so that calls
    // can be chained. What is written here is read back by the operator>> for the same kind of
    // target.
    text.saveOn(file);
    return file;
}

RWFile& operator>>(RWFile& file, RWCString& text)
{
    text.restoreFrom(file);
    return file;
}

RWvostream& operator<<(RWvostream& stream, const RWCString& text)
{
    text.saveOn(stream);
    return stream;
}

RWvistream& operator>>(RWvistream& stream, RWCString& text)
{
    text.restoreFrom(stream);
    return stream;
}
