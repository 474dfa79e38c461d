/*
 * Checks the binary format of RWFile and the storing and restoring of RWCollectable object graphs.
 * Most object tests go through two helpers: Store writes a graph into an in-memory RWFile and
 * returns its bytes, and Restore turns bytes back into an object. Between the two, a test may
 * patch, shorten or hand-build the bytes to see what the reader accepts. TestRecord must be
 * registered before it can be restored, so tests that use it run on the fixture. The last group
 * works on real paths and covers opening modes, flushing and error state.
 */
#include "TestRecord.h"

#include "platform/collect/RWCollectableInt.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <vector>
#include <unistd.h>

namespace {

// Gives two lowercase digits for each byte, high half first, so that a mismatch in stored bytes is
// readable in the test output.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        // Plain char may be signed: without the cast, byte 0xFE would be -2 and its shift would
        // index before the table. As 254 it gives digits 15 and 14, "fe".
        const auto byte = static_cast<unsigned char>(c);
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

// Accepts null, which is stored as a nil root. The object stays the caller's.
std::string Store(const RWCollectable* object)
{
    RWFile file = RWFile::fromMemory("");
    file << object;
    return file.bytes();
}

// The root is read through the base class pointer, so an object of any registered class is
// accepted. A nil root comes back as an empty unique_ptr, and damaged bytes let RWExternalErr pass
// through to the caller.
std::unique_ptr<RWCollectable> Restore(const std::string& bytes)
{
    RWFile file = RWFile::fromMemory(bytes);
    RWCollectable* object = nullptr;
    file >> object;
    return std::unique_ptr<RWCollectable>(object);
}

// Restoring creates objects from their stored class id, so TestRecord has to be registered before
// the test body runs.
class BinaryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestRecord(); }
};

TEST(BinaryStorePrimitives, AreLittleEndianWithoutPadding)
{
    RWFile file = RWFile::fromMemory("");
    // The argument's type picks the Write overload and with it the stored width, hence the casts.
    // The short -2 is 0xFFFE and is stored low byte first as fe ff.
    file.Write(static_cast<short>(-2));
    file.Write(static_cast<unsigned short>(0x1234));
    file.Write(0x01020304);
    file.Write(1.0f);
    file.Write(-2.0);
    file.Write('A');
    // A string is stored as a four-byte length followed by its characters without a terminator:
    // 02000000, then 6869.
    file.WriteString("hi");
    EXPECT_EQ(Hex(file.bytes()), "feff"
                                 "3412"
                                 "04030201"
                                 "0000803f"
                                 "00000000000000c0"
                                 "41"
                                 "02000000"
                                 "6869");
}

TEST(BinaryStorePrimitives, ReadBackTheirValues)
{
    RWFile file = RWFile::fromMemory("");
    file.Write(std::numeric_limits<int>::min());
    file.Write(std::numeric_limits<unsigned>::max());
    file.Write(-9.4f);
    // The next double after 1.0 differs only in its last bit, so a detour through float would lose
    // it.
    file.Write(std::nextafter(1.0, 2.0));
    // The explicit length keeps the characters after the embedded zero. The newline and 0x1a are
    // bytes that a text-mode translation could change.
    file.WriteString(std::string("a\0\n\x1a", 4));
    // Writing leaves the position at the end, so reading has to start with a rewind. The reads
    // must then follow the order and types of the writes, since no type is stored with these
    // values.
    file.SeekToBegin();
    int low = 0;
    unsigned high = 0;
    float single = 0;
    double dbl = 0;
    file.Read(low);
    file.Read(high);
    file.Read(single);
    file.Read(dbl);
    EXPECT_EQ(low, std::numeric_limits<int>::min());
    EXPECT_EQ(high, std::numeric_limits<unsigned>::max());
    EXPECT_EQ(single, -9.4f);
    EXPECT_EQ(dbl, std::nextafter(1.0, 2.0));
    EXPECT_EQ(file.ReadString(), std::string("a\0\n\x1a", 4));
    EXPECT_TRUE(file.Eof());
}

// The list holds shared, first, nil, second and first again. It therefore covers a nil item, an
// object listed twice, and an object reached both from the list and from two records.
TEST_F(BinaryStoreTest, RoundTripKeepsValuesNilAndSharedReferences)
{
    auto shared = std::make_unique<RWCollectableString>("shared");
    RWOrdered list;
    auto first = std::make_unique<TestRecord>();
    first->small = -7;
    first->flag = 1;
    first->number = 42;
    first->id = 4000000000u;
    first->ratio = 0.1f;
    first->precise = 1.0 / 3.0;
    first->letter = '\n';
    first->text = "line\r\nwith bytes \x1a";
    // The record's destructor frees ownedChild, while sharedChild only points at an object owned
    // elsewhere.
    first->ownedChild = new RWCollectableInt(-5);
    first->sharedChild = shared.get();
    auto second = std::make_unique<TestRecord>();
    second->number = 43;
    second->sharedChild = shared.get();
    list.append(shared.get());
    list.append(first.get());
    list.append(nullptr);
    list.append(second.get());
    list.append(first.get());

    const auto restored = Restore(Store(&list));
    auto* copy = dynamic_cast<RWOrdered*>(restored.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->entries(), 5u);
    auto* copyFirst = dynamic_cast<TestRecord*>(copy->at(1));
    auto* copySecond = dynamic_cast<TestRecord*>(copy->at(3));
    ASSERT_NE(copyFirst, nullptr);
    ASSERT_NE(copySecond, nullptr);
    EXPECT_EQ(copyFirst->small, -7);
    EXPECT_EQ(copyFirst->flag, 1);
    EXPECT_EQ(copyFirst->number, 42);
    EXPECT_EQ(copyFirst->id, 4000000000u);
    EXPECT_EQ(copyFirst->ratio, 0.1f);
    EXPECT_EQ(copyFirst->precise, 1.0 / 3.0);
    EXPECT_EQ(copyFirst->letter, '\n');
    EXPECT_EQ(copyFirst->text, first->text);
    EXPECT_EQ(dynamic_cast<RWCollectableInt*>(copyFirst->ownedChild)->value(), -5);
    EXPECT_EQ(copy->at(2), nullptr);
    EXPECT_EQ(copy->at(4), copyFirst) << "an object stored twice comes back as one";
    EXPECT_EQ(copyFirst->sharedChild, copy->at(0));
    EXPECT_EQ(copySecond->sharedChild, copy->at(0));
    EXPECT_EQ(copySecond->ownedChild, nullptr);

    // The restored list does not delete its items, so each distinct object is deleted here once.
    // Item 4 is the same object as item 1 and must not be deleted again; the records free their
    // own ownedChild.
    delete copy->at(0);
    delete copyFirst;
    delete copySecond;
}

TEST_F(BinaryStoreTest, NilRootRoundTrips)
{
    EXPECT_EQ(Restore(Store(nullptr)), nullptr);
}

// A list and a sorted vector store their contents alike, as a count and then the items, so
// changing the class id is enough to present unsorted items to the sorted vector's reader.
TEST_F(BinaryStoreTest, SortedVectorIsRestoredInOrderWhateverTheStoredOrder)
{
    RWOrdered unsorted;
    RWCollectableString yeast("yeast"), capital("Yeast"), human("Human");
    unsorted.append(&yeast);
    unsorted.append(&capital);
    unsorted.append(&human);
    std::string bytes = Store(&unsorted);
    // Relabel the stored collection as a sorted vector.
    const std::size_t classIdAt = 4 + 2 + 1;
    // The class id follows the four magic bytes, two version bytes and one tag byte, so its low
    // byte is at offset 7. Only that byte is replaced, which works as long as both class ids have
    // the same high byte.
    bytes[classIdAt] = static_cast<char>(RWIdSortedVector & 0xFF);

    RWFile file = RWFile::fromMemory(bytes);
    RWSortedVector* sorted = nullptr;
    file >> sorted;
    ASSERT_NE(sorted, nullptr);
    std::vector<std::string> names;
    for (const RWCollectable* item : *sorted) {
        names.push_back(static_cast<const RWCollectableString*>(item)->str());
    }
    // The order is by character code, with capitals before small letters: 'Y' is 0x59 and 'y' is
    // 0x79.
    EXPECT_EQ(names, (std::vector<std::string>{"Human", "Yeast", "yeast"}));
    // The vector does not delete its items itself, so they are destroyed before it.
    sorted->clearAndDestroy();
    delete sorted;
}

TEST_F(BinaryStoreTest, RestoredSortedVectorKeepsEqualItemsInStoredOrder)
{
    std::vector<std::unique_ptr<TestRecord>> records;
    RWOrdered stored;
    for (const int number : {2, 1, 2, 1, 0, 2}) {
        records.push_back(std::make_unique<TestRecord>());
        records.back()->number = number;
        // Ids run from 1 in stored order and tell apart records whose number is equal.
        records.back()->id = static_cast<unsigned>(records.size());
        stored.append(records.back().get());
    }
    std::string bytes = Store(&stored);
    bytes[4 + 2 + 1] = static_cast<char>(RWIdSortedVector & 0xFF);

    RWFile file = RWFile::fromMemory(bytes);
    RWSortedVector* sorted = nullptr;
    file >> sorted;
    ASSERT_NE(sorted, nullptr);
    std::vector<unsigned> ids;
    for (const RWCollectable* item : *sorted) {
        ids.push_back(static_cast<const TestRecord*>(item)->id);
    }
    // Number 0 belongs to id 5, number 1 to ids 2 and 4, and number 2 to ids 1, 3 and 6. Within
    // each group the ids rise, which shows that the stored order survived the sorting.
    EXPECT_EQ(ids, (std::vector<unsigned>{5, 2, 4, 1, 3, 6}));
    sorted->clearAndDestroy();
    delete sorted;
}

// The bytes are valid, but their root is an RWOrdered where an RWSortedVector is asked for. The
// caller's pointer stays null, so the list already built and its item can only be freed by the
// store.
TEST_F(BinaryStoreTest, TypedRestoreRejectsAnotherClassWithoutLeaking)
{
    RWOrdered list;
    list.append(new RWCollectableInt(1));
    const std::string bytes = Store(&list);
    list.clearAndDestroy();
    RWFile file = RWFile::fromMemory(bytes);
    RWSortedVector* sorted = nullptr;
    EXPECT_THROW(file >> sorted, RWExternalErr);
    EXPECT_EQ(sorted, nullptr);
}

TEST_F(BinaryStoreTest, UnregisteredClassIsNotStoredAndNothingIsWritten)
{
    class Unregistered : public RWCollectable {
        RWClassID isA() const override { return 7999; }
    } object;
    const auto path = std::filesystem::temp_directory_path() /
                      ("collect-unregistered-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so "old" is on disk before RWFile
    // opens the path.
    std::ofstream(path) << "old";
    {
        // Opening with "wb" must not empty the file at once, or the old content would be gone
        // before the store is refused. The block ends before the check so that anything the
        // destructor writes would be noticed.
        RWFile file(path.c_str(), "wb");
        EXPECT_THROW(file << &object, RWExternalErr);
        EXPECT_TRUE(file.Error());
    }
    std::ifstream in(path);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "old");
    std::filesystem::remove(path);
}

// Every damaged form below must be rejected with RWExternalErr; the sanitizer build checks
// that nothing is read out of bounds or leaked on the way.
TEST_F(BinaryStoreTest, EveryTruncationIsRejected)
{
    auto record = std::make_unique<TestRecord>();
    record->text = "some text";
    record->ownedChild = new RWCollectableString("child");
    RWOrdered list;
    list.append(record.get());
    // The second entry is stored as a reference to the first, so the cuts also fall inside a
    // reference.
    list.append(record.get());
    const std::string bytes = Store(&list);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(Restore(bytes.substr(0, length)), RWExternalErr) << "length " << length;
    }
}

// The six bytes that start every store: the magic without a terminator, then version 1 as two
// bytes.
std::string Header()
{
    RWFile file = RWFile::fromMemory("");
    file.Write("VNTC", 4);
    file.Write(static_cast<unsigned short>(1));
    return file.bytes();
}

// The start of a stored object: tag 1 and the two-byte class id. The caller appends the contents,
// such as a count and items for a list.
std::string Object(RWClassID id)
{
    RWFile file = RWFile::fromMemory("");
    file.Write(static_cast<unsigned char>(1));
    file.Write(static_cast<unsigned short>(id));
    return file.bytes();
}

// Four bytes, low byte first, as used for item counts, string lengths and reference indices: 5
// becomes 05 00 00 00.
std::string Number(unsigned value)
{
    RWFile file = RWFile::fromMemory("");
    file.Write(value);
    return file.bytes();
}

struct DamagedCase {
    const char* name;
    std::string bytes;
};

TEST_F(BinaryStoreTest, DamagedInputsAreRejected)
{
    // Nil is a single zero byte. It is built by count because a string made from the literal "\0"
    // would be empty.
    const std::string nil(1, '\0');
    // Tag 2 followed by an index refers back to an object already met in the stream, counting from
    // 0.
    const std::string reference0 = std::string(1, '\2') + Number(0);
    // Each of the 100 lists announces one item, which is the next list, so the reader has to
    // descend one level for each.
    std::string deep = Header();
    for (int i = 0; i < 100; ++i) {
        deep += Object(RWIdOrdered) + Number(1);
    }
    const DamagedCase cases[] = {
        {"empty", ""},
        {"wrong magic", "VNTX" + Header().substr(4) + nil},
        {"unknown version", Header().substr(0, 4) + "\x02" + std::string(1, '\0') + nil},
        {"unknown tag", Header() + "\x07"},
        {"unknown class id", Header() + Object(7998)},
        {"reference before any object", Header() + reference0},
        {"reference past the objects",
         Header() + Object(RWIdOrdered) + Number(1) + std::string(1, '\2') + Number(5)},
        {"huge count", Header() + Object(RWIdOrdered) + Number(0xFFFFFFFFu)},
        {"count past the end", Header() + Object(RWIdOrdered) + Number(3) + nil + nil},
        {"string length past the end",
         Header() + Object(RWIdCollectableString) + Number(100) + "short"},
        {"huge string length", Header() + Object(RWIdCollectableString) + Number(0xFFFFFFF0u)},
        {"nil in a sorted vector", Header() + Object(RWIdSortedVector) + Number(1) + nil},
        {"nesting too deep", deep},
    };
    for (const auto& damaged : cases) {
        EXPECT_THROW(Restore(damaged.bytes), RWExternalErr) << damaged.name;
    }
}

// Stores two short-lived strings that occupy the same address one after the other.
class TemporaryTexts : public RWCollectable {
public:
    ~TemporaryTexts() override
    {
        delete first;
        delete second;
    }
    RWClassID isA() const override { return 7003; }
    void saveGuts(RWFile& file) const override
    {
        // One buffer, aligned for the string class, gives both temporaries the same address. A
        // store that recognises objects by address alone would write the second as a reference to
        // the first.
        alignas(RWCollectableString) unsigned char place[sizeof(RWCollectableString)];
        for (const char* text : {"first", "second"}) {
            auto* temporary = new (place) RWCollectableString(text);
            file << temporary;
            // An object placed in a local buffer is ended by an explicit destructor call; delete
            // would try to free stack memory.
            temporary->~RWCollectableString();
        }
    }
    // Reads in the order saveGuts wrote. The restored object owns both strings and its destructor
    // deletes them.
    void restoreGuts(RWFile& file) override { file >> first >> second; }

    RWCollectableString* first = nullptr;
    RWCollectableString* second = nullptr;
};

TEST_F(BinaryStoreTest, AnObjectDestroyedDuringTheSaveIsNotReferredToAgain)
{
    // The id must equal the one isA returns, because that is the id written to the stream and
    // looked up on restoring.
    const auto registration = RWFactoryRegistration::of<TemporaryTexts>(7003, "TemporaryTexts");
    // Its own pointers stay null; saveGuts writes the temporaries instead.
    const TemporaryTexts texts;
    const auto restored = Restore(Store(&texts));
    const auto* copy = dynamic_cast<const TemporaryTexts*>(restored.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->first, nullptr);
    ASSERT_NE(copy->second, copy->first);
    EXPECT_EQ(*copy->first, "first");
    EXPECT_EQ(*copy->second, "second");
}

TEST_F(BinaryStoreTest, FailedRestoreDeletesOwnedPartsOnce)
{
    // A record owning a list of records, damaged in its last byte: the record's destructor
    // frees what it owns and the store frees the rest, each exactly once.
    auto record = std::make_unique<TestRecord>();
    auto* parts = new RWOrdered;
    record->ownedChild = parts;
    // Reachable twice, as an item of the owned list and as sharedChild, so a careless clean-up
    // after the failure could free it twice.
    auto* inner = new TestRecord;
    parts->append(inner);
    parts->append(new RWCollectableString("loose"));
    record->sharedChild = inner;
    std::string bytes = Store(record.get());
    bytes.back() = '\x09';
    EXPECT_THROW(Restore(bytes), RWExternalErr);
    // Frees the original items, which the list does not own. The list itself is left for the
    // record's destructor.
    parts->clearAndDestroy();
}

// Opening a missing file does not throw; the failure shows in the state queries, and an exception
// comes only with the first read.
TEST(BinaryStoreFile, MissingFileIsNotValidAndReadsThrow)
{
    RWFile file("/nonexistent-folder/none.tbl", "rb");
    EXPECT_FALSE(file.isValid());
    EXPECT_FALSE(file.Exists());
    EXPECT_TRUE(file.Error());
    int value = 0;
    EXPECT_THROW(file.Read(value), RWExternalErr);
}

TEST(BinaryStoreFile, WritesReachTheDiskOnFlushAndReadBack)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("collect-store-" + std::to_string(::getpid()) + ".tbl");
    {
        // The block closes the writer before the same path is opened for reading.
        RWFile file(path.c_str(), "wt");
        file.Write(20610);
        EXPECT_TRUE(file.Flush());
        EXPECT_FALSE(file.Error());
    }
    RWFile file(path.c_str(), "rt");
    ASSERT_TRUE(file.isValid());
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(file.IsEmpty());
    EXPECT_TRUE(file.SeekTo(0));
    int value = 0;
    file.Read(value);
    EXPECT_EQ(value, 20610);
    std::filesystem::remove(path);
}

// The write itself succeeds even though the folder does not exist; the failure is reported by
// Flush, through its result and an error text containing the path.
TEST(BinaryStoreFile, FailedFlushNamesTheFile)
{
    RWFile file("/nonexistent-folder/out.tbl", "wb");
    file.Write(1);
    EXPECT_FALSE(file.Flush());
    EXPECT_NE(file.ErrorText().find("/nonexistent-folder/out.tbl"), std::string::npos);
}

TEST(BinaryStoreFile, WithoutAModeAnExistingFileIsUpdatedAndAMissingOneCreated)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("collect-update-" + std::to_string(::getpid()) + ".aln");
    {
        RWFile created(path.c_str());
        ASSERT_TRUE(created.isValid());
        EXPECT_TRUE(created.IsEmpty());
        // Fifteen letters and the terminating zero make 16 bytes, which lets the later check
        // compare the bytes read as a C string.
        created.Write("Kestrovalindrex", 16);
        ASSERT_TRUE(created.Flush()) << created.ErrorText();
    }
    {
        RWFile updated(path.c_str());
        ASSERT_TRUE(updated.isValid());
        char signature[16];
        updated.Read(signature, sizeof signature);
        EXPECT_STREQ(signature, "Kestrovalindrex");
        // Reading the signature moved the position to 16. Without this step the 'k' would land
        // after the signature instead of replacing its first letter.
        updated.SeekToBegin();
        updated.Write('k');
        updated.SeekToEnd();
        // There is no Flush here, so these changes reach the disk when the object is destroyed at
        // the end of the block.
        updated.Write(7);
    }
    RWFile file(path.c_str(), "rb");
    // The 16 signature bytes, with only the first changed, and the four bytes of the int 7 make
    // 20.
    EXPECT_EQ(file.bytes(), std::string("kestrovalindrex\0\x07\0\0\0", 20));
    // The end itself, 20, is a valid position; one byte beyond it is refused.
    EXPECT_FALSE(file.SeekTo(21));
    EXPECT_TRUE(file.SeekTo(20));
    std::filesystem::remove(path);
}

TEST(BinaryStoreFile, FileOpenedForReadingRefusesWrites)
{
    RWFile file("/proc/self/cmdline", "rb");
    // Establishes that the file did open, so the exception below comes from the reading mode and
    // not from a failed open. The refusal comes at the write, without waiting for a flush.
    ASSERT_TRUE(file.isValid());
    EXPECT_THROW(file.Write(1), RWExternalErr);
}

} // namespace
