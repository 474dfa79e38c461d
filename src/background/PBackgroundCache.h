#pragma once
// Keeps the index of a background in the user's cache folder, keyed by each file's path, size,
// modification time and a hash of its content, and reuses it while they stay the same. A cache
// file is never trusted: one whose magic, version, key, sizes or checksum do not agree is read
// again from the background files and written anew. A good one is checked once and then read
// through a mapping of the file, not copied onto the heap.

#include "background/PBackgroundIndex.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class PProgressSink;

class PBackgroundCache {
public:
    enum class Outcome { kBuilt, kReused, kCancelled, kRefused };

    explicit PBackgroundCache(std::filesystem::path folder, std::uint64_t maxBases = PBackgroundIndex::kMaxBases);
    // $XDG_CACHE_HOME/vantiro, or ~/.cache/vantiro without it.
    static std::filesystem::path DefaultFolder();

    Outcome Obtain(const std::vector<std::filesystem::path>& files, PProgressSink& progress, PBackgroundIndex& index);
    // Why the background was refused, or (after kBuilt) why its index could not be kept.
    const std::string& Message() const { return itsMessage; }
    std::filesystem::path CacheFileFor(const std::vector<std::filesystem::path>& files) const;

private:
    bool KeyFiles(const std::vector<std::filesystem::path>& files, std::string& key);
    bool Load(const std::filesystem::path& cacheFile, const std::string& key, PBackgroundIndex& index) const;
    bool Store(const std::filesystem::path& cacheFile, const std::string& key, const PBackgroundIndex& index);

    std::filesystem::path itsFolder;
    std::uint64_t itsMaxBases;
    std::string itsMessage;
};
