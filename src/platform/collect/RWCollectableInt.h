#pragma once
// A whole number as a collectable; equal and ordered by value.

#include "platform/collect/RWCollectable.h"

class RWCollectableInt : public RWCollectable {
public:
    RWCollectableInt(int value = 0) : value_(value) {}

    int value() const { return value_; }
    // Sets the value and returns the old one.
    int value(int newValue);

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;
    int compareTo(const RWCollectable* other) const override;
    unsigned hash() const override;
    bool isEqual(const RWCollectable* other) const override;

    // A 32-bit integer.
    void saveGuts(RWvostream& stream) const override;
    void saveGuts(RWFile& file) const override;
    void restoreGuts(RWvistream& stream) override;
    void restoreGuts(RWFile& file) override;

private:
    int value_;
};
