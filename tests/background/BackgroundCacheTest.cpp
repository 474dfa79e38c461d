#include "background/PBackgroundCache.h"

#include "background/BackgroundText.h"
#include "background/PBackgroundReader.h"
#include "background/POffTargetFinder.h"
#include "background/PlantedCases.h"
#include "background/PSeedTable.h"
#include "platform/collect/FileIdentity.h"
#include "platform/collect/ReadOnlyFileMap.h"
#include "store/PProgressSink.h"
#include "platform/collect/SipHash.h"
#include "store/PSilentProgress.h"
#include "support/ChildMeasure.h"
#include "support/ForgedIndexSources.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = PBackgroundCache::Outcome;

// Progress whose window runs a step as the work's size is told, and may be cancelled.
class HookedProgress : public PProgressSink {
public:
    std::function<void()> onTotal = [] {};
    std::function<void(std::size_t)> onValue = [](std::size_t) {};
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
        void SetValue(std::size_t value) override { itsOwner.onValue(value); }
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

    static mode_t ModeOf(const std::filesystem::path& path)
    {
        struct stat status {};
        EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
        return status.st_mode;
    }
    // The cache file as its own user left it: a regular file no one else may touch.
    void ExpectOwnCacheFile() const
    {
        const mode_t mode = ModeOf(CacheFile());
        EXPECT_TRUE(S_ISREG(mode));
        EXPECT_EQ(mode & 07777, 0600u);
    }

    // The index of a ten-base genome built and let go: what it held and its cache file's bytes.
    void BuildAndLetGo(std::string& held, std::string& cacheBytes)
    {
        TemporaryFolder::WriteAll(genome, ">a\nACGTACGTTT\n");
        // Rebuilt later, an index of a file changed just before would lack its content's hash.
        BackgroundText::WaitUntilOlderThanTheClock(genome);
        PBackgroundIndex first;
        ASSERT_EQ(Obtain(first), Outcome::kBuilt);
        // Taken now: a test's damage is done in place, under the mapping the index reads.
        held = first.Serialize();
        first = PBackgroundIndex();
        cacheBytes = TemporaryFolder::ReadAll(CacheFile().string());
    }

    // The folder's secret key, with which its files' hashes are made.
    SipHash::Key FolderKey() const
    {
        SipHash::Key key{};
        const std::string bytes = TemporaryFolder::ReadAll((cacheFolder / "secret.key").string());
        EXPECT_EQ(bytes.size(), key.size());
        std::memcpy(key.data(), bytes.data(), std::min(bytes.size(), key.size()));
        return key;
    }

    std::string message;
};

// The index file with its bytes [offset, offset + 1) changed and its last eight bytes, the
// keyed hash, worked out anew with the key given.
std::string Forged(std::string index, std::size_t offset, const SipHash::Key& key)
{
    index[offset] ^= 0x0f;
    SipHash hash(key);
    hash.Add(std::string_view(index).substr(0, index.size() - 8));
    const std::uint64_t value = hash.Value();
    std::memcpy(index.data() + index.size() - 8, &value, 8);
    return index;
}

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

// A second change within the clock's tick of a file's last change can leave its identity as it
// was (its size, its modification time, set back here, and its status-change time), so an index
// made in that tick records the content's hash and is used again only while the content hashes
// the same. The status-change time cannot be set back: the cache file is given the sources line
// such a change would leave, the file's identity after it, under the folder's key.
TEST_F(BackgroundCacheTest, AFileChangedWithinItsClockTickIsToldByItsContent)
{
    const std::string before = ">a\nACGTACGT\n", after = ">a\nACGTACGA\n";
    TemporaryFolder::WriteAll(genome, before);
    struct stat written {};
    ASSERT_EQ(::stat(genome.c_str(), &written), 0);
    PBackgroundIndex built;
    ASSERT_EQ(Obtain(built), Outcome::kBuilt);
    built = PBackgroundIndex();
    const std::string good = TemporaryFolder::ReadAll(CacheFile().string());
    TemporaryFolder::WriteAll(genome, after);
    const timespec times[2] = {written.st_atim, written.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, genome.c_str(), times, 0), 0);
    const std::optional<FileIdentity> identity = FileIdentity::Of(genome);
    ASSERT_TRUE(identity);
    ASSERT_EQ(identity->modifiedNs, written.st_mtim.tv_sec * 1'000'000'000LL + written.st_mtim.tv_nsec);
    const SipHash::Key key = FolderKey();
    const auto sourcesHashing = [&](const std::string& content) {
        return SourcesLine(std::filesystem::absolute(genome).string(), identity->Text(), content);
    };
    // The line with the content's present hash is taken: the old index, its last base T.
    TemporaryFolder::WriteAll(CacheFile().string(), WithSources(good, sourcesHashing(after), key));
    PBackgroundIndex same;
    EXPECT_EQ(Obtain(same), Outcome::kReused);
    EXPECT_EQ(same.BasesAt(7) & 3, 3u);
    same = PBackgroundIndex();
    // With the hash of the content it was indexed from, the file is read again: its last base A.
    TemporaryFolder::WriteAll(CacheFile().string(), WithSources(good, sourcesHashing(before), key));
    PBackgroundIndex changed;
    EXPECT_EQ(Obtain(changed), Outcome::kBuilt);
    EXPECT_EQ(changed.BasesAt(7) & 3, 0u);
}

TEST_F(BackgroundCacheTest, RebuildsFromADamagedOrForeignCacheFile)
{
    std::string expected, good;
    ASSERT_NO_FATAL_FAILURE(BuildAndLetGo(expected, good));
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

// The folder, the index and the key are the user's alone; a folder open to others is closed.
TEST_F(BackgroundCacheTest, TheCacheIsTheUsersAlone)
{
    TemporaryFolder::WriteAll(genome, ">a\nACGTACGT\n");
    std::filesystem::create_directory(cacheFolder);
    ::chmod(cacheFolder.c_str(), 0755);
    PBackgroundIndex index;
    ASSERT_EQ(Obtain(index), Outcome::kBuilt);
    EXPECT_EQ(message, "");
    EXPECT_EQ(ModeOf(cacheFolder) & 07777, 0700u);
    ExpectOwnCacheFile();
    EXPECT_EQ(ModeOf(cacheFolder / "secret.key") & 07777, 0600u);
    EXPECT_EQ(std::filesystem::file_size(cacheFolder / "secret.key"), 16u);
}

// A link at the index's name is replaced by the index, never written through.
TEST_F(BackgroundCacheTest, NeverWritesThroughALinkAtTheIndexName)
{
    TemporaryFolder::WriteAll(genome, ">a\nACGTACGT\n");
    const std::string precious = folder.PathOf("precious.txt");
    TemporaryFolder::WriteAll(precious, "the user's own words");
    std::filesystem::create_directory(cacheFolder);
    std::filesystem::create_symlink(precious, CacheFile());
    PBackgroundIndex index, again;
    ASSERT_EQ(Obtain(index), Outcome::kBuilt);
    EXPECT_EQ(TemporaryFolder::ReadAll(precious), "the user's own words");
    ExpectOwnCacheFile();
    EXPECT_EQ(Obtain(again), Outcome::kReused);
}

// An index that another user could have made, or that was made without the folder's key, is
// built again and put in its place; one made with the key is taken, as the key is what tells.
TEST_F(BackgroundCacheTest, TakesOnlyAnIndexThatTheUserMadeWithTheFoldersKey)
{
    std::string expected, good;
    ASSERT_NO_FATAL_FAILURE(BuildAndLetGo(expected, good));
    SipHash::Key key;
    const std::string keyBytes = TemporaryFolder::ReadAll((cacheFolder / "secret.key").string());
    ASSERT_EQ(keyBytes.size(), key.size());
    std::memcpy(key.data(), keyBytes.data(), key.size());
    // The first base, the lowest bits of the base plane's first word, 8 + 8 + 8 bytes before
    // the unknown plane's... simplest found from the end: the base plane ends 2 words before it.
    const std::size_t firstBase = good.size() - 8 - 2 * 8 * (10 / 32 + 2);
    const std::string copy = folder.PathOf("copy.index");
    TemporaryFolder::WriteAll(copy, good);
    ::chmod(copy.c_str(), 0600);
    struct Tampering {
        const char* what;
        std::function<void()> apply;
    };
    const Tampering tamperings[] = {
        {"another user's", [&] { ASSERT_EQ(::chown(CacheFile().c_str(), 12345, 12345), 0); }},
        {"open to others", [&] { ::chmod(CacheFile().c_str(), 0644); }},
        {"a link to a good copy",
         [&] {
             std::filesystem::remove(CacheFile());
             std::filesystem::create_symlink(copy, CacheFile());
         }},
        {"changed, its hash worked out without the key",
         [&] { TemporaryFolder::WriteAll(CacheFile().string(), Forged(good, firstBase, SipHash::Key{})); }},
    };
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    for (const Tampering& tampering : tamperings) {
        TemporaryFolder::WriteAll(CacheFile().string(), good);
        ::chmod(CacheFile().c_str(), 0600);
        tampering.apply();
        PBackgroundIndex index;
        EXPECT_EQ(Obtain(index), Outcome::kBuilt) << tampering.what;
        EXPECT_EQ(index.Serialize(), expected) << tampering.what;
        ExpectOwnCacheFile();
        struct stat status {};
        ASSERT_EQ(::stat(CacheFile().c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, ::geteuid()) << tampering.what;
        EXPECT_EQ(TemporaryFolder::ReadAll(CacheFile().string()).size(), good.size()) << tampering.what;
    }
    TemporaryFolder::WriteAll(CacheFile().string(), Forged(good, firstBase, key));
    PBackgroundIndex forged;
    EXPECT_EQ(Obtain(forged), Outcome::kReused);
    EXPECT_NE(forged.Serialize(), expected);
}

// A cache folder that is a link or another user's is not used: the index is made for this run
// alone, and the note says why.
TEST_F(BackgroundCacheTest, AFolderThatIsNotTheUsersOwnIsNotUsed)
{
    TemporaryFolder::WriteAll(genome, ">a\nACGTACGT\n");
    const std::filesystem::path elsewhere = folder.Folder() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::create_symlink(elsewhere, cacheFolder);
    PBackgroundIndex linked;
    EXPECT_EQ(Obtain(linked), Outcome::kBuilt);
    EXPECT_EQ(linked.BaseCount(), 8u);
    EXPECT_NE(message.find("is a symbolic link or no folder, not a folder of your own"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));

    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a folder to another user";
    std::filesystem::remove(cacheFolder);
    std::filesystem::create_directory(cacheFolder);
    ASSERT_EQ(::chown(cacheFolder.c_str(), 12345, 12345), 0);
    PBackgroundIndex foreign;
    EXPECT_EQ(Obtain(foreign), Outcome::kBuilt);
    EXPECT_FALSE(foreign.IsMapped());
    EXPECT_NE(message.find("belongs to another user"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_empty(cacheFolder));
}

// Once indexed, the background is known again by its identity alone: not a byte of it is read.
// A change of its status (here its mode) is enough to have it read again, to be known by its
// content's hash: the same content keeps its index.
TEST_F(BackgroundCacheTest, AReusedIndexCostsNoReadOfTheBackground)
{
    const std::size_t bases = std::size_t{4} << 20;
    TemporaryFolder::WriteAll(genome, ">big\n" + BackgroundText::Filler(bases, 3) + "\n");
    BackgroundText::WaitUntilOlderThanTheClock(genome);
    PBackgroundIndex built;
    ASSERT_EQ(Obtain(built), Outcome::kBuilt);
    const auto obtained = [this] {
        PBackgroundIndex index;
        return static_cast<int>(Obtain(index));
    };
    const ChildMeasure::Cost reused = ChildMeasure::Run(obtained);
    ASSERT_TRUE(reused.finished);
    EXPECT_EQ(reused.answer, static_cast<int>(Outcome::kReused));
    EXPECT_LT(reused.bytesRead, 64 << 10);

    ::chmod(genome.c_str(), 0640);
    const ChildMeasure::Cost reread = ChildMeasure::Run(obtained);
    EXPECT_EQ(reread.answer, static_cast<int>(Outcome::kReused));
    EXPECT_GE(reread.bytesRead, static_cast<std::int64_t>(bases));
}

// Indexing holds half a byte a base on the heap and, while the index written is checked, as
// much of it mapped: at most 1.5 bytes a base in all.
TEST_F(BackgroundCacheTest, IndexingTakesAtMostOneAndAHalfBytesABase)
{
    if (!ChildMeasure::kMemoryIsMeasurable)
        GTEST_SKIP() << "the address sanitizer's own memory would be counted";
    const std::size_t bases = std::size_t{16} << 20;
    std::string fasta = ">chr1\n";
    const std::string line = BackgroundText::Filler(6000, 5);
    for (std::size_t done = 0; done < bases; done += 60)
        fasta += line.substr(done % 5940, 60) + "\n";
    TemporaryFolder::WriteAll(genome, fasta);
    fasta = std::string();
    const ChildMeasure::Cost cost = ChildMeasure::Run([this] {
        PBackgroundIndex index;
        return static_cast<int>(Obtain(index));
    });
    ASSERT_TRUE(cost.finished);
    EXPECT_EQ(cost.answer, static_cast<int>(Outcome::kBuilt));
    EXPECT_LE(cost.memoryGrowth, static_cast<std::int64_t>(bases * 3 / 2)) << cost.memoryGrowth;
}

// Cancel pressed after the last step of reading, or while the index is written, cancels: no
// index is used or kept, and nothing is left in the folder but its key.
TEST_F(BackgroundCacheTest, CancelAtTheEndOfReadingOrWhileWritingKeepsNoIndex)
{
    const std::size_t bases = std::size_t{5} << 20;
    TemporaryFolder::WriteAll(genome, ">big\n" + BackgroundText::Filler(bases, 2) + "\n");
    const std::size_t fileBytes = bases + 6;
    const std::function<void(HookedProgress&, std::size_t)> cancels[] = {
        [&](HookedProgress& hooked, std::size_t value) { hooked.cancelled = value == fileBytes; },
        [&](HookedProgress& hooked, std::size_t value) { hooked.cancelled = value > fileBytes; },
    };
    for (const auto& cancel : cancels) {
        HookedProgress hooked;
        hooked.onValue = [&](std::size_t value) { cancel(hooked, value); };
        PBackgroundIndex index;
        EXPECT_EQ(Obtain(index, hooked), Outcome::kCancelled);
        EXPECT_EQ(index.BaseCount(), 0u);
        EXPECT_FALSE(std::filesystem::exists(CacheFile()));
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(cacheFolder))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"secret.key"});
    }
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

std::string Numbers(std::initializer_list<std::uint64_t> numbers)
{
    std::string bytes;
    for (std::uint64_t number : numbers)
        bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    return bytes;
}

// The stored index of one record of `bases` bases, its planes left as holes of the file (read as
// zero, taking no disk), mapped.
std::shared_ptr<const ReadOnlyFileMap> SparseIndex(const std::string& path, std::uint64_t bases)
{
    const std::uint64_t words = bases / 32 + 2;
    const std::string head = Numbers({1, 1}) + "a" + Numbers({0, bases, bases, bases, words});
    std::ofstream(path, std::ios::binary) << head;
    std::filesystem::resize_file(path, head.size() + 2 * 8 * words);
    return std::make_shared<const ReadOnlyFileMap>(path);
}

// 16 Gbases are held, from the index's planes to the table's positions (a quarter of the place
// in 32 bits); a stored index or table of one base more is refused.
TEST(BackgroundLimit, AnIndexAndATableOfTheMostBasesAreReadAndOfOneMoreRefused)
{
    ASSERT_EQ(PBackgroundIndex::kMaxBases, std::uint64_t{16} << 30);
    TemporaryFolder folder;
    const std::string path = folder.PathOf("index");
    for (const std::uint64_t bases : {PBackgroundIndex::kMaxBases, PBackgroundIndex::kMaxBases + 1}) {
        std::shared_ptr<const ReadOnlyFileMap> mapping = SparseIndex(path, bases);
        PBackgroundIndex index;
        const bool taken = index.Adopt(mapping, 0, mapping->Bytes().size());
        EXPECT_EQ(taken, bases == PBackgroundIndex::kMaxBases) << bases;
        EXPECT_EQ(index.BaseCount(), taken ? bases : 0) << bases;
    }
    const std::string table = folder.PathOf("table");
    for (const std::uint64_t bases : {PBackgroundIndex::kMaxBases, PBackgroundIndex::kMaxBases + 1}) {
        TemporaryFolder::WriteAll(table, PSeedTable::HeadOf(4, bases, 0) + std::string(8 * 257, '\0'));
        auto mapping = std::make_shared<const ReadOnlyFileMap>(table);
        PSeedTable seeds;
        EXPECT_EQ(seeds.Adopt(mapping, 0, mapping->Bytes().size()), bases == PBackgroundIndex::kMaxBases) << bases;
    }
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
