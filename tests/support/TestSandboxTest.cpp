/*
 * Checks the sandbox from inside a running test program. The first test creates none itself, so it
 * passes only if the program set one up beforehand. The second nests another sandbox, leaves
 * locked folders in it, and compares the environment before and after.
 */
#include "support/TestSandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IsPrivateFolderOfThisUser(const fs::path& folder)
{
    struct stat info {};
    // lstat does not follow links, so a link to a folder fails. Mode 0700 passes, while 0750 fails
    // for its group bits.
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    // The marker keeps an unset variable distinct from an empty one in the comparisons.
    return value ? value : "(unset)";
}

TEST(TestPrograms, WorkInTemporaryPlacesOfTheirOwn)
{
    const fs::path temporary = fs::temp_directory_path();
    EXPECT_EQ(temporary.filename().string().rfind("vantiro-test-", 0), 0u) << temporary;
    EXPECT_TRUE(IsPrivateFolderOfThisUser(temporary)) << temporary;
    EXPECT_EQ(testing::TempDir(), temporary.string() + "/");
    const fs::path runtime = Variable("XDG_RUNTIME_DIR");
    EXPECT_EQ(runtime.parent_path(), temporary);
    EXPECT_TRUE(IsPrivateFolderOfThisUser(runtime)) << runtime;
}

TEST(TestPrograms, SandboxGoesWithEverythingInItAndGivesTheOuterPlacesBack)
{
    const std::string outerTemporary = Variable("TMPDIR");
    const std::string outerRuntime = Variable("XDG_RUNTIME_DIR");
    fs::path folder;
    {
        const TestSandbox sandbox;
        folder = sandbox.Folder();
        EXPECT_EQ(fs::temp_directory_path(), folder);
        EXPECT_EQ(fs::path(Variable("XDG_RUNTIME_DIR")).parent_path(), folder);
        fs::create_directories(folder / "locked" / "inner");
        std::ofstream(folder / "locked" / "inner" / "left.pdf") << "left behind";
        // The inner folder is locked first, because it can no longer be reached once the outer one
        // has no rights. Without write permission its file cannot be deleted until the rights are
        // given back.
        fs::permissions(folder / "locked" / "inner", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(folder / "locked", fs::perms::none);
    }
    EXPECT_FALSE(fs::exists(folder)) << folder;
    EXPECT_EQ(Variable("TMPDIR"), outerTemporary);
    EXPECT_EQ(Variable("XDG_RUNTIME_DIR"), outerRuntime);
}

} // namespace
