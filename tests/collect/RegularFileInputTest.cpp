#include "platform/collect/RegularFileInput.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A pipe without a writer would hold an open that waits; it is refused at once instead.
TEST(RegularFileInput, RefusesAnythingButARegularFileAtOnce)
{
    const TemporaryFolder folder;
    const std::string pipe = folder.PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {pipe, "is a named pipe, not a regular file"},
        {folder.Folder().string(), "is a folder, not a regular file"},
        {"/dev/null", "is a device, not a regular file"},
        {folder.PathOf("missing"), "cannot be read: No such file or directory"},
    };
    for (const auto& [path, error] : cases) {
        RegularFileInput input;
        EXPECT_FALSE(input.Open(path)) << path;
        EXPECT_EQ(input.Error(), error);
    }
}

TEST(RegularFileInput, ReadsAFileInPiecesToItsEnd)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("text");
    TemporaryFolder::WriteAll(path, "0123456789");
    RegularFileInput input;
    ASSERT_TRUE(input.Open(path)) << input.Error();
    EXPECT_EQ(input.Status().st_size, 10);
    std::string read;
    char piece[4];
    for (long count; (count = input.Read(piece, sizeof piece)) > 0;)
        read.append(piece, static_cast<std::size_t>(count));
    EXPECT_EQ(read, "0123456789");
}

} // namespace
