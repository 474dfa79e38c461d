/*
 * Saves and restores graphs of collectables, for files and portable streams alike, through one
 * pair of templates. The outermost call writes or checks the header; saveGuts and restoreGuts then
 * come back here for each nested pointer, and the table kept by the file or stream joins these
 * calls into one graph. Objects enter the table in the same order on both sides, which is what
 * lets a stored number find its object again. The rest is the default behaviour of the base class,
 * built on the object's address.
 */
#include "platform/collect/RWCollectable.h"

#include "platform/collect/CollectableRestoreTable.h"
#include "platform/collect/CollectableSaveTable.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFactory.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWvistream.h"
#include "platform/collect/RWvostream.h"

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Framing of a stored graph: the magic and format version once, then one item per pointer:
// a tag, and for a new object its class id and body, for a repeated one its number.
constexpr char graphMagic[] = "VNTC";
// CheckVersion accepts exactly this number, so raising it makes graphs stored earlier unreadable
// unless that check is widened too.
constexpr unsigned short graphVersion = 1;
enum ItemTag : unsigned char { nilTag = 0, objectTag = 1, referenceTag = 2 };

CollectableSaveTable& SaveTableOf(RWFile& file) { return file.saveTable(); }
CollectableSaveTable& SaveTableOf(RWvostream& stream) { return stream.saveTable(); }
CollectableRestoreTable& RestoreTableOf(RWFile& file) { return file.restoreTable(); }
CollectableRestoreTable& RestoreTableOf(RWvistream& stream) { return stream.restoreTable(); }

void PutHeader(RWFile& file)
{
    // Four characters, without the array's terminating zero; ExpectHeader reads back the same
    // four.
    file.Write(graphMagic, 4);
    file.Write(graphVersion);
}

void PutHeader(RWvostream& stream)
{
    stream.putMagic(graphMagic);
    stream.put(graphVersion);
}

void CheckVersion(unsigned short version)
{
    if (version != graphVersion) {
        throw RWExternalErr("stored objects have the unknown format version " +
                            std::to_string(version));
    }
}

void ExpectHeader(RWFile& file)
{
    char magic[4];
    file.Read(magic, sizeof magic);
    if (std::string_view(magic, sizeof magic) != std::string_view(graphMagic)) {
        throw RWExternalErr(std::string("File ") + file.GetName() +
                            " does not hold stored objects");
    }
    unsigned short version = 0;
    file.Read(version);
    CheckVersion(version);
}

void ExpectHeader(RWvistream& stream)
{
    stream.expectMagic(graphMagic);
    unsigned short version = 0;
    stream.get(version);
    CheckVersion(version);
}

// Only the branch that fits the sink is compiled, since files have Write and streams have put. The
// type of the value selects the overload, so callers cast to the exact type that Get will ask for.
template <class Sink, class Value>
void Put(Sink& sink, Value value)
{
    if constexpr (std::is_same_v<Sink, RWFile>) {
        sink.Write(value);
    } else {
        sink.put(value);
    }
}

// Value cannot be deduced and must be named by the caller, matching the type given to Put for the
// same field.
template <class Source, class Value>
Value Get(Source& source)
{
    Value value{};
    if constexpr (std::is_same_v<Source, RWFile>) {
        source.Read(value);
    } else {
        source.get(value);
    }
    return value;
}

template <class Sink>
void SaveItemFramed(Sink& sink, const RWCollectable* object)
{
    CollectableSaveTable& table = SaveTableOf(sink);
    // Asked before enter(), so that it describes the state outside this call: true for the
    // outermost object, false for one reached from a saveGuts.
    const bool top = table.isAtTop();
    table.enter();
    // A destructor does the leaving, so the table is also left when a nested saveGuts throws.
    struct Leave {
        CollectableSaveTable& table;
        ~Leave() { table.leave(); }
    } leave{table};

    if (top) {
        PutHeader(sink);
    }
    if (object == nullptr) {
        Put(sink, static_cast<unsigned char>(nilTag));
    } else if (const auto number = table.find(object)) {
        Put(sink, static_cast<unsigned char>(referenceTag));
        Put(sink, static_cast<unsigned int>(*number));
    } else {
        const RWClassID id = object->isA();
        // A class the factory cannot create would make the file unreadable.
        if (!RWFactory::instance().knows(id)) {
            throw RWExternalErr("cannot store an object of the unregistered class " +
                                std::to_string(id));
        }
        Put(sink, static_cast<unsigned char>(objectTag));
        Put(sink, static_cast<unsigned short>(id));
        // Must come before saveGuts. If A holds B and B points back to A, the items are object A,
        // object B, reference to A; added later, A would not be found and the two would save each
        // other without end.
        table.add(object);
        object->saveGuts(sink);
    }
}

// A file whose graph failed half-way must not reach the disk.
template <class Sink>
void SaveItem(Sink& sink, const RWCollectable* object)
{
    if constexpr (std::is_same_v<Sink, RWFile>) {
        // Read before saving starts. A nested failure is just passed on, and the outermost call
        // alone abandons the file.
        const bool top = sink.saveTable().isAtTop();
        try {
            SaveItemFramed(sink, object);
        } catch (const std::exception& error) {
            if (top) {
                sink.Abandon(error.what());
            }
            throw;
        }
    } else {
        SaveItemFramed(sink, object);
    }
}

template <class Source>
RWCollectable* RestoreNewObject(Source& source, CollectableRestoreTable& table)
{
    const auto id = Get<Source, unsigned short>(source);
    RWCollectable* object = RWFactory::instance().create(id);
    if (object == nullptr) {
        throw RWExternalErr("stored object of the unknown class " + std::to_string(id));
    }
    // Added before its fields are read, so that a reference back to this object from inside its
    // own guts can be resolved, and so that numbering follows the order used when saving. The
    // table also knows the object if restoreGuts throws, which the cleanup of a failed restore
    // depends on.
    table.add(object);
    object->restoreGuts(source);
    return object;
}

template <class Source>
RWCollectable* RestoreItem(Source& source, rwdetail::ClassCheck accepts)
{
    CollectableRestoreTable& table = RestoreTableOf(source);
    const bool top = table.isAtTop();
    table.enter();
    struct Leave {
        CollectableRestoreTable& table;
        // Starts as true and is cleared just before the return, so every exception on the way
        // reports a failure to the table.
        bool failed = true;
        ~Leave() { table.leave(failed); }
    } leave{table};

    if (top) {
        ExpectHeader(source);
    }
    RWCollectable* object = nullptr;
    switch (Get<Source, unsigned char>(source)) {
    case nilTag:
        break;
    case referenceTag:
        object = table.at(Get<Source, unsigned int>(source));
        break;
    case objectTag:
        object = RestoreNewObject(source, table);
        break;
    default:
        throw RWExternalErr("stored objects are damaged: unknown item tag");
    }
    // Runs while failed is still true, so an object of the wrong class is handled like damaged
    // input. The nil form passes for every expected class.
    if (object != nullptr && accepts != nullptr && !accepts(object)) {
        throw RWExternalErr("stored object of class " + std::to_string(object->isA()) +
                            " is not of the expected class");
    }
    leave.failed = false;
    return object;
}

} // namespace

RWCollectable::~RWCollectable()
{
    // The derived parts are already gone here, so just the address is of use. Reporting it lets
    // the cleanup after a failed restore pass over objects that an owner's destructor has deleted.
    CollectableSaveTable::forgetDestroyed(this);
    CollectableRestoreTable::forgetDeleted(this);
}

RWCollectable* RWCollectable::newSpecies() const
{
    return new RWCollectable;
}

// The base has no fields of its own, so a copy of its part is a new object of the class.
RWCollectable* RWCollectable::copy() const
{
    return newSpecies();
}

RWClassID RWCollectable::isA() const
{
    return RWIdCollectable;
}

int RWCollectable::compareTo(const RWCollectable* other) const
{
    // std::less orders unrelated pointers consistently, which the built-in < does not promise.
    const std::less<const RWCollectable*> before;
    return before(this, other) ? -1 : (before(other, this) ? 1 : 0);
}

unsigned RWCollectable::hash() const
{
    // Agrees with isEqual below, as both go by address; a class that overrides one must override
    // the other.
    return static_cast<unsigned>(std::hash<const RWCollectable*>()(this));
}

bool RWCollectable::isEqual(const RWCollectable* other) const
{
    return this == other;
}

void RWCollectable::restoreGuts(RWvistream&) {}

void RWCollectable::restoreGuts(RWFile&) {}

void RWCollectable::saveGuts(RWvostream&) const {}

void RWCollectable::saveGuts(RWFile&) const {}

void RWCollectable::recursiveSaveOn(RWvostream& stream) const
{
    SaveItem(stream, this);
}

void RWCollectable::recursiveSaveOn(RWFile& file) const
{
    SaveItem(file, this);
}

RWCollectable* RWCollectable::recursiveRestoreFrom(RWvistream& stream)
{
    return RestoreItem(stream, nullptr);
}

RWCollectable* RWCollectable::recursiveRestoreFrom(RWFile& file)
{
    return RestoreItem(file, nullptr);
}

void RWCollectable::tryRecursiveRestore(RWvistream& stream, RWCollectable*& object)
{
    // Despite the name, a failure still throws; object then keeps its old value, because the
    // assignment is not reached.
    object = recursiveRestoreFrom(stream);
}

void RWCollectable::tryRecursiveRestore(RWFile& file, RWCollectable*& object)
{
    object = recursiveRestoreFrom(file);
}

RWCollectable* rwdetail::RestoreChecked(RWFile& file, ClassCheck accepts)
{
    return RestoreItem(file, accepts);
}

RWCollectable* rwdetail::RestoreChecked(RWvistream& stream, ClassCheck accepts)
{
    return RestoreItem(stream, accepts);
}

RWvostream& operator<<(RWvostream& stream, const RWCollectable* object)
{
    SaveItem(stream, object);
    return stream;
}

RWvostream& operator<<(RWvostream& stream, const RWCollectable& object)
{
    SaveItem(stream, &object);
    return stream;
}

RWFile& operator<<(RWFile& file, const RWCollectable* object)
{
    SaveItem(file, object);
    return file;
}

RWFile& operator<<(RWFile& file, const RWCollectable& object)
{
    SaveItem(file, &object);
    return file;
}

RWvistream& operator>>(RWvistream& stream, RWCollectable*& object)
{
    // Replaces the pointer without deleting what it pointed to before.
    object = RWCollectable::recursiveRestoreFrom(stream);
    return stream;
}

RWFile& operator>>(RWFile& file, RWCollectable*& object)
{
    object = RWCollectable::recursiveRestoreFrom(file);
    return file;
}
