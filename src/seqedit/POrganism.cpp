#include "seqedit/POrganism.h"

#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/TextLength.h"

#include <algorithm>

namespace {

const auto organismRegistration = RWFactoryRegistration::of<POrganism>(POrganism::classId, "POrganism");

// IUPAC letter for each set of bases, A = 8, C = 4, G = 2, T = 1.
constexpr char iupacBySet[] = "*TGKCYSBAWRDMHVN";

int BaseBit(char base)
{
    switch (base) {
    case 'A':
        return 8;
    case 'C':
        return 4;
    case 'G':
        return 2;
    case 'T':
        return 1;
    default:
        return 0;
    }
}

bool IsCodon(const RWCString& codon)
{
    return codon.length() == 3 && BaseBit(codon(0)) && BaseBit(codon(1)) && BaseBit(codon(2));
}

// The editor takes any text but control characters.
bool IsStoredName(const RWCString& name)
{
    const std::string& bytes = name.str();
    return !bytes.empty() && TextLength::Of(bytes) <= POrganism::maxNameLength &&
           std::all_of(bytes.begin(), bytes.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte >= 0x20 && byte != 0x7F;
           });
}

} // namespace

POrganism::POrganism() = default;

RWCollectable* POrganism::newSpecies() const
{
    return new POrganism;
}

RWCollectable* POrganism::copy() const
{
    return new POrganism(*this);
}

RWClassID POrganism::isA() const
{
    return classId;
}

int POrganism::compareTo(const RWCollectable* other) const
{
    // A damaged store may put other classes beside tables in one sorted collection.
    const auto* table = dynamic_cast<const POrganism*>(other);
    if (table == nullptr)
        return RWCollectable::compareTo(other);
    const RWCString& otherName = table->name_;
    if (name_ == otherName)
        return 0;
    return name_.compareTo(otherName) > 0 ? 1 : -1;
}

void POrganism::restoreGuts(RWFile& file)
{
    name_.restoreFrom(file);
    for (RWCString& codon : degenerateCodons_)
        codon.restoreFrom(file);
    for (RWCString& codon : codons_)
        codon.restoreFrom(file);
    CheckRestored();
}

void POrganism::saveGuts(RWFile& file) const
{
    name_.saveOn(file);
    for (const RWCString& codon : degenerateCodons_)
        codon.saveOn(file);
    for (const RWCString& codon : codons_)
        codon.saveOn(file);
}

void POrganism::CheckRestored() const
{
    if (!IsStoredName(name_))
        throw RWExternalErr("codon table with an invalid name");
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        std::vector<RWCString> used = UsedCodons(slot);
        for (std::size_t i = used.size(); i < codonsPerSlot; ++i) {
            if (!(GetCodon(slot, i) == unusedCodon))
                throw RWExternalErr("codon table " + name_.str() + ": a codon is not three of A, C, G, T");
        }
        if (used.size() > maxUsedCodons || !(degenerateCodons_[slot] == DegenerateCodonOf(used)))
            throw RWExternalErr("codon table " + name_.str() + ": the codons of " + ThreeLetterNames[slot] +
                                " do not match");
    }
}

const RWCString& POrganism::GetCodon(std::size_t slot, std::size_t index) const
{
    return codons_.at(slot * codonsPerSlot + index);
}

std::vector<RWCString> POrganism::UsedCodons(std::size_t slot) const
{
    std::vector<RWCString> used;
    for (std::size_t i = 0; i < codonsPerSlot && IsCodon(GetCodon(slot, i)); ++i)
        used.push_back(GetCodon(slot, i));
    return used;
}

bool POrganism::SetCodons(std::size_t slot, const std::vector<RWCString>& codons)
{
    if (slot >= slotCount || codons.size() > maxUsedCodons || !std::all_of(codons.begin(), codons.end(), IsCodon))
        return false;
    for (std::size_t i = 0; i < codonsPerSlot; ++i)
        codons_[slot * codonsPerSlot + i] = i < codons.size() ? codons[i] : RWCString(unusedCodon);
    degenerateCodons_[slot] = DegenerateCodonOf(codons);
    return true;
}

RWCString POrganism::DegenerateCodonOf(const std::vector<RWCString>& codons)
{
    RWCString degenerate;
    for (std::size_t position = 0; position < 3; ++position) {
        int set = 0;
        for (const RWCString& codon : codons) {
            if (position < codon.length())
                set |= BaseBit(codon(position));
        }
        degenerate += iupacBySet[set];
    }
    return degenerate;
}
