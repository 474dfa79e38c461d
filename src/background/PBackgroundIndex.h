#pragma once
// The background sequences held two bits a base, with a second two-bit plane marking the bases
// that are not A, C, G or T (N and the ambiguity letters), which match nothing. Half a byte a
// base in all; the plus strand only, since the minus strand is read by matching the reverse
// complement of a primer. An index taken from its cache file reads the planes from the file's
// mapping, so that a background larger than the memory at hand needs none of it on the heap;
// copies share the mapping.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PSeedTable;
class ReadOnlyFileMap;

class PBackgroundIndex {
public:
    struct Record {
        std::string name;
        std::uint64_t start = 0;  // of its first base in the concatenation
        std::uint64_t length = 0;
    };

    // 16 Gbases (2^34): the most a background may hold.
    static constexpr std::uint64_t kMaxBases = 16ull << 30;

    // Room for this many bases, so that the planes grow in place up to them.
    void Reserve(std::uint64_t bases);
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
    std::uint64_t BasesAt(std::uint64_t position) const { return WindowOf(BasePlane(), position); }
    std::uint64_t UnknownAt(std::uint64_t position) const { return WindowOf(UnknownPlane(), position); }

    // The whole index as bytes, and back from the bytes [offset, offset + length) of a mapped
    // file, read where they lie; Adopt refuses (false) bytes that do not add up.
    std::string Serialize() const;
    // The same bytes handed on in pieces of at most pieceSize, the planes where they lie, so
    // that an index is written out without a second copy of it.
    void Serialize(std::size_t pieceSize, const std::function<bool(std::string_view)>& put) const;
    // How many bytes Serialize gives.
    std::uint64_t SerializedSize() const;
    bool Adopt(std::shared_ptr<const ReadOnlyFileMap> mapping, std::size_t offset, std::size_t length);
    // Whether the bases are read from a mapped file.
    bool IsMapped() const { return itsMapping != nullptr; }
    // Gives back the memory of the mapped pages that hold the bases [from, to), once read: a pass
    // over a large index would otherwise keep all of it. None on the heap is let go.
    void LetGo(std::uint64_t from, std::uint64_t to) const;

    // The table of where its words lie, when one was built for it; null otherwise. Adding bases
    // drops it.
    const PSeedTable* Seeds() const { return itsSeeds.get(); }
    void AttachSeeds(std::shared_ptr<const PSeedTable> seeds) { itsSeeds = std::move(seeds); }

private:
    struct Layout;

    const char* BasePlane() const
    {
        return itsMapping != nullptr ? itsMappedBases : reinterpret_cast<const char*>(itsBases.data());
    }
    const char* UnknownPlane() const
    {
        return itsMapping != nullptr ? itsMappedBases + 8 * itsWordCount
                                     : reinterpret_cast<const char*>(itsUnknown.data());
    }
    // The words may lie anywhere in a mapped file, so they are copied out rather than cast.
    std::uint64_t WordAt(const char* plane, std::uint64_t word) const
    {
        std::uint64_t value = 0;
        if (word < itsWordCount)
            std::memcpy(&value, plane + 8 * word, sizeof value);
        return value;
    }
    std::uint64_t WindowOf(const char* plane, std::uint64_t position) const
    {
        std::uint64_t word = position / 32;
        unsigned shift = 2 * (position % 32);
        std::uint64_t low = WordAt(plane, word);
        return shift == 0 ? low : (low >> shift) | (WordAt(plane, word + 1) << (64 - shift));
    }
    std::string SerializedHead() const;
    static bool ReadLayout(std::string_view bytes, Layout& layout);
    void Append(unsigned code, bool unknown);

    std::vector<Record> itsRecords;
    std::vector<std::uint64_t> itsBases;
    std::vector<std::uint64_t> itsUnknown;
    std::shared_ptr<const ReadOnlyFileMap> itsMapping;
    std::shared_ptr<const PSeedTable> itsSeeds;
    const char* itsMappedBases = nullptr;  // the unknown plane follows
    std::uint64_t itsWordCount = 0;
    std::uint64_t itsBaseCount = 0;
    std::uint64_t itsKnownCount = 0;
};
