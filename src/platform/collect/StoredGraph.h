#pragma once
// The steps the program's binary table files share around the one collectable each stores:
// restoring it and checking that it fills the file, deleting a restored graph that is not
// sound, handing its items over, and replacing the file whole.

#include "platform/collect/RWCString.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"

#include <functional>
#include <string_view>

class RWCollectable;
class RWCollection;

class StoredGraph {
public:
    // Deletes every object reachable from `root` once, whatever classes it holds, shared and
    // in cycles. Collections are emptied first, so that none reaches an item already deleted.
    static void Destroy(RWCollectable* root);

    // The object of class T that fills the rest of `file` when `isSound` accepts it. Otherwise
    // nullptr, with everything restored deleted and `error` giving the reason; a graph that is
    // not sound is named as not holding `contents`.
    template <class T>
    static T* RestoreWhole(RWFile& file, bool (*isSound)(const T*), std::string_view contents, RWCString& error)
    {
        T* restored = nullptr;
        try {
            file >> restored;
        } catch (const RWExternalErr& failure) {
            error = Damaged(file, failure.what());
            return nullptr;
        }
        if (isSound(restored) && file.Eof())
            return restored;
        Destroy(restored);
        error = NotHolding(file, contents);
        return nullptr;
    }

    // Inserts the items of `restored` into `target` and deletes the emptied collection.
    static void MoveItems(RWCollection* restored, RWCollection& target);

    // Writes the file through `save`. Replaces it whole, or leaves it as it was and returns
    // false with `error` set.
    static bool WriteWhole(const RWCString& path, const std::function<void(RWFile&)>& save, RWCString& error);

    // The reason a record gave, with the file's name when the reason does not name it.
    static RWCString Damaged(const RWFile& file, std::string_view reason);

private:
    static RWCString NotHolding(const RWFile& file, std::string_view contents);
};
