#include "background/PBackgroundIndex.h"

#include <cstring>

namespace {

unsigned CodeOf(char upper)
{
    switch (upper) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'T': return 3;
    default: return 4;
    }
}

void PutNumber(std::string& out, std::uint64_t value)
{
    char bytes[8];
    std::memcpy(bytes, &value, sizeof bytes);
    out.append(bytes, sizeof bytes);
}

// Reads from bytes at offset, moving it on; false when the bytes run out.
bool TakeNumber(std::string_view bytes, std::size_t& offset, std::uint64_t& value)
{
    if (bytes.size() - offset < sizeof value)
        return false;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    offset += sizeof value;
    return true;
}

std::uint64_t WordsFor(std::uint64_t bases) { return bases / 32 + 2; }

} // namespace

void PBackgroundIndex::BeginRecord(const std::string& name)
{
    EndRecord();
    itsRecords.push_back({name, itsBaseCount, 0});
}

void PBackgroundIndex::AddLetter(char letter)
{
    char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    unsigned code = CodeOf(upper == 'U' ? 'T' : upper);
    Append(code == 4 ? 0 : code, code == 4);
    ++itsRecords.back().length;
}

void PBackgroundIndex::EndRecord()
{
    if (!itsRecords.empty() && itsRecords.back().length == 0)
        itsRecords.pop_back();
}

void PBackgroundIndex::Append(unsigned code, bool unknown)
{
    while (itsBases.size() < WordsFor(itsBaseCount + 1)) {
        itsBases.push_back(0);
        itsUnknown.push_back(0);
    }
    unsigned shift = 2 * (itsBaseCount % 32);
    itsBases[itsBaseCount / 32] |= static_cast<std::uint64_t>(code) << shift;
    if (unknown)
        itsUnknown[itsBaseCount / 32] |= std::uint64_t{1} << shift;
    else
        ++itsKnownCount;
    ++itsBaseCount;
}

std::uint64_t PBackgroundIndex::WindowOf(const std::vector<std::uint64_t>& words, std::uint64_t position)
{
    std::uint64_t word = position / 32;
    unsigned shift = 2 * (position % 32);
    std::uint64_t low = word < words.size() ? words[word] : 0;
    if (shift == 0)
        return low;
    std::uint64_t high = word + 1 < words.size() ? words[word + 1] : 0;
    return (low >> shift) | (high << (64 - shift));
}

std::string PBackgroundIndex::Serialize() const
{
    std::string out;
    PutNumber(out, itsRecords.size());
    for (const Record& record : itsRecords) {
        PutNumber(out, record.name.size());
        out += record.name;
        PutNumber(out, record.start);
        PutNumber(out, record.length);
    }
    PutNumber(out, itsBaseCount);
    PutNumber(out, itsKnownCount);
    PutNumber(out, itsBases.size());
    for (const std::vector<std::uint64_t>* plane : {&itsBases, &itsUnknown})
        out.append(reinterpret_cast<const char*>(plane->data()), plane->size() * sizeof(std::uint64_t));
    return out;
}

bool PBackgroundIndex::Restore(std::string_view bytes)
{
    std::size_t offset = 0;
    std::uint64_t recordCount = 0;
    if (!TakeNumber(bytes, offset, recordCount) || recordCount > bytes.size())
        return false;
    std::vector<Record> records;
    std::uint64_t expectedStart = 0;
    for (std::uint64_t i = 0; i < recordCount; ++i) {
        Record record;
        std::uint64_t nameLength = 0;
        if (!TakeNumber(bytes, offset, nameLength) || nameLength > bytes.size() - offset)
            return false;
        record.name.assign(bytes.substr(offset, nameLength));
        offset += nameLength;
        if (!TakeNumber(bytes, offset, record.start) || !TakeNumber(bytes, offset, record.length)
            || record.start != expectedStart || record.length == 0 || record.length > kMaxBases)
            return false;
        expectedStart += record.length;
        records.push_back(std::move(record));
    }
    std::uint64_t baseCount = 0, knownCount = 0, wordCount = 0;
    if (!TakeNumber(bytes, offset, baseCount) || !TakeNumber(bytes, offset, knownCount)
        || !TakeNumber(bytes, offset, wordCount) || baseCount != expectedStart || knownCount > baseCount
        || baseCount > kMaxBases || wordCount != WordsFor(baseCount)
        || bytes.size() - offset != 2 * wordCount * sizeof(std::uint64_t))
        return false;
    itsBases.assign(wordCount, 0);
    itsUnknown.assign(wordCount, 0);
    std::memcpy(itsBases.data(), bytes.data() + offset, wordCount * sizeof(std::uint64_t));
    std::memcpy(itsUnknown.data(), bytes.data() + offset + wordCount * sizeof(std::uint64_t),
                wordCount * sizeof(std::uint64_t));
    itsRecords = std::move(records);
    itsBaseCount = baseCount;
    itsKnownCount = knownCount;
    return true;
}
