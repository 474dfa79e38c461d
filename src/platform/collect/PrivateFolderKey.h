#pragma once
// The secret key of a PrivateFolder: 16 random bytes kept in a file of the folder (the user's
// alone, like the folder), made on first use. Hashes keyed with it tell the folder's files
// apart from any made elsewhere or by hand.

#include "platform/collect/SipHash.h"

#include <optional>

class PrivateFolder;

class PrivateFolderKey {
public:
    static constexpr const char* kFileName = "secret.key";

    // None when the folder holds no usable key and none can be kept in it.
    static std::optional<SipHash::Key> Of(PrivateFolder& folder);
};
