/*
 * Checks the background index that is held in memory over a cache folder on disk. The fixture
 * writes a small FASTA file and asks for its index again and again; the outcome tells whether it
 * was built, reused or refused, and the pointer whether it is the same object. Each test gets its
 * own temporary folder.
 */
#include "background/PLoadedBackground.h"

#include "background/BackgroundText.h"
#include "store/PSilentProgress.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using Outcome = PBackgroundCache::Outcome;

class LoadedBackgroundTest : public testing::Test {
protected:
    // Members are initialised in the order declared: genome and cacheFolder take their paths from
    // folder, and loaded takes cacheFolder, so this order must stay.
    TemporaryFolder folder;
    std::string genome = folder.PathOf("genome.fa");
    std::filesystem::path cacheFolder = folder.Folder() / "cache";
    PLoadedBackground loaded{cacheFolder};
    PSilentProgress progress;

    PLoadedBackground::Loaded Obtain() { return loaded.Obtain({genome}, progress); }
};

TEST_F(LoadedBackgroundTest, KeepsTheIndexInMemoryWhileTheFileKeepsItsIdentity)
{
    TemporaryFolder::WriteAll(genome, ">a\nACGTACGT\n");
    // A file changed within the clock's tick is looked at in the cache, not only by identity.
    BackgroundText::WaitUntilOlderThanTheClock(genome);
    PLoadedBackground::Loaded first = Obtain();
    ASSERT_EQ(first.outcome, Outcome::kBuilt);
    ASSERT_NE(first.index, nullptr);
    EXPECT_EQ(first.index->BaseCount(), 8u);

    // Neither the cache file nor the background is read again.
    std::filesystem::remove_all(cacheFolder);
    PLoadedBackground::Loaded again = Obtain();
    EXPECT_EQ(again.outcome, Outcome::kReused);
    // The same object is handed out, not an equal one read anew; with the cache folder gone, only
    // memory could supply it.
    EXPECT_EQ(again.index, first.index);
    EXPECT_FALSE(std::filesystem::exists(cacheFolder));

    // Two more bases change the file's size as well as its times, so the new identity differs even
    // within one tick of the clock.
    TemporaryFolder::WriteAll(genome, ">a\nACGTACGTAA\n");
    PLoadedBackground::Loaded changed = Obtain();
    EXPECT_EQ(changed.outcome, Outcome::kBuilt);
    ASSERT_NE(changed.index, nullptr);
    EXPECT_EQ(changed.index->BaseCount(), 10u);
    EXPECT_EQ(first.index->BaseCount(), 8u);  // a caller still holding the old one keeps it whole
}

TEST_F(LoadedBackgroundTest, ARefusedOrCancelledBackgroundGivesNoIndexAndSaysWhy)
{
    TemporaryFolder::WriteAll(genome, ">a\nNNNNNNNN\n");
    PLoadedBackground::Loaded onlyN = Obtain();
    EXPECT_EQ(onlyN.outcome, Outcome::kRefused);
    EXPECT_EQ(onlyN.index, nullptr);
    EXPECT_NE(onlyN.message.find("holds only N"), std::string::npos) << onlyN.message;

    // The file is never written, so the refusal must name it.
    PLoadedBackground::Loaded missing = loaded.Obtain({folder.PathOf("absent.fa")}, progress);
    EXPECT_EQ(missing.outcome, Outcome::kRefused);
    EXPECT_EQ(missing.index, nullptr);
    EXPECT_NE(missing.message.find("absent.fa cannot be read"), std::string::npos) << missing.message;
}

} // namespace
