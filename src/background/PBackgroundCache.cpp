#include "background/PBackgroundCache.h"

#include "background/PBackgroundReader.h"
#include "background/PCacheSeal.h"
#include "background/PPiecewiseHash.h"
#include "background/PSeedTable.h"
#include "background/PSeedTableBuilder.h"
#include "platform/collect/PrivateFileWriter.h"
#include "platform/collect/PrivateFolder.h"
#include "platform/collect/PrivateFolderKey.h"
#include "platform/collect/ReadOnlyFileMap.h"
#include "platform/collect/RegularFileInput.h"
#include "store/PProgressSink.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>
#include <stop_token>
#include <thread>

namespace {

constexpr char kMagic[8] = {'V', 'N', 'T', 'R', 'B', 'G', 'I', 'X'};
constexpr char kSeedsMagic[8] = {'V', 'N', 'T', 'R', 'B', 'G', 'S', 'D'};
const std::string kNotKept = "The background index could not be kept for next time: ";
const std::string kOlder = "The background index was made by an older version of Vantiro: it is made anew.";
constexpr std::uint64_t kVersion = 3;
static_assert(PBackgroundIndex::kMaxBases <= PSeedTable::kMaxBases, "every background a table of words can hold");
constexpr std::size_t kWritePiece = std::size_t{4} << 20;
// Hashes that need no secret: names of cache files, content of background files.
constexpr SipHash::Key kOpenKey = {};
// More than a tick of the coarse clock that file times are taken from.
constexpr int kMostMsWaitedForTheClock = 20;

void PutNumber(std::string& out, std::uint64_t value) { out.append(reinterpret_cast<const char*>(&value), 8); }

std::uint64_t NumberAt(std::string_view bytes, std::size_t offset)
{
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

std::vector<std::string_view> FieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
        fields.push_back(line.substr(0, tab));
    fields.push_back(line);
    return fields;
}

// None, with the reason, when the file cannot be read as a regular file.
std::optional<std::uint64_t> ContentHashOf(const std::string& path, std::string& error,
                                           const std::stop_token& stop = {})
{
    RegularFileInput input;
    if (!input.Open(path)) {
        error = input.Error();
        return std::nullopt;
    }
    SipHash hash(kOpenKey);
    std::string piece(PBackgroundReader::kPieceSize, '\0');
    for (long count; (count = input.Read(piece.data(), piece.size())) != 0;) {
        if (stop.stop_requested())
            return std::nullopt;
        if (count < 0) {
            error = input.Error();
            return std::nullopt;
        }
        hash.Add({piece.data(), static_cast<std::size_t>(count)});
    }
    return hash.Value();
}

// Whether the file system's clock has passed the file's last change, waiting for it a little:
// a change from then on shows in the file's identity.
bool ClockPassed(const FileIdentity& identity)
{
    for (int waited = 0; identity.IsRecent(FileIdentity::ClockNs()); ++waited) {
        if (waited == kMostMsWaitedForTheClock)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

PBackgroundCache::PBackgroundCache(std::filesystem::path folder, std::uint64_t maxBases, std::uint64_t seedMinBases)
    : itsFolder(std::move(folder)), itsMaxBases(maxBases), itsSeedMinBases(seedMinBases)
{
}

std::filesystem::path PBackgroundCache::DefaultFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && *cache == '/')
        return std::filesystem::path(cache) / "vantiro";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".cache" / "vantiro";
}

std::filesystem::path PBackgroundCache::CacheFileFor(const std::vector<std::filesystem::path>& files) const
{
    SipHash names(kOpenKey);
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        std::string absolute = std::filesystem::absolute(file, error).string();
        names.Add(absolute);
        names.Add(std::string_view("\0", 1));
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(names.Value()));
    return itsFolder / ("background-" + std::string(hex) + ".index");
}

std::filesystem::path PBackgroundCache::SeedsFileFor(const std::vector<std::filesystem::path>& files) const
{
    return std::filesystem::path(CacheFileFor(files)).replace_extension(".seeds");
}

PBackgroundCache::Outcome PBackgroundCache::Obtain(const std::vector<std::filesystem::path>& files,
                                                   PProgressSink& progress, PBackgroundIndex& index)
{
    itsMessage.clear();
    itsCacheName = CacheFileFor(files).filename().string();
    itsSeedsName = SeedsFileFor(files).filename().string();
    // Read before the files are looked at: a change after it gets this time or a later one.
    const std::int64_t clockNs = FileIdentity::ClockNs();
    std::vector<Source> sources;
    if (!Identify(files, clockNs, sources))
        return Outcome::kRefused;
    PrivateFolder folder(itsFolder);
    std::optional<SipHash::Key> key;
    if (folder.Open())
        key = PrivateFolderKey::Of(folder);
    Outcome outcome = Outcome::kReused;
    if (!key || !Load(folder, *key, sources, index)) {
        if (!key)
            itsMessage = kNotKept
                + (folder.Error().empty() ? "no secret key could be kept in " + itsFolder.string() + "." : folder.Error());
        outcome = Build(files, sources, key ? &folder : nullptr, key, progress, index);
    }
    // A background that cannot keep its table of words is scanned instead.
    if ((outcome == Outcome::kBuilt || outcome == Outcome::kReused) && key && index.IsMapped()
        && index.BaseCount() >= itsSeedMinBases && !AddSeeds(folder, *key, sources, progress, index)) {
        index = PBackgroundIndex();
        return Outcome::kCancelled;
    }
    return outcome;
}

bool PBackgroundCache::Identify(const std::vector<std::filesystem::path>& files, std::int64_t clockNs,
                                std::vector<Source>& sources)
{
    sources.clear();
    for (const std::filesystem::path& file : files) {
        std::error_code ignored;
        Source source{std::filesystem::absolute(file, ignored).string(), {}, false, std::nullopt};
        std::optional<FileIdentity> identity = FileIdentity::Of(file.string());
        std::string error = std::string("cannot be read: ") + std::strerror(errno);
        source.recent = identity && identity->IsRecent(clockNs);
        if (source.recent)
            source.contentHash = ContentHashOf(file.string(), error);
        if (!identity || (source.recent && !source.contentHash)) {
            itsMessage = "The background file " + file.string() + " " + error + ".";
            return false;
        }
        source.identity = *identity;
        sources.push_back(std::move(source));
    }
    return true;
}

std::optional<std::uint64_t> PBackgroundCache::ContentHash(const Source& source)
{
    if (!source.contentHash) {
        std::string error;
        source.contentHash = ContentHashOf(source.path, error);
    }
    return source.contentHash;
}

// Each source's line: its path, identity, the hash its content must keep (a recent file's) or -,
// and the content's hash when it was taken.
std::string PBackgroundCache::KeyOf(const std::vector<Source>& sources)
{
    std::string key;
    for (const Source& source : sources)
        key += source.path + '\t' + source.identity.Text() + '\t'
            + (source.recent && source.contentHash ? std::to_string(*source.contentHash) : "-")
            + (source.contentHash ? '\t' + std::to_string(*source.contentHash) : "") + '\n';
    return key;
}

// A source recorded with the hash its content must keep is the same only while its content
// hashes the same; one whose identity changed, only while its content hashes as when it was
// indexed.
bool PBackgroundCache::KeyMatches(std::string_view stored, const std::vector<Source>& sources)
{
    for (const Source& source : sources) {
        const std::size_t end = stored.find('\n');
        const std::string path = source.path + '\t';
        if (end == std::string_view::npos || !stored.starts_with(path))
            return false;
        std::string_view line = stored.substr(path.size(), end - path.size());
        stored.remove_prefix(end + 1);
        const auto contentIs = [&source](std::string_view hash) {
            const std::optional<std::uint64_t> now = ContentHash(source);
            return now && hash == std::to_string(*now);
        };
        // The identity's five fields, the hash that must be kept, and the hash taken if any.
        const std::vector<std::string_view> fields = FieldsOf(line);
        if (fields.size() < 6)
            return false;
        if (line.starts_with(source.identity.Text() + '\t')) {
            if (fields[5] != "-" && !contentIs(fields[5]))
                return false;
        } else if (fields.size() < 7 || !contentIs(fields[6])) {
            return false;
        }
    }
    return stored.empty();
}

PBackgroundCache::Outcome PBackgroundCache::Build(const std::vector<std::filesystem::path>& files,
                                                  std::vector<Source>& sources, PrivateFolder* folder,
                                                  const std::optional<SipHash::Key>& key, PProgressSink& progress,
                                                  PBackgroundIndex& index)
{
    const std::uint64_t fileBytes = PBackgroundReader::SizeOf(files);
    // No base takes less than a byte of its file: files no larger than the most bases hold no
    // more, and larger ones are counted before a byte of their index is made.
    if (fileBytes > itsMaxBases) {
        std::unique_ptr<PProgressMeter> counting =
            progress.Open("Background", "Counting the background's bases…", true);
        counting->SetTotal(fileBytes);
        PBackgroundReader counter(itsMaxBases);
        const PBackgroundReader::Outcome counted = counter.Count(files, *counting);
        if (counted != PBackgroundReader::Outcome::kRead) {
            itsMessage = counter.Message();
            return counted == PBackgroundReader::Outcome::kCancelled ? Outcome::kCancelled : Outcome::kRefused;
        }
    }
    std::unique_ptr<PProgressMeter> meter = progress.Open("Background", "Indexing the background…", true);
    // Writing the index, about a quarter of the files' size, shows as the last part of the bar.
    meter->SetTotal(fileBytes + (folder != nullptr ? fileBytes / 4 : 0));
    PBackgroundReader reader(itsMaxBases);
    PBackgroundReader::Outcome read = PBackgroundReader::Outcome::kRead;
    {
        // Each file's content is hashed on a core of its own as it is read; no longer once the
        // reading failed or was cancelled.
        std::jthread hashing([&sources](const std::stop_token& stop) {
            std::string error;
            for (const Source& source : sources)
                if (!source.contentHash)
                    source.contentHash = ContentHashOf(source.path, error, stop);
        });
        read = reader.Read(files, *meter);
        if (read != PBackgroundReader::Outcome::kRead)
            hashing.request_stop();
        hashing.join();
    }
    if (read != PBackgroundReader::Outcome::kRead) {
        itsMessage = reader.Message();
        return read == PBackgroundReader::Outcome::kCancelled ? Outcome::kCancelled : Outcome::kRefused;
    }
    for (Source& source : sources) {
        std::optional<FileIdentity> after = FileIdentity::Of(source.path);
        if (!after || !(*after == source.identity)) {
            itsMessage = "A background file changed or vanished while it was indexed: choose it again.";
            return Outcome::kRefused;
        }
    }
    PBackgroundIndex built = std::move(reader.Index());
    if (folder != nullptr) {
        Outcome outcome = Outcome::kBuilt;
        if (StoreIndex(*folder, *key, KeyOf(sources), built, *meter, fileBytes, outcome)) {
            // Read from then on through the file's mapping, which frees the heap the bases were built on.
            if (Load(*folder, *key, sources, index))
                return Outcome::kBuilt;
        } else if (outcome == Outcome::kCancelled) {
            return outcome;
        }
    }
    index = std::move(built);
    return Outcome::kBuilt;
}

std::shared_ptr<const ReadOnlyFileMap> PBackgroundCache::MapChecked(PrivateFolder& folder, const SipHash::Key& key,
                                                                  const std::vector<Source>& sources,
                                                                  const Kind& kind, Payload& payload)
{
    std::shared_ptr<const ReadOnlyFileMap> mapping = folder.Map(kind.name);
    std::string_view bytes = mapping->Bytes();
    std::size_t header = sizeof kMagic + 16;
    if (bytes.size() < header + 16 || std::memcmp(bytes.data(), kind.magic, sizeof kMagic) != 0)
        return nullptr;
    if (NumberAt(bytes, 8) != kVersion) {
        if (NumberAt(bytes, 8) < kVersion && itsMessage.empty())
            itsMessage = kOlder;
        return nullptr;
    }
    std::uint64_t keyLength = NumberAt(bytes, 16);
    if (keyLength > bytes.size() - header - 16 || !KeyMatches(bytes.substr(header, keyLength), sources))
        return nullptr;
    payload.length = NumberAt(bytes, header + keyLength);
    payload.start = header + keyLength + 8;
    if (payload.length != bytes.size() - payload.start - 8)
        return nullptr;
    // Read once here; later changes to the file come by a new file renamed over it, which
    // leaves the mapped one as it was.
    payload.hash = NumberAt(bytes, bytes.size() - 8);
    payload.sealed = PCacheSeal::Holds(folder, key, kind.name, mapping->Identity(), payload.hash);
    if (payload.sealed)
        return mapping;
    payload.sealable = ClockPassed(mapping->Identity());
    return HashOf(key, kind, *mapping) == payload.hash ? mapping : nullptr;
}

void PBackgroundCache::Seal(PrivateFolder& folder, const SipHash::Key& key, const Kind& kind,
                            const ReadOnlyFileMap& mapping, const Payload& payload)
{
    if (!payload.sealed && payload.sealable
        && FileIdentity::Of((folder.Path() / kind.name).string()) == mapping.Identity())
        PCacheSeal::Put(folder, key, kind.name, mapping.Identity(), payload.hash);
}

// Of all the file's bytes but its last eight. The pages read are let go at once, so that checking
// a file larger than the memory at hand does not hold it all.
std::uint64_t PBackgroundCache::HashOf(const SipHash::Key& key, const Kind& kind, const ReadOnlyFileMap& mapping)
{
    const std::string_view bytes = mapping.Bytes().substr(0, mapping.Bytes().size() - 8);
    auto letGo = [&mapping](std::size_t offset, std::size_t length) { mapping.LetGo(offset, length); };
    if (kind.piecewise)
        return PPiecewiseHash::Of(key, bytes, letGo);
    SipHash keyed(key);
    for (std::size_t at = 0; at < bytes.size(); at += kWritePiece) {
        keyed.Add(bytes.substr(at, kWritePiece));
        letGo(at, std::min(kWritePiece, bytes.size() - at));
    }
    return keyed.Value();
}

bool PBackgroundCache::Load(PrivateFolder& folder, const SipHash::Key& key, const std::vector<Source>& sources,
                            PBackgroundIndex& index)
{
    Payload payload;
    const Kind kind{kMagic, itsCacheName, false};
    std::shared_ptr<const ReadOnlyFileMap> mapping = MapChecked(folder, key, sources, kind, payload);
    PBackgroundIndex restored;
    if (mapping == nullptr || !restored.Adopt(mapping, payload.start, payload.length)
        || restored.BaseCount() > itsMaxBases)
        return false;
    Seal(folder, key, kind, *mapping, payload);
    index = std::move(restored);
    return true;
}

bool PBackgroundCache::LoadSeeds(PrivateFolder& folder, const SipHash::Key& key, const std::vector<Source>& sources,
                                 PBackgroundIndex& index)
{
    Payload payload;
    const Kind kind{kSeedsMagic, itsSeedsName, true};
    std::shared_ptr<const ReadOnlyFileMap> mapping = MapChecked(folder, key, sources, kind, payload);
    auto seeds = std::make_shared<PSeedTable>();
    // A sealed file's directory was found sound when it was sealed.
    if (mapping == nullptr || !seeds->Adopt(mapping, payload.start, payload.length)
        || seeds->BaseCount() != index.BaseCount() || (!payload.sealed && !seeds->CheckDirectory()))
        return false;
    Seal(folder, key, kind, *mapping, payload);
    index.AttachSeeds(std::move(seeds));
    return true;
}

bool PBackgroundCache::AddSeeds(PrivateFolder& folder, const SipHash::Key& key,
                                const std::vector<Source>& sources, PProgressSink& progress, PBackgroundIndex& index)
{
    if (LoadSeeds(folder, key, sources, index))
        return true;
    std::unique_ptr<PProgressMeter> meter = progress.Open("Background", "Indexing the background's words…", true);
    // Its sources as the index's: with their content's hash, taken now if the index was reused.
    for (const Source& source : sources)
        ContentHash(source);
    const StoreResult stored = StoreSeeds(folder, key, KeyOf(sources), index, *meter);
    if (stored == StoreResult::kCancelled || !meter->IsRunning())
        return false;
    if (stored == StoreResult::kStored && LoadSeeds(folder, key, sources, index))
        return true;
    if (itsMessage.empty())
        itsMessage = "The background's table of words could not be kept ("
            + (itsStoreError.empty() ? std::string("it did not read back whole") : itsStoreError)
            + "): its searches read the whole background instead.";
    return true;
}

// The builder and its directory are let go on return, before the file written is checked.
PBackgroundCache::StoreResult PBackgroundCache::StoreSeeds(PrivateFolder& folder, const SipHash::Key& key,
                                                          const std::string& sourcesKey, const PBackgroundIndex& index,
                                                          PProgressMeter& meter)
{
    PSeedTableBuilder builder(index);
    const std::uint64_t size = builder.Count();
    meter.SetTotal(builder.Passes());
    if (!meter.IsRunning())
        return StoreResult::kCancelled;
    return Store(folder, key, sourcesKey, {kSeedsMagic, itsSeedsName, true}, size, [&](const PayloadPut& put) {
        return builder.Write(put, [&meter](std::uint64_t passes) {
            meter.SetValue(passes);
            return meter.IsRunning();
        });
    });
}

PBackgroundCache::StoreResult PBackgroundCache::Store(PrivateFolder& folder, const SipHash::Key& key,
                                                     const std::string& sourcesKey, const Kind& kind,
                                                     std::uint64_t payloadSize,
                                                     const std::function<bool(const PayloadPut&)>& writePayload)
{
    itsStoreError.clear();
    std::unique_ptr<PrivateFileWriter> writer = folder.Create(kind.name);
    if (writer == nullptr) {
        itsStoreError = folder.Error();
        return StoreResult::kFailed;
    }
    SipHash keyed(key);
    PPiecewiseHash piecewise(key);
    bool written = true;
    std::uint64_t payloadDone = 0;
    auto put = [&](std::string_view bytes) {
        if (kind.piecewise)
            piecewise.Add(bytes);
        else
            keyed.Add(bytes);
        written = writer->Write(bytes);
        return written;
    };
    std::string head(kind.magic, sizeof kMagic);
    PutNumber(head, kVersion);
    PutNumber(head, sourcesKey.size());
    head += sourcesKey;
    PutNumber(head, payloadSize);
    const bool whole = put(head) && writePayload([&](std::string_view piece) {
        payloadDone += piece.size();
        return payloadDone <= payloadSize && put(piece);
    });
    if (!whole && written && payloadDone <= payloadSize)
        return StoreResult::kCancelled;
    std::string hash;
    PutNumber(hash, kind.piecewise ? piecewise.Value() : keyed.Value());
    if (whole && payloadDone == payloadSize && writer->Write(hash) && writer->Commit())
        return StoreResult::kStored;
    itsStoreError = writer->Error().empty() ? "its size came out other than foretold" : writer->Error();
    return StoreResult::kFailed;
}

bool PBackgroundCache::StoreIndex(PrivateFolder& folder, const SipHash::Key& key, const std::string& sourcesKey,
                                  const PBackgroundIndex& index, PProgressMeter& meter, std::uint64_t shownDone,
                                  Outcome& outcome)
{
    const std::uint64_t payloadSize = index.SerializedSize();
    const StoreResult stored =
        Store(folder, key, sourcesKey, {kMagic, itsCacheName, false}, payloadSize, [&](const PayloadPut& put) {
            std::uint64_t payloadDone = 0;
            bool whole = true;
            index.Serialize(kWritePiece, [&](std::string_view piece) {
                whole = put(piece);
                payloadDone += piece.size();
                meter.SetValue(shownDone + payloadDone * (shownDone / 4) / std::max<std::uint64_t>(payloadSize, 1));
                whole = whole && meter.IsRunning();
                return whole;
            });
            return whole;
        });
    if (stored == StoreResult::kStored && meter.IsRunning())
        return true;
    if (stored == StoreResult::kCancelled || !meter.IsRunning()) {
        outcome = Outcome::kCancelled;
        return false;
    }
    itsMessage = kNotKept + itsStoreError;
    return false;
}
