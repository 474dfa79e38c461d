#include "background/PBackgroundCache.h"

#include "background/BackgroundText.h"
#include "background/PBackgroundReader.h"
#include "background/POffTargetFinder.h"
#include "background/PlantedCases.h"
#include "store/PProgressSink.h"
#include "store/PSilentProgress.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using Outcome = PBackgroundCache::Outcome;

// Progress whose window runs a step as the work's size is told, and may be cancelled.
class HookedProgress : public PProgressSink {
public:
    std::function<void()> onTotal = [] {};
    bool cancelled = false;

    std::unique_ptr<PProgressMeter> Open(const std::string&, const std::string&, bool withCancel) override
    {
        EXPECT_TRUE(withCancel);
        return std::make_unique<Meter>(*this);
    }

private:
    class Meter : public PProgressMeter {
    public:
        explicit Meter(HookedProgress& owner) : itsOwner(owner) {}
        void SetTotal(std::size_t) override { itsOwner.onTotal(); }
        void SetValue(std::size_t) override {}
        bool IsRunning() const override { return !itsOwner.cancelled; }

    private:
        HookedProgress& itsOwner;
    };
};

class BackgroundCacheTest : public testing::Test {
protected:
    TemporaryFolder folder;
    std::string genome = folder.PathOf("genome.fa");
    std::filesystem::path cacheFolder = folder.Folder() / "cache";
    PSilentProgress progress;

    Outcome Obtain(PBackgroundIndex& index, PProgressSink& sink)
    {
        PBackgroundCache cache(cacheFolder);
        Outcome outcome = cache.Obtain({genome}, sink, index);
        message = cache.Message();
        return outcome;
    }
    Outcome Obtain(PBackgroundIndex& index) { return Obtain(index, progress); }
    std::filesystem::path CacheFile() const { return PBackgroundCache(cacheFolder).CacheFileFor({genome}); }

    std::string message;
};

TEST_F(BackgroundCacheTest, ReusesTheIndexUntilTheFileChangesEvenAtTheSameSizeAndTime)
{
    TemporaryFolder::WriteAll(genome, ">a\nACGTACGT\n");
    PBackgroundIndex built, reused, rebuilt;
    EXPECT_EQ(Obtain(built), Outcome::kBuilt);
    EXPECT_TRUE(std::filesystem::exists(CacheFile()));
    EXPECT_EQ(Obtain(reused), Outcome::kReused);
    EXPECT_EQ(reused.Serialize(), built.Serialize());

    auto time = std::filesystem::last_write_time(genome);
    TemporaryFolder::WriteAll(genome, ">a\nACGTACGA\n");
    std::filesystem::last_write_time(genome, time);
    EXPECT_EQ(Obtain(rebuilt), Outcome::kBuilt);
    EXPECT_EQ(rebuilt.BasesAt(7) & 3, 0u);  // the new last base, A
    EXPECT_EQ(Obtain(reused), Outcome::kReused);
}

TEST_F(BackgroundCacheTest, RebuildsFromADamagedOrForeignCacheFile)
{
    TemporaryFolder::WriteAll(genome, ">a\nACGTACGTTT\n");
    PBackgroundIndex first;
    ASSERT_EQ(Obtain(first), Outcome::kBuilt);
    // Taken now: the damage is done in place, under the mapping the first index reads.
    std::string expected = first.Serialize();
    first = PBackgroundIndex();
    std::string good = TemporaryFolder::ReadAll(CacheFile().string());
    std::string flipped = good;
    flipped[flipped.size() - 20] ^= 0x04;
    const std::string damages[] = {flipped, good.substr(0, good.size() - 1), good.substr(0, 20), "not an index at all",
                                   ""};
    for (const std::string& damage : damages) {
        TemporaryFolder::WriteAll(CacheFile().string(), damage);
        PBackgroundIndex index;
        EXPECT_EQ(Obtain(index), Outcome::kBuilt) << damage.size();
        EXPECT_EQ(index.Serialize(), expected);
        EXPECT_EQ(TemporaryFolder::ReadAll(CacheFile().string()), good);
    }
}

TEST_F(BackgroundCacheTest, AnIndexReadThroughItsCacheFileFindsWhatOneInMemoryFinds)
{
    std::string fasta;
    for (const PlantedCase& planted : PlantedCases::All())
        for (const auto& [name, bases] : planted.records)
            fasta += ">" + std::string(planted.what) + " " + name + "\n" + bases + "\n";
    TemporaryFolder::WriteAll(genome, fasta);
    PBackgroundReader reader;
    ASSERT_EQ(reader.Read({genome}, progress), PBackgroundReader::Outcome::kRead);
    PBackgroundIndex built, reused;
    ASSERT_EQ(Obtain(built), Outcome::kBuilt);
    ASSERT_EQ(Obtain(reused), Outcome::kReused);
    EXPECT_FALSE(reader.Index().IsMapped());
    EXPECT_TRUE(built.IsMapped());
    EXPECT_TRUE(reused.IsMapped());
    std::vector<POffTargetFinder::PrimerPair> pairs = {{PlantedCases::kForward, PlantedCases::kReverse},
                                                       {PlantedCases::kReverse, PlantedCases::kForward}};
    auto inMemory = POffTargetFinder(reader.Index(), POffTargetLimits{}).FindAll(pairs);
    EXPECT_EQ(inMemory[0].size(), 12u);
    EXPECT_EQ(POffTargetFinder(built, POffTargetLimits{}).FindAll(pairs), inMemory);
    EXPECT_EQ(POffTargetFinder(reused, POffTargetLimits{}).FindAll(pairs), inMemory);
}

TEST_F(BackgroundCacheTest, AnIndexInUseKeepsItsBasesWhenTheCacheFileIsRewritten)
{
    TemporaryFolder::WriteAll(genome, ">a\nACGTACGT\n");
    PBackgroundIndex built, inUse, rebuilt;
    ASSERT_EQ(Obtain(built), Outcome::kBuilt);
    ASSERT_EQ(Obtain(inUse), Outcome::kReused);
    TemporaryFolder::WriteAll(genome, ">a\nTTTTACGTAC\n");
    ASSERT_EQ(Obtain(rebuilt), Outcome::kBuilt);
    EXPECT_EQ(inUse.Serialize(), built.Serialize());
    EXPECT_EQ(inUse.BasesAt(0) & 0xffff, 0xe4e4u);  // ACGTACGT, two bits a base from the lowest
    EXPECT_EQ(Obtain(inUse), Outcome::kReused);
    EXPECT_EQ(inUse.Serialize(), rebuilt.Serialize());
}

TEST_F(BackgroundCacheTest, RefusesAFileThatVanishesOrChangesWhileItIsIndexed)
{
    HookedProgress hooked;
    TemporaryFolder::WriteAll(genome, ">a\nACGT\n");
    hooked.onTotal = [&] { std::filesystem::remove(genome); };
    PBackgroundIndex index;
    EXPECT_EQ(Obtain(index, hooked), Outcome::kRefused);
    EXPECT_NE(message.find("genome.fa cannot be read"), std::string::npos) << message;

    TemporaryFolder::WriteAll(genome, ">a\nACGT\n");
    hooked.onTotal = [&] { TemporaryFolder::WriteAll(genome, ">a\nACGTTTTT\n"); };
    EXPECT_EQ(Obtain(index, hooked), Outcome::kRefused);
    EXPECT_NE(message.find("changed or vanished while it was indexed"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

TEST_F(BackgroundCacheTest, CancelKeepsNoIndex)
{
    TemporaryFolder::WriteAll(genome, ">big\n" + BackgroundText::Filler(5u << 20, 1) + "\n");
    HookedProgress hooked;
    hooked.cancelled = true;
    PBackgroundIndex index;
    EXPECT_EQ(Obtain(index, hooked), Outcome::kCancelled);
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

TEST_F(BackgroundCacheTest, AnIndexThatCannotBeKeptIsStillUsedAndSaysSo)
{
    TemporaryFolder::WriteAll(genome, ">a\nACGT\n");
    TemporaryFolder::WriteAll(folder.PathOf("plain"), "a file, not a folder");
    cacheFolder = folder.Folder() / "plain" / "cache";
    PBackgroundIndex index;
    EXPECT_EQ(Obtain(index), Outcome::kBuilt);
    EXPECT_EQ(index.BaseCount(), 4u);
    EXPECT_FALSE(index.IsMapped());
    EXPECT_NE(message.find("could not be kept"), std::string::npos) << message;
}

TEST(BackgroundCacheFolder, FollowsTheXdgCacheHomeOrFallsBackToTheHomeFolder)
{
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    std::string keptCache = oldCache != nullptr ? oldCache : "";
    const char* oldHome = std::getenv("HOME");
    std::string keptHome = oldHome != nullptr ? oldHome : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_CACHE_HOME", "/var/cache/me", 1);
    EXPECT_EQ(PBackgroundCache::DefaultFolder(), "/var/cache/me/vantiro");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(PBackgroundCache::DefaultFolder(), "/home/someone/.cache/vantiro");
    setenv("XDG_CACHE_HOME", "relative/path", 1);
    EXPECT_EQ(PBackgroundCache::DefaultFolder(), "/home/someone/.cache/vantiro");
    if (oldCache != nullptr)
        setenv("XDG_CACHE_HOME", keptCache.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    setenv("HOME", keptHome.c_str(), 1);
}

} // namespace
