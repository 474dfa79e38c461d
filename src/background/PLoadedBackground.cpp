/*
 * Keeps one index with the stamps of the files it came from, and goes to the cache only when the
 * stamps differ or cannot be relied on.
 */
#include "background/PLoadedBackground.h"

#include "platform/collect/FileIdentity.h"

#include <system_error>

PLoadedBackground::PLoadedBackground(std::filesystem::path cacheFolder, std::uint64_t seedMinBases)
    : itsCache(std::move(cacheFolder), PBackgroundIndex::kMaxBases, seedMinBases)
{
}

PLoadedBackground& PLoadedBackground::Shared()
{
    static PLoadedBackground shared(PBackgroundCache::DefaultFolder());
    return shared;
}

PLoadedBackground::Loaded PLoadedBackground::Obtain(const std::vector<std::filesystem::path>& files,
                                                    PProgressSink& progress)
{
    // Held through a whole build, so a second caller waits and can then share the finished index.
    std::lock_guard lock(itsMutex);
    // Taken before the files are read, so a change made during the load shows up as a different
    // stamp next time.
    std::vector<std::string> stamps = StampsOf(files);
    // Empty stamps mean the files could not be told apart, so they must not count as a match.
    if (itsIndex && !stamps.empty() && stamps == itsStamps)
        return {itsIndex, PBackgroundCache::Outcome::kReused, {}};
    auto index = std::make_shared<PBackgroundIndex>();
    Loaded loaded;
    loaded.outcome = itsCache.Obtain(files, progress, *index);
    loaded.message = itsCache.Message();
    bool usable = loaded.outcome == PBackgroundCache::Outcome::kBuilt
        || loaded.outcome == PBackgroundCache::Outcome::kReused;
    // The index and stamps of the last success stay in place.
    if (!usable)
        return loaded;
    itsIndex = std::move(index);
    itsStamps = std::move(stamps);
    loaded.index = itsIndex;
    return loaded;
}

std::vector<std::string> PLoadedBackground::StampsOf(const std::vector<std::filesystem::path>& files)
{
    const std::int64_t clockNs = FileIdentity::ClockNs();
    std::vector<std::string> stamps;
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(file, error);
        std::optional<FileIdentity> identity = FileIdentity::Of(file.string());
        // A file changed within the clock's tick could change again unseen: the cache tells.
        if (error || !identity || identity->IsRecent(clockNs))
            return {};
        stamps.push_back(absolute.string() + '\t' + identity->Text());
    }
    return stamps;
}
