#pragma once
// The background sequences held two bits a base, with a second two-bit plane marking the bases
// that are not A, C, G or T (N and the ambiguity letters), which match nothing. Half a byte a
// base in all; the plus strand only, since the minus strand is read by matching the reverse
// complement of a primer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PBackgroundIndex {
public:
    struct Record {
        std::string name;
        std::uint64_t start = 0;  // of its first base in the concatenation
        std::uint64_t length = 0;
    };

    // 4 Gbases: the most a background may hold.
    static constexpr std::uint64_t kMaxBases = 4ull << 30;

    void BeginRecord(const std::string& name);
    // Appends one letter of the current record; lower case is read as upper case.
    void AddLetter(char letter);
    // Drops a last record that received no bases.
    void EndRecord();

    const std::vector<Record>& Records() const { return itsRecords; }
    std::uint64_t BaseCount() const { return itsBaseCount; }
    // Whether every base is N (or another letter that matches nothing).
    bool HoldsOnlyUnknown() const { return itsKnownCount == 0; }

    // The 32 bases from position on, two bits each, base `position` in the lowest bits; bases
    // past the end read as A and unknown.
    std::uint64_t BasesAt(std::uint64_t position) const { return WindowOf(itsBases, position); }
    std::uint64_t UnknownAt(std::uint64_t position) const { return WindowOf(itsUnknown, position); }

    // The whole index as bytes, and back; Restore refuses (false) bytes that do not add up.
    std::string Serialize() const;
    bool Restore(std::string_view bytes);

private:
    static std::uint64_t WindowOf(const std::vector<std::uint64_t>& words, std::uint64_t position);
    void Append(unsigned code, bool unknown);

    std::vector<Record> itsRecords;
    std::vector<std::uint64_t> itsBases;
    std::vector<std::uint64_t> itsUnknown;
    std::uint64_t itsBaseCount = 0;
    std::uint64_t itsKnownCount = 0;
};
