#pragma once
// The base of every object that collections hold and the stores persist. A derived class
// overrides newSpecies, copy and isA, and where it sorts or is stored compareTo, isEqual,
// hash, saveGuts and restoreGuts; it registers its class id and name with the factory
// (RWFactoryRegistration) so that stores can create it again.

#include "platform/collect/RWDefs.h"

#include <concepts>

class RWFile;
class RWvistream;
class RWvostream;

class RWCollectable {
public:
    RWCollectable() = default;
    RWCollectable(const RWCollectable&) = default;
    RWCollectable& operator=(const RWCollectable&) = default;
    virtual ~RWCollectable();

    virtual RWCollectable* newSpecies() const;
    virtual RWCollectable* copy() const;
    virtual RWClassID isA() const;
    // Without an override: by identity (address order), equal only to itself.
    virtual int compareTo(const RWCollectable* other) const;
    virtual unsigned hash() const;
    virtual bool isEqual(const RWCollectable* other) const;

    // The object's own fields; the base class has none.
    virtual void restoreGuts(RWvistream& stream);
    virtual void restoreGuts(RWFile& file);
    virtual void saveGuts(RWvostream& stream) const;
    virtual void saveGuts(RWFile& file) const;

    // Stores this object with the class framing; nested calls from saveGuts are part of the
    // same graph, so an object met twice is stored once and then referred to.
    void recursiveSaveOn(RWvostream& stream) const;
    void recursiveSaveOn(RWFile& file) const;

    // Restore one stored object (nullptr for the nil form). A damaged input throws
    // RWExternalErr after deleting every object the failed restore created: in the order of
    // creation, each one that is not yet deleted, so an owner's destructor frees its parts
    // first. A record's destructor must therefore delete what it owns and nothing else, with
    // pointers it has not restored yet still null.
    static RWCollectable* recursiveRestoreFrom(RWvistream& stream);
    static RWCollectable* recursiveRestoreFrom(RWFile& file);
    static void tryRecursiveRestore(RWvistream& stream, RWCollectable*& object);
    static void tryRecursiveRestore(RWFile& file, RWCollectable*& object);
};

// Pointer forms write the nil form for nullptr.
RWvostream& operator<<(RWvostream& stream, const RWCollectable* object);
RWvostream& operator<<(RWvostream& stream, const RWCollectable& object);
RWFile& operator<<(RWFile& file, const RWCollectable* object);
RWFile& operator<<(RWFile& file, const RWCollectable& object);
RWvistream& operator>>(RWvistream& stream, RWCollectable*& object);
RWFile& operator>>(RWFile& file, RWCollectable*& object);

namespace rwdetail {

using ClassCheck = bool (*)(const RWCollectable* object);

template <class Target>
bool HasClass(const RWCollectable* object)
{
    return dynamic_cast<const Target*>(object) != nullptr;
}

// Restores one object and rejects, as damaged input, one of a class the caller cannot take.
RWCollectable* RestoreChecked(RWFile& file, ClassCheck accepts);
RWCollectable* RestoreChecked(RWvistream& stream, ClassCheck accepts);

} // namespace rwdetail

// Restores into a pointer of a derived class, e.g. `file >> sortedVector`.
template <class T>
    requires std::derived_from<T, RWCollectable> && (!std::same_as<T, RWCollectable>)
RWFile& operator>>(RWFile& file, T*& object)
{
    object = dynamic_cast<T*>(rwdetail::RestoreChecked(file, &rwdetail::HasClass<T>));
    return file;
}

template <class T>
    requires std::derived_from<T, RWCollectable> && (!std::same_as<T, RWCollectable>)
RWvistream& operator>>(RWvistream& stream, T*& object)
{
    object = dynamic_cast<T*>(rwdetail::RestoreChecked(stream, &rwdetail::HasClass<T>));
    return stream;
}
