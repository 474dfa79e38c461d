#pragma once

#include "store/PLineSplitter.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A sequence file as the readers see it: lines of printable UTF-8 text of at most 120
// bytes. A longer physical line continues in the next table line. The last line is
// the text met after the last line feed (often empty); it is never searched for markers.
class PLineTable {
public:
    static constexpr std::size_t kLineWidth = PLineSplitter::kLineWidth;
    // Beyond these a file is no sequence file the program can hold; reading stops there.
    static constexpr std::size_t kMaxBytes = 256u << 20;
    static constexpr std::size_t kMaxLines = 4'000'000;
    // Read in pieces of this size.
    static constexpr std::size_t kReadSize = 65536;

    PLineTable() = default;
    explicit PLineTable(std::vector<std::string> lines);

    // Reads the whole stream. A stream error stops the read and is remembered.
    static PLineTable Read(std::istream& in);
    static PLineTable FromBytes(std::string_view bytes);
    // The size of what the stream holds from its current place, when it can tell; the place
    // stays.
    static std::optional<std::size_t> SizeOf(std::istream& in);
    // Whether a line holds anything but spaces.
    static bool HoldsText(std::string_view line) { return line.find_first_not_of(' ') != std::string_view::npos; }

    bool HadReadError() const { return readError; }
    void SetReadError(bool value) { readError = value; }
    // Reading stopped at kMaxBytes or kMaxLines before the end of the input.
    bool WasCut() const { return cut; }
    void SetCut(bool value) { cut = value; }
    // A zero byte, or more than a tenth of the bytes outside printable ASCII, tab, carriage
    // return and line feed: a binary file (compressed, an image, a program), not text.
    bool LooksBinary() const { return binary; }
    // Some bytes were no UTF-8 and were read as Latin-1: the lines hold them in UTF-8.
    bool HadLatin1() const { return latin1; }
    // Starts with the signature of gzip, bzip2, xz, zstd or zip.
    bool LooksCompressed() const;
    bool IsEmpty() const { return bytesRead == 0; }
    // What the bytes the splitter cut into these lines were like.
    void NoteBytes(const PLineSplitter& splitter);
    // The lines held, and those read past and dropped after them (a reader that keeps only
    // what it needs).
    std::size_t GetCount() const { return lines.size(); }
    std::size_t GetCountWithDropped() const { return lines.size() + droppedLines; }
    void AddLine(std::string line) { lines.insert(lines.end() - 1, std::move(line)); }
    void DropLine() { ++droppedLines; }
    // Text after the entry a record reads, not kept.
    void NoteDroppedText() { droppedText = true; }
    bool DroppedText() const { return droppedText; }
    // The text after the last line break.
    std::string& OpenLine() { return lines.back(); }
    const std::string& GetLine(std::size_t index) const { return lines.at(index); }
    std::string& GetLine(std::size_t index) { return lines.at(index); }
    const std::vector<std::string>& GetLines() const { return lines; }

    void Truncate(std::size_t count);

    // Index of the line after the last one (the last line not searched) that holds the
    // word anywhere, case ignored; 0 when none does.
    std::size_t IndexAfterLastLineWith(std::string_view word) const;

private:
    void Append(std::string_view bytes);

    std::vector<std::string> lines{std::string()};
    std::size_t droppedLines = 0;
    bool droppedText = false;
    PLineSplitter splitter;
    bool readError = false;
    bool cut = false;
    bool binary = false;
    bool latin1 = false;
    std::size_t bytesRead = 0;
    std::string firstBytes; // as read, for the compressors' signatures
};
