#include "GuiTest.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using GuiTestPlaces = GuiTest;

// The key store of the single-instance check lives in the runtime folder: a test must never
// reach the one of the user's own session.
TEST_F(GuiTestPlaces, RuntimeFolderLiesInTheProgramsOwnTemporaryFolder)
{
    const fs::path temporary = fs::temp_directory_path();
    EXPECT_EQ(temporary.filename().string().rfind("vantiro-test-", 0), 0u) << temporary;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(fs::path(runtime).parent_path(), temporary);
    EXPECT_EQ(testing::TempDir(), temporary.string() + "/");
}

} // namespace
