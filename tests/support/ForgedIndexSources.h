#pragma once
// A cached background index whose sources line is replaced, as if the files had been indexed
// under other identities or contents; its keyed hash is worked out anew so that the cache
// takes the file as its own.

#include "platform/collect/SipHash.h"

#include <cstdint>
#include <cstring>
#include <string>

// The index file with its sources line replaced by another: its magic and version, the line's
// length and the line, the payload, the hash.
inline std::string WithSources(const std::string& index, const std::string& sources, const SipHash::Key& key)
{
    std::uint64_t length = 0;
    std::memcpy(&length, index.data() + 16, 8);
    const std::uint64_t newLength = sources.size();
    std::string forged = index.substr(0, 16) + std::string(reinterpret_cast<const char*>(&newLength), 8) + sources
        + index.substr(24 + length, index.size() - 24 - length - 8);
    SipHash hash(key);
    hash.Add(forged);
    const std::uint64_t value = hash.Value();
    return forged + std::string(reinterpret_cast<const char*>(&value), 8);
}

// One file's line of sources: its path, its identity and the unkeyed hash of the content given.
inline std::string SourcesLine(const std::string& path, const std::string& identity, const std::string& content)
{
    SipHash hash(SipHash::Key{});
    hash.Add(content);
    return path + '\t' + identity + '\t' + std::to_string(hash.Value()) + '\n';
}
