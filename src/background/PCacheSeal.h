#pragma once
// A note kept beside a cache file that the file was checked whole: the identity it had then
// (device, inode, size and the times of its last changes) and the keyed hash it ends with,
// under the folder's key. While the file keeps that identity no write has reached it since, as
// every write changes its status time, which no call can set back; so a later start takes it
// without reading it again, and a file with any other identity is checked whole anew.

#include "platform/collect/FileIdentity.h"
#include "platform/collect/SipHash.h"

#include <cstdint>
#include <string>

class PrivateFolder;

class PCacheSeal {
public:
    // The seal of the cache file at cacheName.
    static std::string NameFor(const std::string& cacheName);
    // The seal's bytes for that file, that identity and the hash it ends with.
    static std::string Of(const SipHash::Key& key, const std::string& cacheName, const FileIdentity& identity,
                          std::uint64_t fileHash);
    // Whether the folder holds the seal, made under key, of exactly that file.
    static bool Holds(const PrivateFolder& folder, const SipHash::Key& key, const std::string& cacheName,
                      const FileIdentity& identity, std::uint64_t fileHash);
    // Where none can be kept, the file is checked whole again next time.
    static void Put(PrivateFolder& folder, const SipHash::Key& key, const std::string& cacheName,
                    const FileIdentity& identity, std::uint64_t fileHash);
};
