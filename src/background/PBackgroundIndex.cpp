/*
 * Packs letters into two bit planes on the heap, or reads both planes from a mapped file, and
 * turns the whole into bytes and back. A record is built by BeginRecord, then AddLetter for its
 * letters, then EndRecord, and its bases follow those of the record before. Serialize writes a
 * head of counts and records, then the base plane and the unknown plane; Adopt has ReadLayout
 * check those same bytes before it takes them. itsWordCount is the length of each plane in either
 * state, so the readers need not know which one holds.
 */
#include "background/PBackgroundIndex.h"

#include "background/PSeedTable.h"
#include "platform/collect/ReadOnlyFileMap.h"

#include <algorithm>

namespace {

// Codes 0 to 3 fit the two bits of a base; 4 never reaches the plane and only tells AddLetter that
// the letter is unknown.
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

// Numbers go out in the machine's own byte order, as TakeNumber reads them.
void AppendNumber(std::string& out, std::uint64_t value)
{
    char bytes[8];
    std::memcpy(bytes, &value, sizeof bytes);
    out.append(bytes, sizeof bytes);
}

// Reads from bytes at offset, moving it on; false when the bytes run out.
bool TakeNumber(std::string_view bytes, std::size_t& offset, std::uint64_t& value)
{
    // offset must not be past the end, or this unsigned subtraction would wrap.
    if (bytes.size() - offset < sizeof value)
        return false;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    offset += sizeof value;
    return true;
}

// Leaves at least one zero word after the last base: 33 bases fill two words and get 3.
std::uint64_t WordsFor(std::uint64_t bases) { return bases / 32 + 2; }

} // namespace

// What the serialized header says, checked against the bytes that follow it.
struct PBackgroundIndex::Layout {
    std::vector<Record> records;
    std::uint64_t baseCount = 0;
    std::uint64_t knownCount = 0;
    std::uint64_t wordCount = 0;
    std::size_t planesOffset = 0;
};

void PBackgroundIndex::Reserve(std::uint64_t bases)
{
    if (itsMapping == nullptr) {
        itsBases.reserve(WordsFor(bases));
        itsUnknown.reserve(WordsFor(bases));
    }
}

void PBackgroundIndex::BeginRecord(const std::string& name)
{
    // The table describes the bases as they were, so it goes before they change.
    itsSeeds.reset();
    if (itsMapping != nullptr) {
        // Grows on the heap from here on.
        itsBases.assign(itsWordCount, 0);
        itsUnknown.assign(itsWordCount, 0);
        // Both copies must come before the reset, since BasePlane and UnknownPlane point into the
        // mapping while it is held.
        std::memcpy(itsBases.data(), BasePlane(), itsWordCount * sizeof(std::uint64_t));
        std::memcpy(itsUnknown.data(), UnknownPlane(), itsWordCount * sizeof(std::uint64_t));
        itsMapping.reset();
    }
    EndRecord();
    itsRecords.push_back({name, itsBaseCount, 0});
}

void PBackgroundIndex::AddLetter(char letter)
{
    char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    // U is stored as T, so RNA letters match like DNA.
    unsigned code = CodeOf(upper == 'U' ? 'T' : upper);
    // An unknown letter puts 0, the code of A, in the base plane; only the unknown plane tells the
    // two apart.
    Append(code == 4 ? 0 : code, code == 4);
    // Needs a record begun before, as back() of an empty vector is undefined.
    ++itsRecords.back().length;
}

void PBackgroundIndex::EndRecord()
{
    // An empty record added nothing to itsBaseCount, so dropping it leaves no gap between starts.
    if (!itsRecords.empty() && itsRecords.back().length == 0)
        itsRecords.pop_back();
}

void PBackgroundIndex::Append(unsigned code, bool unknown)
{
    while (itsBases.size() < WordsFor(itsBaseCount + 1)) {
        itsBases.push_back(0);
        itsUnknown.push_back(0);
    }
    itsWordCount = itsBases.size();
    // The base numbered 33 goes to word 1 at shift 2. The OR is enough because new words are zero
    // and each position is written once.
    unsigned shift = 2 * (itsBaseCount % 32);
    itsBases[itsBaseCount / 32] |= static_cast<std::uint64_t>(code) << shift;
    if (unknown)
        itsUnknown[itsBaseCount / 32] |= std::uint64_t{1} << shift;
    else
        ++itsKnownCount;
    ++itsBaseCount;
}

// The order of these fields must stay that of ReadLayout.
std::string PBackgroundIndex::SerializedHead() const
{
    std::string out;
    AppendNumber(out, itsRecords.size());
    for (const Record& record : itsRecords) {
        AppendNumber(out, record.name.size());
        out += record.name;
        AppendNumber(out, record.start);
        AppendNumber(out, record.length);
    }
    AppendNumber(out, itsBaseCount);
    AppendNumber(out, itsKnownCount);
    AppendNumber(out, itsWordCount);
    return out;
}

std::uint64_t PBackgroundIndex::SerializedSize() const
{
    return SerializedHead().size() + 2 * itsWordCount * sizeof(std::uint64_t);
}

std::string PBackgroundIndex::Serialize() const
{
    std::string out;
    Serialize(std::size_t{1} << 20, [&out](std::string_view piece) {
        out += piece;
        return true;
    });
    return out;
}

void PBackgroundIndex::Serialize(std::size_t pieceSize, const std::function<bool(std::string_view)>& put) const
{
    if (!put(SerializedHead()))
        return;
    for (const char* plane : {BasePlane(), UnknownPlane()}) {
        std::string_view bytes(plane, itsWordCount * sizeof(std::uint64_t));
        // pieceSize must be above zero, or the view would never shrink.
        for (; !bytes.empty(); bytes.remove_prefix(std::min(pieceSize, bytes.size())))
            if (!put(bytes.substr(0, pieceSize)))
                return;
    }
}

bool PBackgroundIndex::ReadLayout(std::string_view bytes, Layout& layout)
{
    std::size_t offset = 0;
    std::uint64_t recordCount = 0;
    // A record takes more than one byte, so a count above the size is false and is refused before
    // the loop.
    if (!TakeNumber(bytes, offset, recordCount) || recordCount > bytes.size())
        return false;
    std::uint64_t expectedStart = 0;
    for (std::uint64_t i = 0; i < recordCount; ++i) {
        Record record;
        std::uint64_t nameLength = 0;
        if (!TakeNumber(bytes, offset, nameLength) || nameLength > bytes.size() - offset)
            return false;
        record.name.assign(bytes.substr(offset, nameLength));
        offset += nameLength;
        // Records must follow one another from 0 without gaps, and an empty one is refused, as
        // EndRecord keeps none.
        if (!TakeNumber(bytes, offset, record.start) || !TakeNumber(bytes, offset, record.length)
            || record.start != expectedStart || record.length == 0 || record.length > kMaxBases)
            return false;
        expectedStart += record.length;
        layout.records.push_back(std::move(record));
    }
    // The planes must fill the rest exactly: 100 bases need 5 words a plane, so 80 bytes.
    if (!TakeNumber(bytes, offset, layout.baseCount) || !TakeNumber(bytes, offset, layout.knownCount)
        || !TakeNumber(bytes, offset, layout.wordCount) || layout.baseCount != expectedStart
        || layout.knownCount > layout.baseCount || layout.baseCount > kMaxBases
        || layout.wordCount != WordsFor(layout.baseCount)
        || bytes.size() - offset != 2 * layout.wordCount * sizeof(std::uint64_t))
        return false;
    layout.planesOffset = offset;
    return true;
}

void PBackgroundIndex::LetGo(std::uint64_t from, std::uint64_t to) const
{
    if (itsMapping == nullptr || from >= to)
        return;
    const auto planeOffset = static_cast<std::size_t>(itsMappedBases - itsMapping->Bytes().data());
    // Rounds outward to whole words: bases 40 to 70 give words 1 and 2, which hold 32 to 95.
    const std::uint64_t firstWord = from / 32, endWord = std::min(itsWordCount, (to + 31) / 32);
    for (std::uint64_t plane = 0; plane < 2 && firstWord < endWord; ++plane)
        itsMapping->LetGo(planeOffset + 8 * (plane * itsWordCount + firstWord), 8 * (endWord - firstWord));
}

bool PBackgroundIndex::Adopt(std::shared_ptr<const ReadOnlyFileMap> mapping, std::size_t offset, std::size_t length)
{
    std::string_view whole = mapping->Bytes();
    Layout layout;
    // offset is tested first so that the subtraction cannot wrap. Nothing is assigned until the
    // layout is accepted, so a refusal leaves the index as it was.
    if (offset > whole.size() || length > whole.size() - offset || !ReadLayout(whole.substr(offset, length), layout))
        return false;
    itsBases = {};
    itsUnknown = {};
    itsSeeds.reset();
    itsMappedBases = whole.data() + offset + layout.planesOffset;
    itsMapping = std::move(mapping);
    itsRecords = std::move(layout.records);
    itsWordCount = layout.wordCount;
    itsBaseCount = layout.baseCount;
    itsKnownCount = layout.knownCount;
    return true;
}
