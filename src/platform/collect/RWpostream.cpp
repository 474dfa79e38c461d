#include "platform/collect/RWpostream.h"

#include "platform/collect/RWExternalErr.h"

#include <charconv>
#include <ostream>

RWpostream::RWpostream(std::ostream& out) : out_(out) {}

void RWpostream::putLine(std::string_view text)
{
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.put('\n');
    if (!out_) {
        throw RWExternalErr("portable stream: write failed");
    }
}

// to_chars is locale-independent, and for floats gives the shortest text that reads back
// to the same value.
template <class T>
void RWpostream::putNumber(T value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    putLine(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

void RWpostream::put(char value) { putNumber(static_cast<int>(static_cast<unsigned char>(value))); }
void RWpostream::put(unsigned char value) { putNumber(static_cast<unsigned>(value)); }
void RWpostream::put(short value) { putNumber(value); }
void RWpostream::put(unsigned short value) { putNumber(value); }
void RWpostream::put(int value) { putNumber(value); }
void RWpostream::put(unsigned int value) { putNumber(value); }
void RWpostream::put(float value) { putNumber(value); }
void RWpostream::put(double value) { putNumber(value); }

void RWpostream::putString(std::string_view text)
{
    putNumber(static_cast<unsigned long long>(text.size()));
    putLine(text);
}

void RWpostream::putMagic(std::string_view magic)
{
    putLine(magic);
}
