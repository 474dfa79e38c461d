#pragma once
// Keeps the index of a background in the user's cache folder and reuses it while the files
// stay the same. A file is known to be the same by its identity (device, inode, size and the
// times of its last changes, to the nanosecond), without a read of its content; only a file
// changed within the file system's clock tick before it was indexed, whose next change could
// leave that identity as it was, is known by a hash of its content as well. A file whose
// identity changed (touched, or copied over itself) is known by its content's hash as it was
// indexed: the same content keeps its index.
//
// The folder and its files are the user's alone (see PrivateFolder). Each cache file ends with
// a hash of all its bytes keyed with the folder's secret key, so that a file made elsewhere or
// by hand is never taken for an index; one whose magic, version, sources, sizes or keyed hash
// do not agree is read again from the background files and written anew (one of an older
// version with a note saying so). A good one is checked
// whole once and then read through a mapping of the file, not copied onto the heap; a seal kept
// beside it (PCacheSeal) lets a later start take it unread while no write has reached it.
//
// A background of at least seedMinBases gets a second file beside its index, under the same
// rules: the table of where its words lie (PSeedTable), which its searches look up instead of
// reading it whole. Where that table cannot be kept, the background is used without it.

#include "background/PBackgroundIndex.h"
#include "platform/collect/FileIdentity.h"
#include "platform/collect/SipHash.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PProgressMeter;
class PProgressSink;
class PrivateFolder;
class ReadOnlyFileMap;

class PBackgroundCache {
public:
    enum class Outcome { kBuilt, kReused, kCancelled, kRefused };

    // Below this, a scan of the background costs about as little as a look-up of its words.
    static constexpr std::uint64_t kSeedMinBases = std::uint64_t{32} << 20;

    explicit PBackgroundCache(std::filesystem::path folder, std::uint64_t maxBases = PBackgroundIndex::kMaxBases,
                              std::uint64_t seedMinBases = kSeedMinBases);
    // $XDG_CACHE_HOME/vantiro, or ~/.cache/vantiro without it.
    static std::filesystem::path DefaultFolder();

    Outcome Obtain(const std::vector<std::filesystem::path>& files, PProgressSink& progress, PBackgroundIndex& index);
    // Why the background was refused, or (after kBuilt) why its index could not be kept.
    const std::string& Message() const { return itsMessage; }
    std::filesystem::path CacheFileFor(const std::vector<std::filesystem::path>& files) const;
    std::filesystem::path SeedsFileFor(const std::vector<std::filesystem::path>& files) const;

private:
    // A background file as its index records it. Its content's hash is taken when the file
    // changed just before (recent), and when it is indexed, so that a file whose identity
    // changed later is known by its content to be the same.
    struct Source {
        std::string path;  // absolute
        FileIdentity identity;
        bool recent = false;
        mutable std::optional<std::uint64_t> contentHash;  // once taken
    };

    // A kind of cache file: its magic, name, and whether its hash is taken in pieces (see
    // PPiecewiseHash), for a file so large that one hash of it would take too long to check.
    struct Kind {
        const char* magic;
        const std::string& name;
        bool piecewise;
    };
    // Where a checked file's payload lies in it, and how it was checked.
    struct Payload {
        std::size_t start = 0;
        std::uint64_t length = 0;
        std::uint64_t hash = 0;  // the keyed hash the file ends with
        bool sealed = false;     // taken on its seal, unread
        bool sealable = false;   // hashed after the clock passed its last change
    };
    enum class StoreResult { kStored, kFailed, kCancelled };
    using PayloadPut = std::function<bool(std::string_view)>;

    bool Identify(const std::vector<std::filesystem::path>& files, std::int64_t clockNs, std::vector<Source>& sources);
    static std::string KeyOf(const std::vector<Source>& sources);
    static bool KeyMatches(std::string_view stored, const std::vector<Source>& sources);
    // The content's hash of a source, taken once; none when it cannot be read.
    static std::optional<std::uint64_t> ContentHash(const Source& source);
    Outcome Build(const std::vector<std::filesystem::path>& files, std::vector<Source>& sources, PrivateFolder* folder,
                  const std::optional<SipHash::Key>& key, PProgressSink& progress, PBackgroundIndex& index);
    // The file of that kind mapped, when its magic, version, sources, size and keyed hash agree;
    // the hash is taken only when no seal vouches for the file. One of an older version is noted
    // in the message, as it is made anew.
    std::shared_ptr<const ReadOnlyFileMap> MapChecked(PrivateFolder& folder, const SipHash::Key& key,
                                                      const std::vector<Source>& sources, const Kind& kind,
                                                      Payload& payload);
    static std::uint64_t HashOf(const SipHash::Key& key, const Kind& kind, const ReadOnlyFileMap& mapping);
    // Seals a file hashed whole whose payload was taken, while it is still the file mapped.
    static void Seal(PrivateFolder& folder, const SipHash::Key& key, const Kind& kind, const ReadOnlyFileMap& mapping,
                     const Payload& payload);
    bool Load(PrivateFolder& folder, const SipHash::Key& key, const std::vector<Source>& sources,
              PBackgroundIndex& index);
    bool LoadSeeds(PrivateFolder& folder, const SipHash::Key& key, const std::vector<Source>& sources,
                   PBackgroundIndex& index);
    // Attaches the table of words to a mapped index, from the cache or built; false when
    // cancelled.
    bool AddSeeds(PrivateFolder& folder, const SipHash::Key& key,
                  const std::vector<Source>& sources, PProgressSink& progress, PBackgroundIndex& index);
    // Writes a cache file of that kind whose payload writePayload hands on through the put it is
    // given, returning false when it stopped.
    StoreResult Store(PrivateFolder& folder, const SipHash::Key& key, const std::string& sourcesKey, const Kind& kind,
                      std::uint64_t payloadSize, const std::function<bool(const PayloadPut&)>& writePayload);
    // Builds the table of words of a mapped index into its cache file.
    StoreResult StoreSeeds(PrivateFolder& folder, const SipHash::Key& key, const std::string& sourcesKey,
                           const PBackgroundIndex& index, PProgressMeter& meter);
    // False, with kCancelled in outcome, when Cancel was pressed while the file was written.
    bool StoreIndex(PrivateFolder& folder, const SipHash::Key& key, const std::string& sourcesKey,
                    const PBackgroundIndex& index, PProgressMeter& meter, std::uint64_t shownDone, Outcome& outcome);

    std::filesystem::path itsFolder;
    std::uint64_t itsMaxBases;
    std::uint64_t itsSeedMinBases;
    std::string itsMessage;
    std::string itsStoreError;
    std::string itsCacheName;
    std::string itsSeedsName;
};
