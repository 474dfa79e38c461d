#pragma once
// A string as a collectable; equal and ordered by its bytes.

#include "platform/collect/RWCString.h"
#include "platform/collect/RWCollectable.h"

class RWCollectableString : public RWCollectable, public RWCString {
public:
    RWCollectableString() = default;
    RWCollectableString(const char* text) : RWCString(text) {}
    RWCollectableString(const RWCString& text) : RWCString(text) {}

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;
    using RWCString::compareTo;
    int compareTo(const RWCollectable* other) const override;
    unsigned hash() const override;
    bool isEqual(const RWCollectable* other) const override;

    // The string in the store's string form.
    void saveGuts(RWvostream& stream) const override;
    void saveGuts(RWFile& file) const override;
    void restoreGuts(RWvistream& stream) override;
    void restoreGuts(RWFile& file) override;
};
