// Test main for suites that open windows: runs offscreen, in temporary places of its own, and
// with the test responder answering every prompt and driving every modal window; its properties
// draw their cases from a fixed seed.
#include "PropertyRuns.h"
#include "TestResponder.h"
#include "TestSandbox.h"

#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/xvt_dm.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace {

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
    const TestSandbox sandbox;
    SettlePropertyRuns();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    InstallResponder();
    return RUN_ALL_TESTS();
}
