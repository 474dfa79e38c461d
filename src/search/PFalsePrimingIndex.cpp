#include "search/PFalsePrimingIndex.h"

#include "primer/BaseCode.h"
#include "primer/IupacLetterTable.h"

#include <algorithm>

namespace {

// Segments are counted in a table of 4^length two-bit counts when it is at most 256 KB and
// has at most this many counts per letter of X; a short text is hashed.
constexpr int32_t kLongestIndexedSegment = 10;
constexpr uint64_t kIndexedCountsPerLetter = 32;
constexpr uint64_t kEmptySlot = ~uint64_t{0};
// Counts up to two take two bits.
constexpr uint64_t kCodesPerByte = 4;

void AddByCode(uint8_t* counts, uint64_t code)
{
    uint8_t& byte = counts[static_cast<size_t>(code / kCodesPerByte)];
    const unsigned shift = 2 * static_cast<unsigned>(code % kCodesPerByte);
    if (((byte >> shift) & 3u) < 2) {
        byte = static_cast<uint8_t>(byte + (1u << shift));
    }
}

// Calls add with the 2-bit code of every segment of the length that holds only bases.
template <typename Add>
void ForEachPureSegment(std::string_view x, int32_t length, Add add)
{
    const uint64_t keep = length >= 32 ? ~uint64_t{0} : (uint64_t{1} << (2 * length)) - 1;
    uint64_t code = 0;
    int32_t pureRun = 0;
    for (const char letter : x) {
        const int base = BaseCode(letter);
        if (base < 0) {
            pureRun = 0;
            code = 0;
            continue;
        }
        code = ((code << 2) | static_cast<uint64_t>(base)) & keep;
        if (++pureRun >= length) {
            add(code);
        }
    }
}

uint32_t CountByCode(const uint8_t* counts, uint64_t code)
{
    return (counts[static_cast<size_t>(code / kCodesPerByte)] >> (2 * (code % kCodesPerByte))) & 3u;
}

uint64_t Mix(uint64_t code)
{
    code ^= code >> 31;
    code *= 0x9E3779B97F4A7C15ull;
    return code ^ (code >> 29);
}

}  // namespace

PFalsePrimingIndex::PFalsePrimingIndex(std::string_view x, std::string_view y)
    : itsX(x), itsY(y)
{
}

bool PFalsePrimingIndex::EndSegmentPrimes(int64_t start, int32_t length)
{
    return Primes(start, length, false);
}

bool PFalsePrimingIndex::AnyWindowPrimes(int64_t first, int64_t last, int32_t length)
{
    if (length < 1 || length > kLongestCodedSegment || first < 0) {
        for (int64_t start = first; start <= last; ++start) {
            if (Primes(start, length, true)) {
                return true;
            }
        }
        return false;
    }
    const Verdicts& verdicts = VerdictsFor(length);
    const int64_t end = std::min(last + 1, static_cast<int64_t>(verdicts.size()));
    for (int64_t start = first; start < end; ++start) {
        const uint8_t verdict = verdicts[static_cast<size_t>(start)];
        if (verdict == kPrimes || (verdict == kSearch && PrimesAt(start, length, true))) {
            return true;
        }
    }
    for (int64_t start = std::max(first, end); start <= last; ++start) {
        if (Primes(start, length, true)) {
            return true;
        }
    }
    return false;
}

const PFalsePrimingIndex::Verdicts& PFalsePrimingIndex::MakeVerdicts(int32_t length)
{
    Verdicts& verdicts = itsVerdicts[static_cast<size_t>(length)].emplace(itsX.size(), kSearch);
    const size_t both = std::min(itsX.size(), itsY.size());
    TableFor(length).WithCounts([&](auto count) {
        FillVerdicts(itsX.data(), itsY.data(), both, length, count, verdicts.data());
    });
    return verdicts;
}

// Rolling codes: X's segment ending at e, and Y's segment ending at e read backwards. Through
// plain pointers and a count by value: a byte stored through a member makes the members be
// read again.
template <typename Count>
void PFalsePrimingIndex::FillVerdicts(const char* x, const char* y, size_t both, int32_t length, Count count,
                                      uint8_t* out)
{
    const uint64_t keep = (uint64_t{1} << (2 * length)) - 1;
    uint64_t own = 0;
    uint64_t reversed = 0;
    int32_t ownRun = 0;
    int32_t reversedRun = 0;
    for (size_t e = 0; e < both; ++e) {
        const int ownBase = BaseCode(x[e]);
        const int reversedBase = BaseCode(y[e]);
        ownRun = ownBase < 0 ? 0 : ownRun + 1;
        reversedRun = reversedBase < 0 ? 0 : reversedRun + 1;
        own = ((own << 2) | static_cast<uint64_t>(std::max(ownBase, 0))) & keep;
        reversed = (reversed >> 2) | (static_cast<uint64_t>(std::max(reversedBase, 0)) << (2 * (length - 1)));
        if (ownRun >= length && reversedRun >= length) {
            const size_t p = e + 1 - static_cast<size_t>(length);
            out[p] = count(own) >= 2 || count(reversed) >= 1 ? kPrimes : kClear;
        }
    }
}

// A segment that reaches outside a text holds a position that matches nothing, so it occurs
// nowhere; an empty segment tests nothing.
bool PFalsePrimingIndex::Primes(int64_t start, int32_t length, bool starred)
{
    if (length < 1 || start < 0) {
        return false;
    }
    if (length <= kLongestCodedSegment) {
        const Verdicts& verdicts = VerdictsFor(length);
        if (start < static_cast<int64_t>(verdicts.size()) && verdicts[static_cast<size_t>(start)] != kSearch) {
            return verdicts[static_cast<size_t>(start)] == kPrimes;
        }
    }
    return PrimesAt(start, length, starred);
}

bool PFalsePrimingIndex::PrimesAt(int64_t start, int32_t length, bool starred)
{
    const auto fits = [&](std::string_view text) { return start + length <= static_cast<int64_t>(text.size()); };
    uint64_t code = 0;
    if (fits(itsX)) {
        // A pure segment taken from X occurs at its own start, so a second one lies elsewhere.
        if (length <= kLongestCodedSegment && EncodeAt(itsX, start, length, false, code)) {
            if (TableFor(length).Count(code) >= 2) {
                return true;
            }
        } else if (OccursElsewhere(Segment(itsX, start, length, false, starred), start)) {
            return true;
        }
    }
    if (!fits(itsY)) {
        return false;
    }
    if (length <= kLongestCodedSegment && EncodeAt(itsY, start, length, true, code)) {
        return TableFor(length).Count(code) >= 1;
    }
    return itsX.find(Segment(itsY, start, length, true, starred)) != std::string_view::npos;
}

std::string PFalsePrimingIndex::Segment(std::string_view text, int64_t start, int32_t length, bool reversed,
                                        bool starred)
{
    std::string segment(text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
    if (reversed) {
        std::reverse(segment.begin(), segment.end());
    }
    if (starred) {
        std::replace_if(segment.begin(), segment.end(), [](char letter) { return !IupacLetterTable::IsPlainBase(letter); }, '*');
    }
    return segment;
}

bool PFalsePrimingIndex::OccursElsewhere(const std::string& segment, int64_t ownStart) const
{
    const size_t first = itsX.find(segment);
    if (first == std::string_view::npos) {
        return false;
    }
    if (static_cast<int64_t>(first) != ownStart) {
        return true;
    }
    return itsX.find(segment, first + 1) != std::string_view::npos;
}

const PFalsePrimingIndex::SegmentTable& PFalsePrimingIndex::TableFor(int32_t length)
{
    std::optional<SegmentTable>& table = itsTables[static_cast<size_t>(length)];
    if (!table) {
        table.emplace(itsX, length);
    }
    return *table;
}

bool PFalsePrimingIndex::EncodeAt(std::string_view text, int64_t start, int32_t length, bool reversed,
                                  uint64_t& code)
{
    code = 0;
    for (int32_t j = 0; j < length; ++j) {
        const int64_t at = reversed ? start + length - 1 - j : start + j;
        const int base = BaseCode(text[static_cast<size_t>(at)]);
        if (base < 0) {
            return false;
        }
        code = (code << 2) | static_cast<uint64_t>(base);
    }
    return true;
}

PFalsePrimingIndex::SegmentTable::SegmentTable(std::string_view x, int32_t length)
    : itsIndexedByCode(length <= kLongestIndexedSegment &&
                       (uint64_t{1} << (2 * length)) <= kIndexedCountsPerLetter * x.size())
{
    if (itsIndexedByCode) {
        itsCounts.assign(std::max<size_t>((size_t{1} << (2 * length)) / kCodesPerByte, 1), 0);
        // Through a plain pointer: a byte stored through a member makes the members be read again.
        uint8_t* const counts = itsCounts.data();
        ForEachPureSegment(x, length, [counts](uint64_t code) { AddByCode(counts, code); });
        return;
    }
    size_t capacity = 1024;
    while (capacity < 2 * x.size()) {
        capacity *= 2;
    }
    itsCodes.assign(capacity, kEmptySlot);
    itsCounts.assign(capacity, 0);
    itsMask = capacity - 1;
    ForEachPureSegment(x, length, [this](uint64_t code) { AddHashed(code); });
}

// Inline, as are Count and Slot: the tables and the verdicts call them once a letter.
inline void PFalsePrimingIndex::SegmentTable::AddHashed(uint64_t code)
{
    const size_t slot = Slot(code);
    itsCodes[slot] = code;
    if (itsCounts[slot] < 2) {
        ++itsCounts[slot];
    }
}

inline uint32_t PFalsePrimingIndex::SegmentTable::Count(uint64_t code) const
{
    return itsIndexedByCode ? CountByCode(itsCounts.data(), code) : itsCounts[Slot(code)];
}

template <typename Use>
void PFalsePrimingIndex::SegmentTable::WithCounts(Use use) const
{
    if (itsIndexedByCode) {
        const uint8_t* const counts = itsCounts.data();
        use([counts](uint64_t code) { return CountByCode(counts, code); });
        return;
    }
    use([this](uint64_t code) { return uint32_t{itsCounts[Slot(code)]}; });
}

inline size_t PFalsePrimingIndex::SegmentTable::Slot(uint64_t code) const
{
    size_t slot = static_cast<size_t>(Mix(code)) & itsMask;
    while (itsCodes[slot] != kEmptySlot && itsCodes[slot] != code) {
        slot = (slot + 1) & itsMask;
    }
    return slot;
}
