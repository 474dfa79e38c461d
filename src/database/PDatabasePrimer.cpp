#include "database/PDatabasePrimer.h"

#include "store/PMessageSink.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWvistream.h"
#include "platform/collect/RWvostream.h"
#include "platform/collect/TextLength.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kNameTaken =
    "There is already a primer with this name in the current database. Please enter a different name.";
constexpr const char* kSequenceTaken =
    "There is already a primer with this sequence in the current database. Please enter a different sequence.";

// Database order holds only while primers compare by name first; the switch is program-wide,
// so it is on for one operation and off after it.
class SortByNameScope {
public:
    SortByNameScope() { PCPrimer::SetSortByName(1); }
    ~SortByNameScope() { PCPrimer::SetSortByName(0); }
    SortByNameScope(const SortByNameScope&) = delete;
    SortByNameScope& operator=(const SortByNameScope&) = delete;
};

bool SameName(const RWCString* left, const RWCString* right)
{
    return left != nullptr && right != nullptr && *left == *right;
}

bool SameOptionalName(const RWCString* left, const RWCString* right)
{
    return (left == nullptr && right == nullptr) || SameName(left, right);
}

// The primer constructor takes an anti-sense primer's letters 3' to 5'.
PCPrimer MakePrimer(const RWCString* name, const RWCString& sequence, int position, std::int16_t strand,
                    std::int16_t mark)
{
    const std::string& letters = sequence.str();
    const RWCString along = strand ? sequence : RWCString(std::string(letters.rbegin(), letters.rend()));
    return PCPrimer(name, along, position, strand, mark, 0);
}

bool IsSoundPrimer(const PCPrimer& primer)
{
    const std::string& letters = primer.GetSequence().str();
    return !letters.empty() && letters.size() <= PDatabasePrimer::kMaxPrimerLength && primer.GetPosition() >= 0 &&
           std::all_of(letters.begin(), letters.end(), [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}

} // namespace

PDatabasePrimer::PDatabasePrimer() = default;

PDatabasePrimer::PDatabasePrimer(std::string databaseName, const std::vector<PCPrimer>& given, bool isCommitted)
    : name(std::move(databaseName)), committed(isCommitted)
{
    const SortByNameScope byName;
    for (const PCPrimer& primer : given)
        Insert(primer);
}

void PDatabasePrimer::Sort()
{
    const SortByNameScope byName;
    SortByName();
}

void PDatabasePrimer::SortByName()
{
    if (!sortPending)
        return;
    std::stable_sort(primers.begin(), primers.end(),
                     [](const PCPrimer& left, const PCPrimer& right) { return left.compareTo(&right) < 0; });
    sortPending = false;
}

std::size_t PDatabasePrimer::Insert(PCPrimer primer)
{
    SortByName();
    const auto place = std::upper_bound(primers.begin(), primers.end(), primer,
                                        [](const PCPrimer& left, const PCPrimer& right) {
                                            return left.compareTo(&right) < 0;
                                        });
    return static_cast<std::size_t>(primers.insert(place, std::move(primer)) - primers.begin());
}

bool PDatabasePrimer::HasSequence(const RWCString& sequence, std::size_t skipped) const
{
    for (std::size_t index = 0; index < primers.size(); ++index)
        if (index != skipped && primers[index].GetSequence() == sequence)
            return true;
    return false;
}

bool PDatabasePrimer::AddPrimer(const RWCString* primerName, const RWCString& sequence, int position,
                                std::int16_t strand, bool quiet, std::int16_t mark, PMessageSink& messages)
{
    if (primers.size() >= kMaxPrimers) {
        messages.Note("Database can only hold " + std::to_string(kMaxPrimers) +
                      " primers. Please add new primer database.");
        return false;
    }
    for (const PCPrimer& primer : primers) {
        if (quiet) {
            if (primer.GetSequence() == sequence) {
                skippedDuplicate = true;
                return false;
            }
            continue;
        }
        if (SameName(primerName, primer.GetName())) {
            messages.Warning(kNameTaken);
            return false;
        }
        if (primer.GetSequence() == sequence) {
            messages.Warning(kSequenceTaken);
            return false;
        }
    }
    const SortByNameScope byName;
    Insert(MakePrimer(primerName, sequence, position, strand, mark));
    return true;
}

PDatabasePrimer::Replacement PDatabasePrimer::ReplacePrimer(const RWCString* primerName, const RWCString& sequence,
                                                            std::size_t index, int position, std::int16_t strand,
                                                            std::int16_t mark, PMessageSink& messages)
{
    Replacement result;
    const PCPrimer& old = primers.at(index);
    result.changed = !(old.GetSequence() == sequence && SameOptionalName(old.GetName(), primerName) &&
                       old.GetPosition() == position && (old.GetStrand() != 0) == (strand != 0));
    for (std::size_t other = 0; other < primers.size(); ++other) {
        if (other == index)
            continue;
        const RWCString* otherName = primers[other].GetName();
        if (primerName != nullptr && otherName != nullptr) {
            if (*primerName == *otherName) {
                messages.Warning(kNameTaken);
                return result;
            }
        } else if (primers[other].GetSequence() == sequence) {
            messages.Warning(kSequenceTaken);
            return result;
        }
    }
    primers[index] = MakePrimer(primerName, sequence, position, strand, mark);
    sortPending = true;
    result.index = index;
    result.accepted = true;
    return result;
}

void PDatabasePrimer::RemovePrimers(const std::vector<std::size_t>& indices)
{
    std::size_t removed = 0;
    for (std::size_t index : indices) {
        const std::size_t now = index - removed;
        if (now >= primers.size())
            break;
        primers.erase(primers.begin() + static_cast<std::ptrdiff_t>(now));
        ++removed;
    }
}

void PDatabasePrimer::SetAllMarks(std::int16_t mark)
{
    for (PCPrimer& primer : primers)
        primer.SetMark(mark);
}

bool PDatabasePrimer::AllMarked() const
{
    return std::all_of(primers.begin(), primers.end(), [](const PCPrimer& primer) { return primer.GetMark() != 0; });
}

void PDatabasePrimer::Rename(const std::string& newName, PMessageSink& messages)
{
    if (newName == name)
        messages.Warning(kNameTaken);
    name = newName;
}

void PDatabasePrimer::SaveTo(RWvostream& stream) const
{
    stream << static_cast<int>(primers.size());
    for (const PCPrimer& primer : primers)
        primer.saveGuts(stream);
    stream << RWCString(name);
}

void PDatabasePrimer::RestoreFrom(RWvistream& stream)
{
    int count = 0;
    stream >> count;
    if (count < 0 || static_cast<std::size_t>(count) > kMaxPrimers)
        throw RWExternalErr("A primer database holds " + std::to_string(count) + " primers; at most " +
                            std::to_string(kMaxPrimers) + " are possible.");
    std::vector<PCPrimer> read;
    read.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        PCPrimer primer;
        primer.restoreGuts(stream);
        if (!IsSoundPrimer(primer))
            throw RWExternalErr("A stored primer has letters or a position that no primer can have.");
        read.push_back(std::move(primer));
    }
    const std::string readName = stream.getString(TextLength::MostBytes(kMaxNameLength));
    if (readName.empty())
        throw RWExternalErr("A primer database has no name.");
    if (TextLength::Of(readName) > kMaxNameLength)
        throw RWExternalErr("A primer database name has more than " + std::to_string(kMaxNameLength) + " characters.");
    const SortByNameScope byName;
    primers.clear();
    for (PCPrimer& primer : read)
        Insert(std::move(primer));
    name = readName;
}
