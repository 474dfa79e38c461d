#include "platform/collect/ReadOnlyFileMap.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

TEST(ReadOnlyFileMap, ShowsTheFileAsItWasWhenMappedEvenAfterItIsReplaced)
{
    const TemporaryFolder folder;
    const std::string file = folder.PathOf("index");
    TemporaryFolder::WriteAll(file, "0123456789");
    const ReadOnlyFileMap map(file);
    ASSERT_TRUE(map.IsMapped());
    EXPECT_EQ(map.Bytes(), "0123456789");

    const std::string next = folder.PathOf("next");
    TemporaryFolder::WriteAll(next, "abc");
    std::filesystem::rename(next, file);
    EXPECT_EQ(map.Bytes(), "0123456789");
    EXPECT_EQ(ReadOnlyFileMap(file).Bytes(), "abc");
}

TEST(ReadOnlyFileMap, MapsNothingButARegularFileWithBytes)
{
    const TemporaryFolder folder;
    const std::string empty = folder.PathOf("empty");
    TemporaryFolder::WriteAll(empty, "");
    const std::string pipe = folder.PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {empty, pipe, folder.PathOf("missing"), folder.Folder().string()}) {
        const ReadOnlyFileMap map(path);
        EXPECT_FALSE(map.IsMapped()) << path;
        EXPECT_TRUE(map.Bytes().empty()) << path;
    }
}

} // namespace
