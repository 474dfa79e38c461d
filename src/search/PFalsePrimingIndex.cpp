#include "search/PFalsePrimingIndex.h"

#include <algorithm>

namespace {

constexpr int32_t kLongestCodedSegment = 31;
constexpr uint64_t kEmptySlot = ~uint64_t{0};

int BaseCode(char letter)
{
    switch (letter) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'T': return 3;
    default: return -1;
    }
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

bool PFalsePrimingIndex::WindowPrimes(int64_t start, int32_t length)
{
    return Primes(start, length, true);
}

// A segment that reaches outside a text holds a position that matches nothing, so it occurs
// nowhere; an empty segment tests nothing.
bool PFalsePrimingIndex::Primes(int64_t start, int32_t length, bool starred)
{
    if (length < 1 || start < 0) {
        return false;
    }
    const auto fits = [&](std::string_view text) { return start + length <= static_cast<int64_t>(text.size()); };
    const auto star = [&](char letter) { return starred && !IsBase(letter) ? '*' : letter; };
    if (fits(itsX)) {
        std::string segment(itsX.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
        std::transform(segment.begin(), segment.end(), segment.begin(), star);
        if (OccursElsewhere(segment, start)) {
            return true;
        }
    }
    if (fits(itsY)) {
        std::string reversed(itsY.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
        std::reverse(reversed.begin(), reversed.end());
        std::transform(reversed.begin(), reversed.end(), reversed.begin(), star);
        return OccursAnywhere(reversed);
    }
    return false;
}

bool PFalsePrimingIndex::OccursElsewhere(const std::string& segment, int64_t ownStart)
{
    uint64_t code = 0;
    const int32_t length = static_cast<int32_t>(segment.size());
    if (length <= kLongestCodedSegment && Encode(segment, code)) {
        // A pure segment taken from X occurs at its own start, so a second one lies elsewhere.
        return TableFor(length).Count(code) >= 2;
    }
    const size_t first = itsX.find(segment);
    if (first == std::string_view::npos) {
        return false;
    }
    if (static_cast<int64_t>(first) != ownStart) {
        return true;
    }
    return itsX.find(segment, first + 1) != std::string_view::npos;
}

bool PFalsePrimingIndex::OccursAnywhere(const std::string& segment)
{
    uint64_t code = 0;
    const int32_t length = static_cast<int32_t>(segment.size());
    if (length <= kLongestCodedSegment && Encode(segment, code)) {
        return TableFor(length).Count(code) >= 1;
    }
    return itsX.find(segment) != std::string_view::npos;
}

const PFalsePrimingIndex::SegmentTable& PFalsePrimingIndex::TableFor(int32_t length)
{
    auto found = itsTables.find(length);
    if (found == itsTables.end()) {
        found = itsTables.try_emplace(length, itsX, length).first;
    }
    return found->second;
}

bool PFalsePrimingIndex::IsBase(char letter)
{
    return BaseCode(letter) >= 0;
}

bool PFalsePrimingIndex::Encode(const std::string& segment, uint64_t& code)
{
    code = 0;
    for (const char letter : segment) {
        const int base = BaseCode(letter);
        if (base < 0) {
            return false;
        }
        code = (code << 2) | static_cast<uint64_t>(base);
    }
    return true;
}

PFalsePrimingIndex::SegmentTable::SegmentTable(std::string_view x, int32_t length)
{
    size_t capacity = 1024;
    while (capacity < 2 * x.size()) {
        capacity *= 2;
    }
    itsCodes.assign(capacity, kEmptySlot);
    itsCounts.assign(capacity, 0);
    itsMask = capacity - 1;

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
            const size_t slot = Slot(code);
            itsCodes[slot] = code;
            ++itsCounts[slot];
        }
    }
}

uint32_t PFalsePrimingIndex::SegmentTable::Count(uint64_t code) const
{
    return itsCounts[Slot(code)];
}

size_t PFalsePrimingIndex::SegmentTable::Slot(uint64_t code) const
{
    size_t slot = static_cast<size_t>(Mix(code)) & itsMask;
    while (itsCodes[slot] != kEmptySlot && itsCodes[slot] != code) {
        slot = (slot + 1) & itsMask;
    }
    return slot;
}
