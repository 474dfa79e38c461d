#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Cuts the bytes of a sequence file into the lines the readers see: only printable ASCII is
// kept (other bytes are dropped and counted), and a line ends at a line feed or after 120
// kept characters, the rest starting the next line. A line is handed on as soon as it is
// complete; the last one stays open.
class PLineSplitter {
public:
    static constexpr std::size_t kLineWidth = 120;
    static constexpr std::size_t kSignatureLength = 6;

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
            const bool whole = AllPrintable(stretch) ? TakePrintable(stretch, lineDone) : TakeBytes(stretch, lineDone);
            if (!whole || feed == std::string_view::npos) {
                return whole;
            }
            if (!itsWanting) {
                return false;
            }
            ++itsBytes;
            itsWanting = lineDone(itsLine);
            itsLine.clear();
            bytes.remove_prefix(feed + 1);
        }
        return true;
    }

    // The text after the last line break.
    std::string& OpenLine() { return itsLine; }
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
            bytes.remove_prefix(piece);
            if (itsLine.size() == kLineWidth) {
                itsWanting = lineDone(itsLine);
                itsLine.clear();
            }
        }
        return true;
    }

    // Bytes without a line feed, some of them to be dropped.
    template <typename LineDone>
    bool TakeBytes(std::string_view bytes, LineDone& lineDone)
    {
        for (const char c : bytes) {
            if (!itsWanting) {
                return false;
            }
            ++itsBytes;
            if (c < 0x20 || c > 0x7E) {
                CountNonText(c);
                continue;
            }
            itsLine.push_back(c);
            if (itsLine.size() == kLineWidth) {
                itsWanting = lineDone(itsLine);
                itsLine.clear();
            }
        }
        return true;
    }

    void CountNonText(char c)
    {
        if (c == '\0')
            ++itsZeroBytes;
        if (c != '\t' && c != '\r')
            ++itsNonTextBytes;
    }

    std::string itsLine;
    std::string itsFirstBytes;
    bool itsWanting = true;
    std::size_t itsBytes = 0;
    std::size_t itsZeroBytes = 0;
    std::size_t itsNonTextBytes = 0;
};
