#pragma once
// One codon table: an organism's name and, for each of 21 amino-acid slots (A C D ... Y, then
// stop), one degenerate IUPAC codon covering the slot's codons and nine codon entries, of which
// at most eight are used (used ones first, then "   "). The record of data/CODON.TBL.

#include "platform/collect/RWCString.h"
#include "platform/collect/RWCollectable.h"

#include <array>
#include <cstddef>
#include <vector>

class POrganism : public RWCollectable {
public:
    static constexpr RWClassID classId = 0x507F;
    static constexpr std::size_t slotCount = 21;
    static constexpr std::size_t codonsPerSlot = 9;
    static constexpr std::size_t maxUsedCodons = 8;
    // The editor's limit, in characters; a stored name beyond it is damaged.
    static constexpr std::size_t maxNameLength = 25;
    static constexpr std::size_t stopSlot = 20;

    static constexpr std::array<const char*, slotCount> OneLetterNames{
        "A", "C", "D", "E", "F", "G", "H", "I", "K", "L", "M",
        "N", "P", "Q", "R", "S", "T", "V", "W", "Y", "-"};
    static constexpr std::array<const char*, slotCount> ThreeLetterNames{
        "Ala", "Cys", "Asp", "Glu", "Phe", "Gly", "His", "Ile", "Lys", "Leu", "Met",
        "Asn", "Pro", "Gln", "Arg", "Ser", "Thr", "Val", "Trp", "Tyr", "STP"};

    // Empty name and empty strings; filled by restoring or by the setters.
    POrganism();

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;
    // By the names' bytes: 0 equal, +1 this name greater, -1 otherwise.
    int compareTo(const RWCollectable* other) const override;

    using RWCollectable::restoreGuts;
    using RWCollectable::saveGuts;
    // Name, 21 degenerate codons, 189 codons. A table that breaks the rules above throws
    // RWExternalErr.
    void restoreGuts(RWFile& file) override;
    void saveGuts(RWFile& file) const override;

    const RWCString& GetName() const { return name_; }
    void SetName(const RWCString& name) { name_ = name; }
    const RWCString& GetDegenerateCodon(std::size_t slot) const { return degenerateCodons_.at(slot); }
    const RWCString& GetCodon(std::size_t slot, std::size_t index) const;
    // The slot's used codons in order; false, with nothing changed, for more than eight or
    // for one that is not three of A, C, G and T. Rebuilds the slot's degenerate codon.
    bool SetCodons(std::size_t slot, const std::vector<RWCString>& codons);

    // The IUPAC letters that cover the codons position by position; "***" for none.
    static RWCString DegenerateCodonOf(const std::vector<RWCString>& codons);

private:
    static constexpr const char* unusedCodon = "   ";

    void CheckRestored() const;
    std::vector<RWCString> UsedCodons(std::size_t slot) const;

    RWCString name_;
    std::array<RWCString, slotCount> degenerateCodons_;
    std::array<RWCString, slotCount * codonsPerSlot> codons_;
};
