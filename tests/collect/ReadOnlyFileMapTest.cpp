#include "platform/collect/ReadOnlyFileMap.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

// The resident memory of the mapping that holds address, from /proc/self/smaps: the process's
// whole figure would count what its allocator (or a sanitizer's) keeps.
std::int64_t ResidentBytes(const void* address)
{
    const auto place = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= place && place < end;
        } else if (inside && line.starts_with("Rss:")) {
            return std::stoll(line.substr(4)) * 1024;
        }
    }
    return -1;
}

// 32 MiB read once hold 32 MiB of memory; let go, they hold none, and read the same again.
TEST(ReadOnlyFileMap, LetsGoOfThePagesItWasToldToAndReadsThemAgain)
{
    const TemporaryFolder folder;
    const std::string file = folder.PathOf("large");
    const std::size_t size = std::size_t{32} << 20;
    std::string bytes(size, 'x');
    for (std::size_t i = 0; i < size; i += 4099)
        bytes[i] = static_cast<char>('a' + i % 26);
    TemporaryFolder::WriteAll(file, bytes);
    const ReadOnlyFileMap map(file);
    ASSERT_TRUE(map.IsMapped());
    const void* mapped = map.Bytes().data();
    const std::int64_t before = ResidentBytes(mapped);
    ASSERT_EQ(map.Bytes(), bytes);
    const std::int64_t read = ResidentBytes(mapped);
    EXPECT_GE(read - before, static_cast<std::int64_t>(size) - (1 << 20));
    map.LetGo(0, size);
    EXPECT_LE(ResidentBytes(mapped) - before, 1 << 20);
    EXPECT_EQ(map.Bytes(), bytes);
    map.LetGo(size - 1, 2);  // past the end: nothing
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
