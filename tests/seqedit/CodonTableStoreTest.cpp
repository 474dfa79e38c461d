#include "OwnedTables.h"
#include "support/TemporaryFolder.h"

#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWSortedVector.h"
#include "seqedit/PCodonTableStore.h"
#include "seqedit/POrganism.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

POrganism* Table(const char* name)
{
    auto* table = new POrganism;
    table->SetName(name);
    for (std::size_t slot = 0; slot < POrganism::slotCount; ++slot)
        table->SetCodons(slot, {});
    table->SetCodons(0, {"GCT", "GCC", "GCA", "GCG"});
    return table;
}

std::string StoreOf(const RWCollectable* list)
{
    RWFile file = RWFile::fromMemory("");
    file << list;
    return file.bytes();
}

std::string Replaced(std::string bytes, const std::string& from, const std::string& to)
{
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
}

PCodonTableStore::Status ReadBytes(const std::string& bytes, RWSortedVector& tables)
{
    RWFile file = RWFile::fromMemory(bytes, "CODON.TBL");
    RWCString error;
    return PCodonTableStore::Read(file, tables, error);
}

} // namespace

TEST(CodonTableStoreTest, WrittenTablesReadBackInNameOrder)
{
    TemporaryFolder folder;
    OwnedTables tables;
    tables.insert(Table("yeast"));
    tables.insert(Table("Standard"));
    tables.insert(Table("Yeast"));
    RWCString error;
    ASSERT_TRUE(PCodonTableStore::Write(folder.PathOf("CODON.TBL"), tables, error)) << error;

    OwnedTables read;
    ASSERT_EQ(PCodonTableStore::Read(folder.PathOf("CODON.TBL"), read, error), PCodonTableStore::Status::Read)
        << error;
    ASSERT_EQ(read.entries(), 3u);
    EXPECT_EQ(static_cast<POrganism*>(read.at(1))->GetName(), RWCString("Yeast"));
    EXPECT_EQ(static_cast<POrganism*>(read.at(0))->GetDegenerateCodon(0), RWCString("GCN"));
}

// The editor's 25-character limit counts characters, and so does the reader.
TEST(CodonTableStoreTest, ANameOutsideAsciiAtItsLimitIsReadBackAndOneMoreIsRefused)
{
    const std::string atLimit = "M\xC3\xBC" "cke Mitochondrien \xC3\xA9t\xC3\xA9 \xE2\x82\xAC";
    ASSERT_EQ(atLimit.size(), 30u);
    TemporaryFolder folder;
    const std::string path = folder.PathOf("CODON.TBL");
    RWCString error;
    {
        OwnedTables tables;
        tables.insert(Table("Standard"));
        tables.insert(Table(atLimit.c_str()));
        ASSERT_TRUE(PCodonTableStore::Write(path, tables, error)) << error;
    }
    OwnedTables read;
    ASSERT_EQ(PCodonTableStore::Read(path, read, error), PCodonTableStore::Status::Read) << error;
    ASSERT_EQ(read.entries(), 2u);
    EXPECT_EQ(static_cast<POrganism*>(read.at(0))->GetName(), RWCString(atLimit));

    OwnedTables over;
    over.insert(Table("Standard"));
    over.insert(Table((atLimit + "\xC3\xA9").c_str()));
    ASSERT_TRUE(PCodonTableStore::Write(path, over, error)) << error;
    OwnedTables refused;
    EXPECT_EQ(PCodonTableStore::Read(path, refused, error), PCodonTableStore::Status::Damaged);
    EXPECT_EQ(error.str(), "File " + path + " is damaged: codon table with an invalid name");
}

TEST(CodonTableStoreTest, MissingOrEmptyFileIsMissing)
{
    TemporaryFolder folder;
    TemporaryFolder::WriteAll(folder.PathOf("empty.tbl"), "");
    OwnedTables tables;
    RWCString error;
    EXPECT_EQ(PCodonTableStore::Read(folder.PathOf("none.tbl"), tables, error), PCodonTableStore::Status::Missing);
    EXPECT_EQ(PCodonTableStore::Read(folder.PathOf("empty.tbl"), tables, error), PCodonTableStore::Status::Missing);
}

TEST(CodonTableStoreTest, DamagedOrHostileFilesAreRejectedAndChangeNothing)
{
    OwnedTables sound;
    sound.insert(Table("Standard"));
    const std::string bytes = StoreOf(&sound);
    OwnedTables other;
    other.insert(Table("Other"));
    RWSortedVector foreign;
    RWCollectableString text("Standard");
    foreign.insert(&text);
    RWSortedVector twice;
    POrganism* shared = Table("Standard");
    twice.insert(shared);
    twice.insert(shared);

    const std::string cases[] = {
        bytes.substr(0, bytes.size() - 3),
        bytes + "x",
        Replaced(bytes, "GCN", "GCA"),
        Replaced(bytes, "GCT", "GCX"),
        Replaced(bytes, std::string("\x08\0\0\0Standard", 12), std::string("\x78\0\0\0Standard", 12) + std::string(112, 'x')),
        StoreOf(&other),
        StoreOf(&foreign),
        StoreOf(&twice),
        StoreOf(nullptr),
    };
    delete shared;
    for (const std::string& damaged : cases) {
        OwnedTables tables;
        tables.insert(Table("kept"));
        EXPECT_EQ(ReadBytes(damaged, tables), PCodonTableStore::Status::Damaged);
        EXPECT_EQ(tables.entries(), 1u);
    }
}

TEST(CodonTableStoreTest, FailedWriteIsReportedAndLeavesTheOldFile)
{
    TemporaryFolder folder;
    const std::string target = folder.PathOf("CODON.TBL");
    std::filesystem::create_directory(target);
    TemporaryFolder::WriteAll(target + "/old", "old");
    OwnedTables tables;
    tables.insert(Table("Standard"));
    RWCString error;
    EXPECT_FALSE(PCodonTableStore::Write(target, tables, error));
    EXPECT_TRUE(error.contains("CODON.TBL"));
    EXPECT_EQ(TemporaryFolder::ReadAll(target + "/old"), "old");
}

TEST(CodonTableStoreTest, TablesStoredOutOfNameOrderReadBackInNameOrder)
{
    OwnedTables tables;
    tables.insert(Table("Apple"));
    tables.insert(Table("Standard"));
    tables.insert(Table("Zebra"));
    // The same store with the first and last names swapped: Zebra, Standard, Apple.
    const std::string swapped = Replaced(Replaced(Replaced(StoreOf(&tables), "Apple", "@@@@@"), "Zebra", "Apple"),
                                         "@@@@@", "Zebra");
    OwnedTables read;
    ASSERT_EQ(ReadBytes(swapped, read), PCodonTableStore::Status::Read);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < read.entries(); ++i)
        names.push_back(static_cast<POrganism*>(read.at(i))->GetName().str());
    EXPECT_EQ(names, (std::vector<std::string>{"Apple", "Standard", "Zebra"}));
}
