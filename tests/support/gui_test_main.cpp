// Test main for suites that open windows: runs offscreen, with a private runtime folder, and
// with the test responder answering every prompt and driving every modal window.
#include "TestResponder.h"

#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/xvt_dm.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <clocale>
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

void InstallResponder()
{
    TestResponder& responder = TestResponder::Global();
    XvtResponder::Install(&responder);
    PWR_CWindow::SetModalDriver([&responder](PWR_CWindow& window) { responder.DriveWindow(window); });
    xvt_dm_set_fatal_handler([&responder](const std::string& message) { responder.NoteFatal(message); });
}

} // namespace

int main(int argc, char** argv)
{
    PrepareEnvironment();
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    InstallResponder();
    return RUN_ALL_TESTS();
}
