/*
 * Checks when a seal beside a cache file is accepted. One test stores a seal through the private
 * folder and then asks for it with one input changed at a time; the other writes the seal's file
 * by hand, with spoiled bytes or wider permissions. In both the folder must be opened first, and a
 * check that succeeds shows that the refusals have their cause in the one thing changed.
 */
#include "background/PCacheSeal.h"

#include "platform/collect/PrivateFolder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

const SipHash::Key kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// No file with these figures is needed: the seal is compared with the identity passed in, and
// a.seeds itself is never written.
const FileIdentity kSealed = {.device = 2049, .inode = 77, .size = 4096, .modifiedNs = 1000, .changedNs = 2000};
constexpr std::uint64_t kFileHash = 0x0123456789abcdefull;

// A seal holds for the file it was made for alone: any figure of its identity, its hash, its
// name or the key changed, and it holds no more.
TEST(CacheSeal, HoldsOnlyForTheFileItWasMadeForUnderTheSameKey)
{
    TemporaryFolder temporary;
    PrivateFolder folder(temporary.Folder() / "cache");
    ASSERT_TRUE(folder.Open());
    PCacheSeal::Put(folder, kKey, "a.seeds", kSealed, kFileHash);
    EXPECT_TRUE(PCacheSeal::Holds(folder, kKey, "a.seeds", kSealed, kFileHash));
    struct stat status {};
    // The seal's file is named after the sealed file with .checked added. The mask drops the file
    // type from the mode, leaving the permission bits, which must be exactly 0600.
    ASSERT_EQ(::stat((folder.Path() / "a.seeds.checked").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    struct Case {
        const char* what;
        std::function<void(FileIdentity&)> change;
    };
    const Case changes[] = {
        {"device", [](FileIdentity& identity) { ++identity.device; }},
        {"inode", [](FileIdentity& identity) { ++identity.inode; }},
        {"size", [](FileIdentity& identity) { ++identity.size; }},
        {"modification time", [](FileIdentity& identity) { ++identity.modifiedNs; }},
        {"status time", [](FileIdentity& identity) { ++identity.changedNs; }},
    };
    for (const Case& one : changes) {
        // A fresh copy each time, so that exactly one figure is off, and by one only.
        FileIdentity other = kSealed;
        one.change(other);
        EXPECT_FALSE(PCacheSeal::Holds(folder, kKey, "a.seeds", other, kFileHash)) << one.what;
    }
    EXPECT_FALSE(PCacheSeal::Holds(folder, kKey, "a.seeds", kSealed, kFileHash + 1));
    EXPECT_FALSE(PCacheSeal::Holds(folder, SipHash::Key{}, "a.seeds", kSealed, kFileHash));
    EXPECT_FALSE(PCacheSeal::Holds(folder, kKey, "b.seeds", kSealed, kFileHash));
}

// A seal whose bytes were changed, cut short or made without the key is no seal; nor is one
// that others may write.
TEST(CacheSeal, ADamagedForgedOrOpenSealHoldsNot)
{
    TemporaryFolder temporary;
    PrivateFolder folder(temporary.Folder() / "cache");
    ASSERT_TRUE(folder.Open());
    const std::string good = PCacheSeal::Of(kKey, "a.index", kSealed, kFileHash);
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x01;
    const std::string path = (folder.Path() / "a.index.checked").string();
    for (const std::string& bytes : {flipped, good.substr(0, good.size() - 1),
                                     PCacheSeal::Of(SipHash::Key{}, "a.index", kSealed, kFileHash), std::string()}) {
        // The mode is set back to 0600 after each write, so that a refusal can only come from the
        // bytes.
        TemporaryFolder::WriteAll(path, bytes);
        ::chmod(path.c_str(), 0600);
        EXPECT_FALSE(PCacheSeal::Holds(folder, kKey, "a.index", kSealed, kFileHash)) << bytes.size();
    }
    // The untouched bytes written the same way do hold; 0620 then adds nothing but write
    // permission for the group, and the same bytes are refused.
    TemporaryFolder::WriteAll(path, good);
    EXPECT_TRUE(PCacheSeal::Holds(folder, kKey, "a.index", kSealed, kFileHash));
    ::chmod(path.c_str(), 0620);
    EXPECT_FALSE(PCacheSeal::Holds(folder, kKey, "a.index", kSealed, kFileHash));
}

} // namespace
