#pragma once
// One named row of a multiple alignment: upper-case letters with '-' for gaps.

#include "platform/collect/RWCString.h"
#include "platform/collect/RWCollectable.h"

class PMSCollectableSeq : public RWCollectable {
public:
    static constexpr RWClassID classId = 3000;
    // Longer rows than any alignment the program makes mean a damaged file.
    static constexpr std::size_t maxNameLength = 1024;
    static constexpr std::size_t maxSequenceLength = 1u << 20;

    PMSCollectableSeq() = default;
    PMSCollectableSeq(RWCString name, RWCString sequence);

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;

    using RWCollectable::restoreGuts;
    using RWCollectable::saveGuts;
    // Name, then sequence; a name or sequence that no alignment can hold throws RWExternalErr,
    // on saving as on restoring.
    void restoreGuts(RWFile& file) override;
    void saveGuts(RWFile& file) const override;

    RWCString GetName() const { return name_; }
    void SetName(const RWCString& name) { name_ = name; }
    const RWCString& GetSequence() const { return sequence_; }
    RWCString SetSequence(const RWCString& text);
    RWCString AppendSequence(const RWCString& text);

private:
    RWCString name_;
    RWCString sequence_;
};
