#pragma once
// Where the 16-base words of a background lie, for every fourth position: the sites of a primer
// are then found by looking up pieces of it instead of reading the whole background. A word is
// filed by its bases, the first in the highest bits; a look-up of its first `width` bases (10 to
// 16) gives every sampled place that starts with them, so that a piece of a primer finds its site
// at one of four shifts. Words whose first kMinWidth bases hold more than kMostUnknown bases that
// are not A, C, G or T are left out, as no piece with at most that many mismatches matches them;
// an unknown base is filed as A.
//
// Built by PSeedTableBuilder. Layout: a head of numbers, a directory of where the words of each
// run of first bases begin (4 to 12 bases, more for more words), then for each word its last
// bases (in as few bytes as they need) and its position divided by four, so that positions reach
// 16 Gbases in 32 bits. The table is read where it lies in a mapped cache file.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

class ReadOnlyFileMap;

class PSeedTable {
public:
    static constexpr int kWordBases = 16;
    static constexpr int kStep = 4;
    static constexpr int kMinWidth = 10;
    static constexpr int kMostUnknown = 3;
    static constexpr std::uint64_t kMaxBases = std::uint64_t{kStep} << 32;

    // The entries [from, to) whose words start with the width bases of prefix (first base in the
    // highest bits); width up to kWordBases. Up to DirectoryBases() it reads the directory alone.
    struct Range {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
    };
    Range Find(std::uint32_t prefix, int width) const;
    // Where the word of entry i starts in the concatenation of the records.
    std::uint64_t PositionOf(std::uint64_t entry) const
    {
        std::uint32_t quarter = 0;
        std::memcpy(&quarter, itsEntries + itsEntryBytes * entry + itsLowBytes, sizeof quarter);
        return std::uint64_t{quarter} * kStep;
    }
    // The bases of entry i's word after the directory's, the first in the highest bits.
    std::uint32_t LastBasesOf(std::uint64_t entry) const { return LowAt(entry); }
    // Ask for what Find(prefix, width) with width up to DirectoryBases() reads, and for entry i,
    // to be brought into the cache ahead of their reading: look-ups overlap their waits.
    void PrefetchFind(std::uint32_t prefix, int width) const
    {
        __builtin_prefetch(itsDirectory + 8 * (std::uint64_t{prefix} << (2 * (itsDirectoryBases - width))));
    }
    void PrefetchEntry(std::uint64_t entry) const { __builtin_prefetch(itsEntries + itsEntryBytes * entry); }
    int DirectoryBases() const { return itsDirectoryBases; }
    std::uint64_t EntryCount() const { return itsEntryCount; }
    // Of the background it was built for.
    std::uint64_t BaseCount() const { return itsBaseCount; }

    // How many first bases the directory files words by, for this many entries: about 16
    // entries a run, at most 12 bases.
    static int DirectoryBasesFor(std::uint64_t entries);
    // The bytes of an entry's last bases.
    static int LowBytesFor(int directoryBases) { return (2 * (kWordBases - directoryBases) + 7) / 8; }
    // The numbers that open the bytes of a table.
    static std::string HeadOf(int directoryBases, std::uint64_t baseCount, std::uint64_t entryCount);
    static std::uint64_t HeadSize();

    // Reads the table from the bytes [offset, offset + length) of a mapped file; false when they
    // do not add up.
    bool Adopt(std::shared_ptr<const ReadOnlyFileMap> mapping, std::size_t offset, std::size_t length);
    // Whether every run of the directory lies within the entries, so that no look-up leaves them:
    // read whole, so asked once of a file, when it is first checked.
    bool CheckDirectory() const;

private:
    std::uint64_t DirectoryAt(std::uint64_t bucket) const
    {
        std::uint64_t value = 0;
        std::memcpy(&value, itsDirectory + 8 * bucket, sizeof value);
        return value;
    }
    // An entry holds at least four bytes: they are read whole, as a copy of a set size is a
    // single load, and the position's bytes among them let go.
    std::uint32_t LowAt(std::uint64_t entry) const
    {
        std::uint32_t bytes = 0;
        std::memcpy(&bytes, itsEntries + itsEntryBytes * entry, sizeof bytes);
        return bytes & itsLowMask;
    }

    std::shared_ptr<const ReadOnlyFileMap> itsMapping;
    const char* itsDirectory = nullptr;
    const char* itsEntries = nullptr;
    int itsDirectoryBases = 0;
    int itsLowBytes = 0;
    std::uint32_t itsLowMask = 0;
    std::size_t itsEntryBytes = 0;
    std::uint64_t itsEntryCount = 0;
    std::uint64_t itsBaseCount = 0;
};
