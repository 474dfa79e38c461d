/*
 * Joins the string class to the collectable interface: each override forwards to the RWCString
 * base, after a dynamic_cast where another object is involved.
 */
#include "platform/collect/RWCollectableString.h"

RWCollectable* RWCollectableString::newSpecies() const
{
    return new RWCollectableString;
}

RWCollectable* RWCollectableString::copy() const
{
    return new RWCollectableString(*this);
}

RWClassID RWCollectableString::isA() const
{
    return RWIdCollectableString;
}

// Another class has no text to compare with; identity order then keeps sorting consistent.
int RWCollectableString::compareTo(const RWCollectable* other) const
{
    const auto* text = dynamic_cast<const RWCollectableString*>(other);
    if (text == nullptr) {
        return RWCollectable::compareTo(other);
    }
    // Picks the string comparison, which takes the other object as an RWCString and so keeps its
    // full length.
    return RWCString::compareTo(*text);
}

unsigned RWCollectableString::hash() const
{
    // The qualification matters: a plain hash() would call this method again without end.
    return RWCString::hash();
}

bool RWCollectableString::isEqual(const RWCollectable* other) const
{
    const auto* text = dynamic_cast<const RWCollectableString*>(other);
    // Compares all bytes, embedded zeros included; a null pointer is unequal.
    return text != nullptr && str() == text->str();
}

void RWCollectableString::saveGuts(RWvostream& stream) const
{
    saveOn(stream);
}

void RWCollectableString::saveGuts(RWFile& file) const
{
    saveOn(file);
}

void RWCollectableString::restoreGuts(RWvistream& stream)
{
    restoreFrom(stream);
}

void RWCollectableString::restoreGuts(RWFile& file)
{
    restoreFrom(file);
}
