#include "platform/collect/RWpistream.h"

#include "platform/collect/EscapedText.h"
#include "platform/collect/RWExternalErr.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <limits>

namespace {

constexpr std::size_t longestToken = 64;

bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

[[noreturn]] void Damaged(const std::string& what)
{
    throw RWExternalErr("portable stream is damaged: " + what);
}

} // namespace

RWpistream::RWpistream(std::istream& in) : in_(in) {}

std::string RWpistream::nextToken()
{
    int c = in_.get();
    while (c != std::char_traits<char>::eof() && IsBlank(c)) {
        c = in_.get();
    }
    if (c == std::char_traits<char>::eof()) {
        Damaged("input ends early");
    }
    std::string token(1, static_cast<char>(c));
    while (!IsBlank(in_.peek()) && in_.peek() != std::char_traits<char>::eof()) {
        if (token.size() == longestToken) {
            Damaged("value too long");
        }
        token.push_back(static_cast<char>(in_.get()));
    }
    return token;
}

template <class T>
T RWpistream::getNumber()
{
    const std::string token = nextToken();
    T value{};
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    if (result.ec != std::errc() || result.ptr != token.data() + token.size()) {
        Damaged("\"" + EscapedText::Of(token) + "\" is not a number of the expected kind");
    }
    return value;
}

template <class T>
T RWpistream::getInteger(long long lowest, unsigned long long highest)
{
    const std::string token = nextToken();
    const char* end = token.data() + token.size();
    std::from_chars_result result{};
    bool inRange = false;
    if (token.front() == '-') {
        long long value = 0;
        result = std::from_chars(token.data(), end, value);
        inRange = value >= lowest;
        if (result.ec == std::errc() && result.ptr == end && inRange) {
            return static_cast<T>(value);
        }
    } else {
        unsigned long long value = 0;
        result = std::from_chars(token.data(), end, value);
        inRange = value <= highest;
        if (result.ec == std::errc() && result.ptr == end && inRange) {
            return static_cast<T>(value);
        }
    }
    Damaged("\"" + EscapedText::Of(token) + "\" is not a whole number in range");
}

template <class T>
static constexpr unsigned long long Highest()
{
    return static_cast<unsigned long long>(std::numeric_limits<T>::max());
}

template <class T>
static constexpr long long Lowest()
{
    return static_cast<long long>(std::numeric_limits<T>::min());
}

// A char is stored as its byte value; a signed value is accepted too.
void RWpistream::get(char& value) { value = getInteger<char>(-128, 255); }
void RWpistream::get(unsigned char& value) { value = getInteger<unsigned char>(0, Highest<unsigned char>()); }
void RWpistream::get(short& value) { value = getInteger<short>(Lowest<short>(), Highest<short>()); }
void RWpistream::get(unsigned short& value) { value = getInteger<unsigned short>(0, Highest<unsigned short>()); }
void RWpistream::get(int& value) { value = getInteger<int>(Lowest<int>(), Highest<int>()); }
void RWpistream::get(unsigned int& value) { value = getInteger<unsigned int>(0, Highest<unsigned int>()); }
void RWpistream::get(float& value) { value = getNumber<float>(); }
void RWpistream::get(double& value) { value = getNumber<double>(); }

void RWpistream::skipLineEnd()
{
    int c = in_.get();
    if (c == '\r') {
        c = in_.get();
    }
    if (c != '\n') {
        Damaged("string length not followed by a line end");
    }
}

// Read in pieces, so a damaged length costs no more memory than the input really holds.
std::string RWpistream::getString(std::size_t maxLength)
{
    const auto length = getInteger<std::size_t>(0, maxLength);
    skipLineEnd();
    std::string text;
    constexpr std::size_t piece = 64 * 1024;
    while (text.size() < length) {
        const std::size_t wanted = std::min(piece, length - text.size());
        const std::size_t start = text.size();
        text.resize(start + wanted);
        in_.read(text.data() + start, static_cast<std::streamsize>(wanted));
        if (static_cast<std::size_t>(in_.gcount()) != wanted) {
            Damaged("input ends inside a string");
        }
    }
    return text;
}

void RWpistream::expectMagic(std::string_view magic)
{
    if (nextToken() != magic) {
        Damaged("it does not hold stored objects");
    }
}
