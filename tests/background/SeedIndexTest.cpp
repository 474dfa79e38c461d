#include "background/BackgroundText.h"
#include "background/PBackgroundCache.h"
#include "background/PBackgroundIndex.h"
#include "background/PCacheSeal.h"
#include "background/PPiecewiseHash.h"
#include "background/POffTargetFinder.h"
#include "background/PSeedTable.h"
#include "background/PSeedTableBuilder.h"
#include "background/PlantedCases.h"
#include "platform/collect/PrivateFolder.h"
#include "platform/collect/PrivateFolderKey.h"
#include "store/PProgressSink.h"
#include "store/PSilentProgress.h"
#include "support/ChildMeasure.h"
#include "support/FileSizeLimit.h"
#include "support/SyntheticGenome.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace {

using Outcome = PBackgroundCache::Outcome;
using Method = POffTargetFinder::Method;

// Progress that records the windows opened and what each was told, and may cancel one by its
// text.
class WatchedProgress : public PProgressSink {
public:
    std::vector<std::string> opened;
    std::string cancelIn;  // the text of the window whose first step is cancelled
    // Of the window of each text: its total, then each value, in the order told.
    std::map<std::string, std::vector<std::size_t>> told;

    std::unique_ptr<PProgressMeter> Open(const std::string&, const std::string& text, bool withCancel) override
    {
        EXPECT_TRUE(withCancel);
        opened.push_back(text);
        return std::make_unique<Meter>(text == cancelIn, told[text]);
    }

private:
    class Meter : public PProgressMeter {
    public:
        Meter(bool cancels, std::vector<std::size_t>& told) : itsCancels(cancels), itsTold(told) {}
        void SetTotal(std::size_t total) override { itsTold.push_back(total); }
        void SetValue(std::size_t value) override
        {
            itsTold.push_back(value);
            itsCancelled = itsCancels;
        }
        bool IsRunning() const override { return !itsCancelled; }

    private:
        bool itsCancels;
        std::vector<std::size_t>& itsTold;
        bool itsCancelled = false;
    };
};

const std::string kWordsText = "Indexing the background's words…";

std::string Shown(const std::vector<POffTargetProduct>& products)
{
    std::string text;
    for (const POffTargetProduct& p : products)
        text += p.sequenceName + " " + std::to_string(p.start) + "-" + std::to_string(p.end) + " " + p.strand + " "
            + std::to_string(p.length) + " " + std::to_string(p.forwardMismatches) + "/"
            + std::to_string(p.reverseMismatches) + "\n";
    return text;
}

// A word's first bases as the table files them, the first base highest.
std::uint32_t KeyOf(const std::string& bases)
{
    std::uint32_t key = 0;
    for (char base : bases)
        key = (key << 2) | static_cast<std::uint32_t>(std::string("ACGT").find(base));
    return key;
}

class SeedIndexTest : public testing::Test {
protected:
    TemporaryFolder folder;
    std::string genome = folder.PathOf("genome.fa");
    std::filesystem::path cacheFolder = folder.Folder() / "cache";
    PSilentProgress silent;
    std::string message;

    void WriteRecords(const std::vector<std::pair<std::string, std::string>>& records)
    {
        std::ofstream out(genome);
        for (const auto& [name, bases] : records)
            out << '>' << name << '\n' << bases << '\n';
    }
    // Through a cache that files the words of any background, however small.
    Outcome Obtain(PBackgroundIndex& index, PProgressSink& progress,
                   std::uint64_t seedMinBases = 0)
    {
        PBackgroundCache cache(cacheFolder, PBackgroundIndex::kMaxBases, seedMinBases);
        Outcome outcome = cache.Obtain({genome}, progress, index);
        message = cache.Message();
        return outcome;
    }
    Outcome Obtain(PBackgroundIndex& index) { return Obtain(index, silent); }
    std::filesystem::path SeedsFile() const { return PBackgroundCache(cacheFolder).SeedsFileFor({genome}); }
    std::filesystem::path IndexFile() const { return PBackgroundCache(cacheFolder).CacheFileFor({genome}); }
    std::vector<std::string> CacheFolderHolds() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(cacheFolder))
            names.push_back(entry.path().extension().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::uint64_t> PositionsOf(const PSeedTable& table, const std::string& prefix)
    {
        std::vector<std::uint64_t> positions;
        const PSeedTable::Range range = table.Find(KeyOf(prefix), static_cast<int>(prefix.size()));
        for (std::uint64_t entry = range.from; entry < range.to; ++entry)
            positions.push_back(table.PositionOf(entry));
        std::sort(positions.begin(), positions.end());
        return positions;
    }
};

using Positions = std::vector<std::uint64_t>;

// Words start at every fourth base while ten bases remain: 0, 4, ..., 20 of 32 bases. A look-up
// of 10 to 16 first bases finds the sampled words that begin with them and none at other places.
TEST_F(SeedIndexTest, TheTableFindsEachSampledWordByItsFirstBases)
{
    WriteRecords({{"a", "AAAACCCCGGGGTTTTACGTACGTACGTACGT"}});
    PBackgroundIndex index;
    ASSERT_EQ(Obtain(index), Outcome::kBuilt) << message;
    ASSERT_NE(index.Seeds(), nullptr);
    const PSeedTable& table = *index.Seeds();
    EXPECT_EQ(table.EntryCount(), 6u);
    struct Case {
        std::string prefix;
        Positions positions;
    };
    const Case cases[] = {
        {"AAAACCCCGG", {0}},         {"AAAACCCCGGGGTTTT", {0}}, {"CCCCGGGGTT", {4}},
        {"GGGGTTTTACGTACGT", {8}},   {"TTTTACGTACGT", {12}},    {"ACGTACGTAC", {16, 20}},
        {"ACGTACGTACGTACGT", {16}},  {"AAACCCCGGG", {}},        {"ACGTACGTACGTAC", {16}},
        {"ACGTACGTACGTA", {16, 20}},  // bases past the end read as A
        {"CGTACGTACG", {}},
    };
    for (const Case& one : cases)
        EXPECT_EQ(PositionsOf(table, one.prefix), one.positions) << one.prefix;
}

// N and the other letters that match nothing are filed as A; a word with more than three of
// them among its first ten bases is left out.
TEST_F(SeedIndexTest, WordsWithMoreUnknownBasesThanAPieceMayMissAreLeftOut)
{
    // 0-3 N, 4-19 ACGT four times, 20-22 N, 23-33 ACGTACGTACG.
    WriteRecords({{"n", "NNNNACGTACGTACGTACGTNNNACGTACGTACG"}});
    PBackgroundIndex index;
    ASSERT_EQ(Obtain(index), Outcome::kBuilt) << message;
    ASSERT_NE(index.Seeds(), nullptr);
    const PSeedTable& table = *index.Seeds();
    EXPECT_EQ(table.EntryCount(), 6u);  // 4, 8, 12, 16, 20, 24 of 0 to 24
    EXPECT_EQ(PositionsOf(table, "AAAAACGTAC"), Positions{});
    EXPECT_EQ(PositionsOf(table, "ACGTACGTAA"), Positions{12});
    EXPECT_EQ(PositionsOf(table, "ACGTAAAACG"), Positions{16});
    EXPECT_EQ(PositionsOf(table, "AAAACGTACG"), Positions{20});
    EXPECT_EQ(PositionsOf(table, "CGTACGTACG"), Positions{24});
}

TEST_F(SeedIndexTest, FindsThePlantedProductsThroughTheTable)
{
    for (const PlantedCase& planted : PlantedCases::All()) {
        WriteRecords(planted.records);
        PBackgroundIndex index;
        ASSERT_NE(Obtain(index), Outcome::kRefused) << message;
        ASSERT_NE(index.Seeds(), nullptr) << planted.what;
        POffTargetFinder finder(index, POffTargetLimits{}, Method::kLookUp);
        EXPECT_EQ(Shown(finder.Find(PlantedCases::kForward, PlantedCases::kReverse)), Shown(planted.products))
            << planted.what;
    }
}

// The table files words across the joins of records, so the sites it proposes there are checked
// against the records: a site at the first base of the second or third record, or ending at the
// last base of one, is found, and one that runs on from "four" into "five" is not. "two" starts
// at 37 and "three" at 140 of the whole: two shifts of the table's every fourth base.
TEST_F(SeedIndexTest, SitesAtTheEdgesOfRecordsAreFoundAndNoneAcrossTwo)
{
    const auto filler = [](std::size_t length) {
        std::string bases;
        while (bases.size() < length)
            bases += "CAT";
        return bases.substr(0, length);
    };
    const std::string forward = "GATCCTAGGCTTACGAGTCC", forwardSite = "GGACTCGTAAGCCTAGGATC";
    const std::string reverse = "TGCAAGTCGGATCCATGACG", reverseSite = "CGTCATGGATCCGACTTGCA";
    WriteRecords({{"one", filler(37)},
                  {"two", forward + filler(30) + reverseSite + filler(13) + reverse},
                  {"three", reverse + filler(25) + forwardSite},
                  {"four", filler(40) + forward.substr(0, 9)},
                  {"five", forward.substr(9) + filler(30)}});
    PBackgroundIndex index;
    ASSERT_EQ(Obtain(index), Outcome::kBuilt) << message;
    ASSERT_NE(index.Seeds(), nullptr);
    POffTargetLimits exact;
    exact.maxMismatches = 0;
    const std::vector<POffTargetFinder::StrandStarts> starts =
        POffTargetFinder(index, exact, Method::kLookUp).SiteStarts({forward, reverse});
    ASSERT_EQ(starts.size(), 2u);
    // The forward primer at the first base of "two" and, on the minus strand, ending at the last
    // base of "three" (140 + 65 - 20); not at 245, where "four"'s last nine bases begin.
    EXPECT_EQ(starts[0].plus, Positions{37});
    EXPECT_EQ(starts[0].minus, Positions{185});
    // The reverse primer ending at the last base of "two" (37 + 103 - 20) and at the first of
    // "three"; on the minus strand at 37 + 50.
    EXPECT_EQ(starts[1].plus, (Positions{120, 140}));
    EXPECT_EQ(starts[1].minus, Positions{87});
}

// 14 Mi bases of filler make 3,670,014 words (one at every fourth of the first 14 Mi - 9 bases).
// Below 32 Mi bases a pass gathers at most 1 Mi (1,048,576) of them, cut where a directory run
// ends, so the table is built in four passes: three hold at most 3,145,728. Its window is told
// the four as its total, then each pass as it ends.
TEST_F(SeedIndexTest, ASmallBackgroundsTableIsBuiltInPassesOfAMebiWordsShownOneByOne)
{
    WriteRecords({{"a", BackgroundText::Filler(std::size_t{14} << 20, 8)}});
    PBackgroundIndex index;
    WatchedProgress progress;
    ASSERT_EQ(Obtain(index, progress), Outcome::kBuilt) << message;
    ASSERT_NE(index.Seeds(), nullptr);
    EXPECT_EQ(progress.told[kWordsText], (std::vector<std::size_t>{4, 1, 2, 3, 4}));
}

// The index is read through its mapping, which a pass over it would leave resident whole (7 MiB
// here, two planes of a quarter byte a base): each stretch read is let go, so that after counting
// the words less than 1 MiB of it stays.
TEST_F(SeedIndexTest, CountingTheWordsLetsGoOfTheIndexAsItIsRead)
{
    if (!ChildMeasure::kMemoryIsMeasurable)
        GTEST_SKIP() << "the address sanitizer's own memory would be counted";
    WriteRecords({{"a", BackgroundText::Filler(std::size_t{14} << 20, 9)}});
    PBackgroundIndex index;
    ASSERT_EQ(Obtain(index, silent, ~std::uint64_t{0}), Outcome::kBuilt) << message;
    ASSERT_TRUE(index.IsMapped());
    const ChildMeasure::Cost cost = ChildMeasure::Run([&index] {
        const std::int64_t before = ChildMeasure::Figure("/proc/self/status", "RssFile:");
        PSeedTableBuilder builder(index);
        builder.Count();
        return static_cast<int>((ChildMeasure::Figure("/proc/self/status", "RssFile:") - before) >> 10);
    });
    ASSERT_TRUE(cost.finished);
    EXPECT_LT(cost.answer, 1024) << "KiB of the index still resident";
}

// Letting go gives back memory only: an index read through its mapping reads the same bases from
// the file again, and one on the heap keeps them where they are.
TEST_F(SeedIndexTest, AnIndexLetGoReadsTheSameBases)
{
    const std::string bases = BackgroundText::Filler(100000, 4);
    WriteRecords({{"a", bases}});
    PBackgroundIndex mapped, onTheHeap;
    ASSERT_EQ(Obtain(mapped, silent, ~std::uint64_t{0}), Outcome::kBuilt) << message;
    ASSERT_TRUE(mapped.IsMapped());
    onTheHeap.BeginRecord("a");
    for (char base : bases)
        onTheHeap.AddLetter(base);
    for (const PBackgroundIndex* index : {&mapped, &onTheHeap}) {
        index->LetGo(0, bases.size());
        std::string read;
        for (std::size_t at = 0; at < bases.size(); ++at)
            read += "ACGT"[index->BasesAt(at) & 3];
        EXPECT_EQ(read, bases) << (index->IsMapped() ? "mapped" : "on the heap");
    }
}

// Primers taken from a genome of repeats, tandem repeats, gaps and many records, as they stand
// and with mismatches added, find through the table every product the scan finds, and only
// those, under every setting of mismatches, exact 3' bases and product length.
TEST_F(SeedIndexTest, TheTableGivesTheScansProductsOnASyntheticGenome)
{
    ASSERT_TRUE(SyntheticGenome::Write(genome, 3'000'000, 58));
    PBackgroundIndex index;
    ASSERT_EQ(Obtain(index), Outcome::kBuilt) << message;
    ASSERT_NE(index.Seeds(), nullptr);
    auto basesAt = [&index](std::uint64_t from, std::size_t length) {
        std::string bases;
        for (std::size_t i = 0; i < length; ++i)
            bases += "ACGT"[index.BasesAt(from + i) & 3];
        return bases;
    };
    std::vector<POffTargetFinder::PrimerPair> pairs;
    std::uint64_t at = 12345;
    for (std::size_t i = 0; i < 80; ++i) {
        at = (at * 6364136223846793005ull + 1442695040888963407ull) % (index.BaseCount() - 1000);
        const std::size_t length = 16 + i % 12;
        std::string forward = basesAt(at, length);
        std::string reverse = BackgroundText::ReverseComplement(basesAt(at + 150 + 7 * i, length));
        if (i % 3 == 1)
            forward = BackgroundText::WithMismatches(forward, {i % 5});
        if (i % 4 == 2)
            reverse = BackgroundText::WithMismatches(reverse, {1, 6});
        pairs.emplace_back(forward, reverse);
    }
    struct Case {
        int mismatches;
        int exact;
        std::uint64_t productLength;
    };
    const Case cases[] = {{3, 2, 3000}, {0, 0, 3000}, {1, 3, 3000}, {2, 0, 10000}, {3, 0, 500}, {3, 5, 3000}};
    for (const Case& one : cases) {
        const POffTargetLimits limits{one.productLength, one.mismatches, one.exact};
        const auto scanned = POffTargetFinder(index, limits, Method::kScan).FindAll(pairs);
        const auto looked = POffTargetFinder(index, limits, Method::kLookUp).FindAll(pairs);
        std::size_t products = 0;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(Shown(looked[i]), Shown(scanned[i])) << one.mismatches << " " << one.exact << " pair " << i;
            products += scanned[i].size();
        }
        // Most pairs make their own product, and the repeats many more.
        EXPECT_GT(products, pairs.size() / 2) << one.mismatches << " " << one.exact;
    }
}

TEST_F(SeedIndexTest, TheTableIsKeptForTheUserAloneAndReusedWithoutBeingBuiltAgain)
{
    WriteRecords({{"a", BackgroundText::Filler(20000, 5)}});
    PBackgroundIndex built, reused;
    WatchedProgress first, second;
    ASSERT_EQ(Obtain(built, first), Outcome::kBuilt) << message;
    EXPECT_EQ(first.opened, (std::vector<std::string>{"Indexing the background…", kWordsText}));
    struct stat status {};
    ASSERT_EQ(::lstat(SeedsFile().c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    ASSERT_EQ(Obtain(reused, second), Outcome::kReused) << message;
    EXPECT_EQ(second.opened, std::vector<std::string>{});
    ASSERT_NE(reused.Seeds(), nullptr);
    EXPECT_EQ(reused.Seeds()->EntryCount(), built.Seeds()->EntryCount());
}

// The table tells where the words of the background as indexed lie: a record added after it
// was made would be searched through a table that knows none of its words.
TEST_F(SeedIndexTest, ARecordAddedLaterLeavesTheIndexWithoutItsTable)
{
    WriteRecords({{"a", BackgroundText::Filler(20000, 5)}});
    PBackgroundIndex index;
    ASSERT_EQ(Obtain(index), Outcome::kBuilt) << message;
    ASSERT_NE(index.Seeds(), nullptr);
    index.BeginRecord("b");
    EXPECT_EQ(index.Seeds(), nullptr);
}

// A piece that could not be put stops the table there, wherever it falls: its head, its
// directory or its entries.
TEST_F(SeedIndexTest, ATableThatCouldNotBePutWholeIsNotReportedWritten)
{
    WriteRecords({{"a", BackgroundText::Filler(20000, 5)}});
    PBackgroundIndex index;
    ASSERT_EQ(Obtain(index), Outcome::kBuilt) << message;
    PSeedTableBuilder builder(index);
    builder.Count();
    int pieces = 0;
    ASSERT_TRUE(builder.Write([&](std::string_view) { return ++pieces > 0; }, [](std::uint64_t) { return true; }));
    ASSERT_GE(pieces, 3);
    for (int failing = 1; failing <= pieces; ++failing) {
        int put = 0;
        EXPECT_FALSE(builder.Write([&](std::string_view) { return ++put != failing; },
                                   [](std::uint64_t) { return true; }))
            << "piece " << failing << " of " << pieces;
    }
}

TEST_F(SeedIndexTest, BelowTheSizeWhereATablePaysNoneIsMade)
{
    WriteRecords({{"a", BackgroundText::Filler(20000, 5)}});
    PBackgroundIndex index;
    ASSERT_EQ(Obtain(index, silent, 20001), Outcome::kBuilt) << message;
    EXPECT_EQ(index.Seeds(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(SeedsFile()));
    ASSERT_EQ(Obtain(index, silent, 20000), Outcome::kReused) << message;
    EXPECT_NE(index.Seeds(), nullptr);
}

// A table damaged in its directory, its entries or its length is built again, and the products
// found through the new one are right.
TEST_F(SeedIndexTest, ADamagedTableIsBuiltAgain)
{
    const std::string forward = PlantedCases::kForward, reverse = PlantedCases::kReverse;
    WriteRecords({{"a", BackgroundText::Filler(3000, 5) + forward + BackgroundText::Filler(100, 6)
                            + BackgroundText::ReverseComplement(reverse) + BackgroundText::Filler(3000, 7)}});
    PBackgroundIndex built;
    ASSERT_EQ(Obtain(built), Outcome::kBuilt) << message;
    const std::string good = TemporaryFolder::ReadAll(SeedsFile().string());
    const std::size_t places[] = {200, good.size() / 2, good.size() - 20};
    for (std::size_t place : places) {
        std::string damaged = good;
        damaged[place] ^= 0x10;
        for (const std::string& bytes : {damaged, good.substr(0, good.size() - 3)}) {
            TemporaryFolder::WriteAll(SeedsFile().string(), bytes);
            ::chmod(SeedsFile().c_str(), 0600);
            PBackgroundIndex index;
            WatchedProgress progress;
            ASSERT_EQ(Obtain(index, progress), Outcome::kReused) << message;
            EXPECT_EQ(progress.opened, std::vector<std::string>{kWordsText}) << place;
            ASSERT_NE(index.Seeds(), nullptr);
            EXPECT_EQ(index.Seeds()->EntryCount(), built.Seeds()->EntryCount());
            EXPECT_EQ(Shown(POffTargetFinder(index, POffTargetLimits{}, Method::kLookUp).Find(forward, reverse)),
                      "a 3001-3140 + 140 0/0\n");
        }
    }
}

TEST_F(SeedIndexTest, CancelWhileTheTableIsBuiltKeepsNoTable)
{
    WriteRecords({{"a", BackgroundText::Filler(20000, 5)}});
    PBackgroundIndex index;
    WatchedProgress progress;
    progress.cancelIn = kWordsText;
    EXPECT_EQ(Obtain(index, progress), Outcome::kCancelled);
    EXPECT_EQ(index.BaseCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(SeedsFile()));
    EXPECT_EQ(CacheFolderHolds(), (std::vector<std::string>{".checked", ".index", ".key"}));
}

// A disk that fills while the table is written (a file size limit stands for it) leaves no part
// of it behind; the background is used without it, with a note, and gives the same products.
TEST_F(SeedIndexTest, ATableThatCannotBeWrittenIsLeftOutAndSaysSo)
{
    const std::string forward = PlantedCases::kForward, reverse = PlantedCases::kReverse;
    WriteRecords({{"a", BackgroundText::Filler(30000, 5) + forward + BackgroundText::Filler(100, 6)
                            + BackgroundText::ReverseComplement(reverse) + BackgroundText::Filler(30000, 7)}});
    PBackgroundIndex first;
    ASSERT_EQ(Obtain(first, silent, PBackgroundIndex::kMaxBases), Outcome::kBuilt) << message;
    PBackgroundIndex index;
    {
        FileSizeLimit limit(std::filesystem::file_size(PBackgroundCache(cacheFolder).CacheFileFor({genome})));
        ASSERT_EQ(Obtain(index), Outcome::kReused) << message;
    }
    EXPECT_EQ(index.Seeds(), nullptr);
    EXPECT_NE(message.find("table of words could not be kept"), std::string::npos) << message;
    EXPECT_NE(message.find("read the whole background"), std::string::npos) << message;
    EXPECT_EQ(CacheFolderHolds(), (std::vector<std::string>{".checked", ".index", ".key"}));
    EXPECT_EQ(Shown(POffTargetFinder(index, POffTargetLimits{}).Find(forward, reverse)), "a 30001-30140 + 140 0/0\n");
}

// No base takes less than a byte, so files no larger than the most bases are indexed at once;
// larger ones are counted first, and refused before any of their index is made when they hold
// more. Twenty bases on two lines, in a file of 25 bytes.
TEST_F(SeedIndexTest, ABackgroundOfMoreThanTheMostBasesIsRefusedBeforeItIsIndexed)
{
    WriteRecords({{"a", "ACGTACGTAC\nACGTACGTAC"}});
    ASSERT_EQ(std::filesystem::file_size(genome), 25u);
    const std::string counting = "Counting the background's bases…", indexing = "Indexing the background…";
    struct Case {
        std::uint64_t most;
        Outcome outcome;
        std::vector<std::string> opened;
    };
    const Case cases[] = {{25, Outcome::kBuilt, {indexing}},
                          {24, Outcome::kBuilt, {counting, indexing}},
                          {20, Outcome::kBuilt, {counting, indexing}},
                          {19, Outcome::kRefused, {counting}}};
    for (const Case& one : cases) {
        std::filesystem::remove_all(cacheFolder);
        PBackgroundCache cache(cacheFolder, one.most, PBackgroundIndex::kMaxBases);
        PBackgroundIndex index;
        WatchedProgress progress;
        EXPECT_EQ(cache.Obtain({genome}, progress, index), one.outcome) << one.most;
        EXPECT_EQ(progress.opened, one.opened) << one.most;
        EXPECT_EQ(index.BaseCount(), one.outcome == Outcome::kBuilt ? 20u : 0u) << one.most;
        EXPECT_EQ(std::filesystem::exists(IndexFile()), one.outcome == Outcome::kBuilt) << one.most;
        EXPECT_EQ(cache.Message(), one.outcome == Outcome::kRefused
                                       ? "The background holds more than 19 bases, the most that can be indexed."
                                       : "")
            << one.most;
    }
}

// A reverse primer whose site starts on the forward primer's first base makes a product of its
// own length, found through the table as by the scan: 20 bases of the forward primer at 30001,
// the reverse primer's 24-base site over them.
TEST_F(SeedIndexTest, APrimerWhoseSiteStartsWhereTheOthersDoesMakesAProduct)
{
    const std::string forward = PlantedCases::kForward;
    const std::string reverse = BackgroundText::ReverseComplement(forward + "ACGT");
    WriteRecords({{"a", BackgroundText::Filler(30000, 5) + forward + "ACGT" + BackgroundText::Filler(30000, 7)}});
    PBackgroundIndex index;
    ASSERT_EQ(Obtain(index), Outcome::kBuilt) << message;
    ASSERT_NE(index.Seeds(), nullptr);
    for (const Method method : {Method::kLookUp, Method::kScan})
        EXPECT_EQ(Shown(POffTargetFinder(index, POffTargetLimits{}, method).Find(forward, reverse)),
                  "a 30001-30024 + 24 0/0\n");
}

// The byte in the middle of the file changed where it lies, its size and modification time kept:
// only the status time tells that it was written.
void DamageInPlace(const std::filesystem::path& file)
{
    const auto modified = std::filesystem::last_write_time(file);
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    const auto middle = static_cast<std::streamoff>(std::filesystem::file_size(file) / 2);
    char byte = 0;
    bytes.seekg(middle);
    bytes.get(byte);
    bytes.seekp(middle);
    bytes.put(static_cast<char>(byte ^ 0x21));
    bytes.close();
    std::filesystem::last_write_time(file, modified);
}

// A file checked once is sealed and later taken unread; a byte changed in the middle of either
// file after that has it checked again, found damaged and built anew before any product comes
// from it.
TEST_F(SeedIndexTest, AByteDamagedInACheckedFileIsCaughtAtTheNextStart)
{
    const std::string forward = PlantedCases::kForward, reverse = PlantedCases::kReverse;
    WriteRecords({{"a", BackgroundText::Filler(30000, 5) + forward + BackgroundText::Filler(100, 6)
                            + BackgroundText::ReverseComplement(reverse) + BackgroundText::Filler(30000, 7)}});
    // Rebuilt later, an index of a file changed just before would lack its content's hash.
    BackgroundText::WaitUntilOlderThanTheClock(genome);
    struct Case {
        std::filesystem::path file;
        Outcome outcome;
        std::vector<std::string> rebuilt;
    };
    const Case cases[] = {{IndexFile(), Outcome::kBuilt, {"Indexing the background…"}},
                          {SeedsFile(), Outcome::kReused, {kWordsText}}};
    for (const Case& one : cases) {
        PBackgroundIndex built, reused, again;
        ASSERT_NE(Obtain(built), Outcome::kRefused) << message;
        const std::string good = TemporaryFolder::ReadAll(one.file.string());
        ASSERT_EQ(Obtain(reused), Outcome::kReused) << message;
        ASSERT_TRUE(std::filesystem::exists(one.file.string() + ".checked")) << one.file;
        DamageInPlace(one.file);
        WatchedProgress progress;
        EXPECT_EQ(Obtain(again, progress), one.outcome) << one.file;
        EXPECT_EQ(progress.opened, one.rebuilt) << one.file;
        EXPECT_TRUE(TemporaryFolder::ReadAll(one.file.string()) == good) << one.file;
        ASSERT_NE(again.Seeds(), nullptr);
        EXPECT_EQ(Shown(POffTargetFinder(again, POffTargetLimits{}, Method::kLookUp).Find(forward, reverse)),
                  "a 30001-30140 + 140 0/0\n") << one.file;
    }
}

// What lets a start take a file unread is a seal of that very file made with the folder's key:
// a damaged file sealed with the key is taken as it stands (as a file forged with the key is),
// one sealed without it is checked and built again.
TEST_F(SeedIndexTest, OnlyASealMadeWithTheFoldersKeySparesTheCheck)
{
    WriteRecords({{"a", BackgroundText::Filler(30000, 5)}});
    BackgroundText::WaitUntilOlderThanTheClock(genome);
    PBackgroundIndex built;
    ASSERT_EQ(Obtain(built), Outcome::kBuilt) << message;
    const std::string good = TemporaryFolder::ReadAll(SeedsFile().string());
    PrivateFolder cache(cacheFolder);
    ASSERT_TRUE(cache.Open());
    const std::optional<SipHash::Key> key = PrivateFolderKey::Of(cache);
    ASSERT_TRUE(key.has_value());
    const std::string name = SeedsFile().filename().string();
    std::uint64_t fileHash = 0;
    std::memcpy(&fileHash, good.data() + good.size() - 8, sizeof fileHash);
    struct Case {
        SipHash::Key key;
        Outcome outcome;
        std::vector<std::string> opened;
    };
    const Case cases[] = {{SipHash::Key{}, Outcome::kReused, {kWordsText}}, {*key, Outcome::kReused, {}}};
    for (const Case& one : cases) {
        TemporaryFolder::WriteAll(SeedsFile().string(), good);
        DamageInPlace(SeedsFile());
        const std::optional<FileIdentity> damaged = FileIdentity::Of(SeedsFile().string());
        ASSERT_TRUE(damaged.has_value());
        TemporaryFolder::WriteAll(SeedsFile().string() + ".checked", PCacheSeal::Of(one.key, name, *damaged, fileHash));
        ::chmod((SeedsFile().string() + ".checked").c_str(), 0600);
        PBackgroundIndex index;
        WatchedProgress progress;
        EXPECT_EQ(Obtain(index, progress), one.outcome) << message;
        EXPECT_EQ(progress.opened, one.opened);
        EXPECT_EQ(TemporaryFolder::ReadAll(SeedsFile().string()) == good, one.opened.size() == 1);
    }
}

// A table made with the folder's key whose directory sends a run past the entries is never
// looked up: it is built again, and sealed only then.
TEST_F(SeedIndexTest, ATableWhoseDirectoryLeavesItsEntriesIsBuiltAgainEvenWithTheKey)
{
    const std::string forward = PlantedCases::kForward, reverse = PlantedCases::kReverse;
    WriteRecords({{"a", BackgroundText::Filler(3000, 5) + forward + BackgroundText::Filler(100, 6)
                            + BackgroundText::ReverseComplement(reverse) + BackgroundText::Filler(3000, 7)}});
    PBackgroundIndex built;
    ASSERT_EQ(Obtain(built), Outcome::kBuilt) << message;
    PrivateFolder cache(cacheFolder);
    ASSERT_TRUE(cache.Open());
    const std::optional<SipHash::Key> key = PrivateFolderKey::Of(cache);
    ASSERT_TRUE(key.has_value());
    std::string forged = TemporaryFolder::ReadAll(SeedsFile().string());
    std::uint64_t sourcesLength = 0;
    std::memcpy(&sourcesLength, forged.data() + 16, sizeof sourcesLength);
    // The start of the second directory run, past the magic, version, sources, payload length
    // and the table's head of seven numbers.
    const std::size_t secondRun = 24 + sourcesLength + 8 + PSeedTable::HeadSize() + 8;
    const std::uint64_t farPast = std::uint64_t{1} << 40;
    std::memcpy(forged.data() + secondRun, &farPast, sizeof farPast);
    const std::uint64_t hash = PPiecewiseHash::Of(*key, std::string_view(forged).substr(0, forged.size() - 8));
    std::memcpy(forged.data() + forged.size() - 8, &hash, sizeof hash);
    TemporaryFolder::WriteAll(SeedsFile().string(), forged);
    PBackgroundIndex index;
    WatchedProgress progress;
    ASSERT_EQ(Obtain(index, progress), Outcome::kReused) << message;
    EXPECT_EQ(progress.opened, std::vector<std::string>{kWordsText});
    ASSERT_NE(index.Seeds(), nullptr);
    EXPECT_EQ(Shown(POffTargetFinder(index, POffTargetLimits{}, Method::kLookUp).Find(forward, reverse)),
              "a 3001-3140 + 140 0/0\n");
}

} // namespace
