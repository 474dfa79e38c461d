/*
 * Reads a seed table in place from a mapped file and finds the entries whose words begin with
 * given bases. Adopt checks the head and the sizes before it points into the mapping;
 * CheckDirectory proves the bounds of the runs, which Find uses without testing them. Find needs
 * an Adopt that returned true before it. HeadOf writes the numbers in the order Adopt reads them,
 * so the two must change together.
 */
#include "background/PSeedTable.h"

#include "platform/collect/ReadOnlyFileMap.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kFewestDirectoryBases = 4;
constexpr int kMostDirectoryBases = 12;
constexpr std::uint64_t kEntriesARun = 16;

std::array<std::uint64_t, 4> ShapeOfWords()
{
    return {PSeedTable::kWordBases, PSeedTable::kStep, PSeedTable::kMinWidth, PSeedTable::kMostUnknown};
}

} // namespace

int PSeedTable::DirectoryBasesFor(std::uint64_t entries)
{
    int bases = kFewestDirectoryBases;
    // For a million entries 4^7 * 16 = 262,144 is too few and 4^8 * 16 = 1,048,576 is enough,
    // which gives 8 bases.
    while (bases < kMostDirectoryBases && (std::uint64_t{1} << (2 * bases)) * kEntriesARun < entries)
        ++bases;
    return bases;
}

std::string PSeedTable::HeadOf(int directoryBases, std::uint64_t baseCount, std::uint64_t entryCount)
{
    std::string head;
    auto put = [&head](std::uint64_t value) { head.append(reinterpret_cast<const char*>(&value), sizeof value); };
    for (std::uint64_t number : ShapeOfWords())
        put(number);
    put(static_cast<std::uint64_t>(directoryBases));
    put(baseCount);
    put(entryCount);
    return head;
}

std::uint64_t PSeedTable::HeadSize() { return 8 * (ShapeOfWords().size() + 3); }

bool PSeedTable::Adopt(std::shared_ptr<const ReadOnlyFileMap> mapping, std::size_t offset, std::size_t length)
{
    std::string_view whole = mapping->Bytes();
    // The offset is tested first, so that the subtraction after it cannot wrap.
    if (offset > whole.size() || length > whole.size() - offset || length < HeadSize())
        return false;
    std::string_view bytes = whole.substr(offset, length);
    std::array<std::uint64_t, 7> numbers{};
    std::memcpy(numbers.data(), bytes.data(), HeadSize());
    const std::array<std::uint64_t, 4> shape = ShapeOfWords();
    if (!std::equal(shape.begin(), shape.end(), numbers.begin()))
        return false;
    const std::uint64_t directoryBases = numbers[4], baseCount = numbers[5], entryCount = numbers[6];
    // These bounds come before any size is computed from the numbers: they keep the shift small
    // and the product of entries and entry bytes from overflowing.
    if (directoryBases < kFewestDirectoryBases || directoryBases > kMostDirectoryBases || baseCount > kMaxBases
        || entryCount > baseCount / kStep + 1)
        return false;
    itsDirectoryBases = static_cast<int>(directoryBases);
    itsLowBytes = LowBytesFor(itsDirectoryBases);
    itsLowMask = (1u << (8 * itsLowBytes)) - 1;  // at most three bytes
    itsEntryBytes = static_cast<std::size_t>(itsLowBytes) + 4;
    const std::uint64_t directoryBytes = 8 * ((std::uint64_t{1} << (2 * directoryBases)) + 1);
    if (length - HeadSize() < directoryBytes || length - HeadSize() - directoryBytes != entryCount * itsEntryBytes)
        return false;
    itsDirectory = bytes.data() + HeadSize();
    itsEntries = itsDirectory + directoryBytes;
    itsEntryCount = entryCount;
    itsBaseCount = baseCount;
    // Holding the mapping keeps the two pointers above valid as long as the table needs them.
    itsMapping = std::move(mapping);
    return true;
}

bool PSeedTable::CheckDirectory() const
{
    const std::uint64_t buckets = std::uint64_t{1} << (2 * itsDirectoryBases);
    // A start of 0, an end at the entry count and no step back between them put every run within
    // the entries.
    if (DirectoryAt(0) != 0 || DirectoryAt(buckets) != itsEntryCount)
        return false;
    for (std::uint64_t bucket = 0; bucket < buckets; ++bucket)
        if (DirectoryAt(bucket + 1) < DirectoryAt(bucket))
            return false;
    return true;
}

PSeedTable::Range PSeedTable::Find(std::uint32_t prefix, int width) const
{
    if (width <= itsDirectoryBases) {
        // A short prefix covers a row of buckets: 10 bases against a directory of 12 give the 16
        // from prefix * 16 on. The highest prefix ends at the directory's closing number, which is
        // why it holds one more than there are buckets.
        const int spread = 2 * (itsDirectoryBases - width);
        return {DirectoryAt(std::uint64_t{prefix} << spread), DirectoryAt((std::uint64_t{prefix} + 1) << spread)};
    }
    const int lowBases = width - itsDirectoryBases;
    const std::uint64_t bucket = prefix >> (2 * lowBases);
    // A longer prefix picks one bucket and a span of last bases in it: width 14 over a directory
    // of 12 gives low * 16 up to low * 16 + 16. The halving below needs the run sorted by those
    // bases, as the builder leaves it.
    const int spread = 2 * (kWordBases - width);
    const std::uint64_t lowFrom = std::uint64_t{prefix & ((1u << (2 * lowBases)) - 1)} << spread;
    const std::uint64_t lowTo = lowFrom + (std::uint64_t{1} << spread);
    auto firstAtLeast = [this](std::uint64_t from, std::uint64_t to, std::uint64_t low) {
        while (from < to) {
            const std::uint64_t middle = from + (to - from) / 2;
            if (LowAt(middle) < low)
                from = middle + 1;
            else
                to = middle;
        }
        return from;
    };
    const std::uint64_t end = DirectoryAt(bucket + 1);
    const std::uint64_t from = firstAtLeast(DirectoryAt(bucket), end, lowFrom);
    return {from, firstAtLeast(from, end, lowTo)};
}
