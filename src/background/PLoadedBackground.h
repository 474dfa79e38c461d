#pragma once
// The background index in use, kept in memory between searches and windows so that each use
// after the first costs a look at the files' identity (device, inode, size and times), not a
// read of the cache file.

#include "background/PBackgroundCache.h"
#include "background/PBackgroundIndex.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class PProgressSink;

class PLoadedBackground {
public:
    struct Loaded {
        std::shared_ptr<const PBackgroundIndex> index;  // null unless usable
        PBackgroundCache::Outcome outcome = PBackgroundCache::Outcome::kRefused;
        std::string message;                            // why refused, or a note on the cache
    };

    // seedMinBases: the least background that gets a table of its words (see PBackgroundCache).
    explicit PLoadedBackground(std::filesystem::path cacheFolder,
                               std::uint64_t seedMinBases = PBackgroundCache::kSeedMinBases);
    // The program's own, on the user's cache folder.
    static PLoadedBackground& Shared();

    // The index of these files: the one in memory while every file keeps its identity,
    // else from the cache or built, with progress and Cancel through the sink.
    Loaded Obtain(const std::vector<std::filesystem::path>& files, PProgressSink& progress);

private:
    // Each file's absolute path and identity; empty when one cannot be looked at or changed
    // too recently to be told apart by it.
    static std::vector<std::string> StampsOf(const std::vector<std::filesystem::path>& files);

    std::mutex itsMutex;
    PBackgroundCache itsCache;
    std::vector<std::string> itsStamps;
    std::shared_ptr<const PBackgroundIndex> itsIndex;
};
