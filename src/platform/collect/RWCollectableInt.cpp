/*
 * Gives the collectable interface to one int, value_. Comparisons first find out by dynamic_cast
 * whether the other object is a number too, and saving and restoring pass the int as it is to the
 * file or stream, inside the framing that RWCollectable adds.
 */
#include "platform/collect/RWCollectableInt.h"

#include "platform/collect/RWFile.h"
#include "platform/collect/RWvistream.h"
#include "platform/collect/RWvostream.h"

int RWCollectableInt::value(int newValue)
{
    const int old = value_;
    value_ = newValue;
    return old;
}

RWCollectable* RWCollectableInt::newSpecies() const
{
    return new RWCollectableInt;
}

RWCollectable* RWCollectableInt::copy() const
{
    return new RWCollectableInt(*this);
}

RWClassID RWCollectableInt::isA() const
{
    return RWIdCollectableInt;
}

// Another class has no value to compare with; identity order then keeps sorting consistent.
int RWCollectableInt::compareTo(const RWCollectable* other) const
{
    const auto* number = dynamic_cast<const RWCollectableInt*>(other);
    if (number == nullptr) {
        return RWCollectable::compareTo(other);
    }
    // Gives -1, 0 or 1: for 5 against 3 it is 1 - 0 = 1. Subtracting the values instead could
    // overflow for numbers far apart.
    return (value_ > number->value_) - (value_ < number->value_);
}

unsigned RWCollectableInt::hash() const
{
    return static_cast<unsigned>(value_);
}

bool RWCollectableInt::isEqual(const RWCollectable* other) const
{
    const auto* number = dynamic_cast<const RWCollectableInt*>(other);
    // A null pointer also fails the cast and so counts as unequal.
    return number != nullptr && number->value_ == value_;
}

void RWCollectableInt::saveGuts(RWvostream& stream) const
{
    stream.put(value_);
}

void RWCollectableInt::saveGuts(RWFile& file) const
{
    file.Write(value_);
}

void RWCollectableInt::restoreGuts(RWvistream& stream)
{
    stream.get(value_);
}

void RWCollectableInt::restoreGuts(RWFile& file)
{
    file.Read(value_);
}
