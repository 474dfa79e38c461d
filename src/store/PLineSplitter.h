#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

// Cuts the bytes of a sequence file into the lines the readers see: printable ASCII and UTF-8
// characters are kept as they are, a byte that is no part of a UTF-8 character is read as
// Latin-1 and kept in UTF-8, a tab becomes the blanks to the next tab stop (every eight
// columns), and other control bytes are dropped and counted. A line ends at a line feed or
// after 120 kept bytes, the rest starting the next line. A line is handed on as soon as it is
// complete; the last one stays open.
class PLineSplitter {
public:
    static constexpr std::size_t kLineWidth = 120;
    static constexpr std::size_t kSignatureLength = 6;
    static constexpr std::size_t kTabStop = 8;

    // Hands every line these bytes complete to lineDone, which answers whether more are
    // wanted. Returns false when a byte came after lineDone said no; that byte and the rest
    // are left.
    template <typename LineDone>
    bool Feed(std::string_view bytes, LineDone lineDone)
    {
        if (itsFirstBytes.size() < kSignatureLength) {
            itsFirstBytes.append(bytes.substr(0, kSignatureLength - itsFirstBytes.size()));
        }
        // A stretch up to the next line feed that is all printable, as most are, is taken at
        // once; any other byte by byte.
        while (!bytes.empty()) {
            const std::size_t feed = bytes.find('\n');
            const std::string_view stretch = bytes.substr(0, feed);
            const bool whole = itsPending.empty() && AllPrintable(stretch) ? TakePrintable(stretch, lineDone)
                                                                             : TakeBytes(stretch, lineDone);
            if (!whole || feed == std::string_view::npos) {
                return whole;
            }
            FlushPending(lineDone);
            if (!itsWanting) {
                return false;
            }
            ++itsBytes;
            itsWanting = lineDone(itsLine);
            itsLine.clear();
            itsColumn = 0;
            bytes.remove_prefix(feed + 1);
        }
        return true;
    }

    // The text after the last line break; a character the input ended inside is read as Latin-1.
    std::string& OpenLine()
    {
        const auto keepAll = [](std::string&) { return true; };
        if (itsWanting)
            FlushPending(keepAll);
        return itsLine;
    }
    // Bytes that were no part of a UTF-8 character, read as Latin-1.
    std::size_t GetLatin1Bytes() const { return itsLatin1Bytes; }
    std::size_t GetBytesRead() const { return itsBytes; }
    // The first bytes fed, as they came, enough for the signatures of compressed files.
    const std::string& FirstBytes() const { return itsFirstBytes; }
    // A zero byte, or more than a tenth of the bytes outside printable ASCII, tab, carriage
    // return and line feed: a binary file (compressed, an image, a program), not text.
    bool LooksBinary() const { return itsZeroBytes > 0 || itsNonTextBytes * 10 > itsBytes; }

private:
    // Eight bytes at a time: a byte of 0x80 or more, one below 0x20, or 0x7F is not printable.
    static bool AllPrintable(std::string_view bytes)
    {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        std::size_t at = 0;
        for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, sizeof word);
            const std::uint64_t belowSpace = (word - 0x20 * kOnes) & ~word & kHighBits;
            const std::uint64_t deleteMark = ((word ^ 0x7F * kOnes) - kOnes) & ~(word ^ 0x7F * kOnes) & kHighBits;
            if ((word & kHighBits) | belowSpace | deleteMark) {
                return false;
            }
        }
        bool outside = false;
        for (; at < bytes.size(); ++at) {
            // One unsigned compare: below a space wraps round past 0x5E, like 0x7F and above.
            outside |= static_cast<unsigned char>(bytes[at]) - 0x20u > 0x5Eu;
        }
        return !outside;
    }

    // Printable bytes, the line ending after kLineWidth of them.
    template <typename LineDone>
    bool TakePrintable(std::string_view bytes, LineDone& lineDone)
    {
        while (!bytes.empty()) {
            if (!itsWanting) {
                return false;
            }
            const std::size_t piece = std::min(kLineWidth - itsLine.size(), bytes.size());
            itsLine.append(bytes.substr(0, piece));
            itsBytes += piece;
            itsColumn += piece;
            bytes.remove_prefix(piece);
            if (itsLine.size() == kLineWidth) {
                itsWanting = lineDone(itsLine);
                itsLine.clear();
            }
        }
        return true;
    }

    // Bytes without a line feed, some of them to be dropped, expanded or read as Latin-1.
    template <typename LineDone>
    bool TakeBytes(std::string_view bytes, LineDone& lineDone)
    {
        for (const char c : bytes) {
            if (!itsWanting) {
                return false;
            }
            ++itsBytes;
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80) {
                TakeHighByte(byte, lineDone);
                continue;
            }
            FlushPending(lineDone);
            if (c == '\t') {
                for (std::size_t blank = kTabStop - itsColumn % kTabStop; blank > 0 && itsWanting; --blank)
                    Keep(' ', lineDone);
                continue;
            }
            if (c < 0x20 || c == 0x7F) {
                CountNonText(c);
                continue;
            }
            Keep(c, lineDone);
        }
        return true;
    }

    // How many bytes follow a UTF-8 lead byte, and the range the first of them must lie in
    // (which leaves out overlong forms, surrogates and code points past U+10FFFF); none for a
    // byte that leads no character.
    struct Lead {
        std::size_t following = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
    };

    static Lead LeadOf(unsigned char byte)
    {
        if (byte >= 0xC2 && byte <= 0xDF)
            return {1, 0x80, 0xBF};
        if (byte >= 0xE0 && byte <= 0xEF)
            return {2, static_cast<unsigned char>(byte == 0xE0 ? 0xA0 : 0x80),
                    static_cast<unsigned char>(byte == 0xED ? 0x9F : 0xBF)};
        if (byte >= 0xF0 && byte <= 0xF4)
            return {3, static_cast<unsigned char>(byte == 0xF0 ? 0x90 : 0x80),
                    static_cast<unsigned char>(byte == 0xF4 ? 0x8F : 0xBF)};
        return {};
    }

    template <typename LineDone>
    void TakeHighByte(unsigned char byte, LineDone& lineDone)
    {
        if (!itsPending.empty()) {
            const Lead lead = LeadOf(static_cast<unsigned char>(itsPending.front()));
            const bool second = itsPending.size() == 1;
            const bool fits = second ? byte >= lead.low && byte <= lead.high : byte >= 0x80 && byte <= 0xBF;
            if (fits) {
                itsPending.push_back(static_cast<char>(byte));
                if (itsPending.size() == lead.following + 1)
                    KeepPending(lineDone);
                return;
            }
            FlushPending(lineDone);
        }
        if (LeadOf(byte).following > 0) {
            itsPending.push_back(static_cast<char>(byte));
            return;
        }
        KeepLatin1(byte, lineDone);
    }

    // A whole UTF-8 character: its bytes as they came.
    template <typename LineDone>
    void KeepPending(LineDone& lineDone)
    {
        const std::string character = std::exchange(itsPending, std::string());
        for (const char c : character)
            Keep(c, lineDone);
    }

    // Bytes that began a character the next byte did not finish: each read as Latin-1.
    template <typename LineDone>
    void FlushPending(LineDone& lineDone)
    {
        const std::string bytes = std::exchange(itsPending, std::string());
        for (const char c : bytes)
            KeepLatin1(static_cast<unsigned char>(c), lineDone);
    }

    template <typename LineDone>
    void KeepLatin1(unsigned char byte, LineDone& lineDone)
    {
        ++itsLatin1Bytes;
        ++itsNonTextBytes;
        Keep(static_cast<char>(0xC0 | (byte >> 6)), lineDone);
        Keep(static_cast<char>(0x80 | (byte & 0x3F)), lineDone);
    }

    // One byte into the line; a character's first byte takes a column.
    template <typename LineDone>
    void Keep(char c, LineDone& lineDone)
    {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++itsColumn;
        itsLine.push_back(c);
        if (itsLine.size() == kLineWidth) {
            itsWanting = lineDone(itsLine);
            itsLine.clear();
        }
    }

    void CountNonText(char c)
    {
        if (c == '\0')
            ++itsZeroBytes;
        if (c != '\t' && c != '\r')
            ++itsNonTextBytes;
    }

    std::string itsLine;
    std::string itsPending; // the bytes of a UTF-8 character begun
    std::string itsFirstBytes;
    std::size_t itsColumn = 0; // characters since the last line feed
    std::size_t itsLatin1Bytes = 0;
    bool itsWanting = true;
    std::size_t itsBytes = 0;
    std::size_t itsZeroBytes = 0;
    std::size_t itsNonTextBytes = 0;
};
