#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// A sequence file as the readers see it: lines of printable ASCII of at most 120
// characters. A longer physical line continues in the next table line. The last line is
// the text met after the last line feed (often empty); it is never searched for markers.
class PLineTable {
public:
    static constexpr std::size_t kLineWidth = 120;
    // Beyond these a file is no sequence file the program can hold; reading stops there.
    static constexpr std::size_t kMaxBytes = 256u << 20;
    static constexpr std::size_t kMaxLines = 4'000'000;

    PLineTable() = default;
    explicit PLineTable(std::vector<std::string> lines);

    // Reads the whole stream. A stream error stops the read and is remembered.
    static PLineTable Read(std::istream& in);
    static PLineTable FromBytes(std::string_view bytes);

    bool HadReadError() const { return readError; }
    // Reading stopped at kMaxBytes or kMaxLines before the end of the input.
    bool WasCut() const { return cut; }
    // A zero byte, or more than a tenth of the bytes outside printable ASCII, tab, carriage
    // return and line feed: a binary file (compressed, an image, a program), not text.
    bool LooksBinary() const;
    // Starts with the signature of gzip, bzip2, xz, zstd or zip.
    bool LooksCompressed() const;
    bool IsEmpty() const { return bytesRead == 0; }
    std::size_t GetCount() const { return lines.size(); }
    const std::string& GetLine(std::size_t index) const { return lines.at(index); }
    std::string& GetLine(std::size_t index) { return lines.at(index); }
    const std::vector<std::string>& GetLines() const { return lines; }

    void Truncate(std::size_t count);

    // Index of the line after the last one (the last line not searched) that holds the
    // word anywhere, case ignored; 0 when none does.
    std::size_t IndexAfterLastLineWith(std::string_view word) const;

private:
    void Append(std::string_view bytes);
    void CountNonText(char c);

    std::vector<std::string> lines{std::string()};
    bool readError = false;
    bool cut = false;
    std::size_t bytesRead = 0;
    std::string firstBytes; // as read, for the compressors' signatures
    std::size_t zeroBytes = 0;
    std::size_t nonTextBytes = 0;
};
