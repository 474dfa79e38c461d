// Test main for suites that open windows: runs offscreen, with a private runtime folder,
// so that test discovery and CI work without a display.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void PrepareEnvironment()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || !std::filesystem::is_directory(runtime)) {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("vantiro-test-runtime-" + std::to_string(getuid()));
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    PrepareEnvironment();
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
