#include "GuiTest.h"
#include "TestHostWindow.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "widgets/PProgressBar.h"
#include "widgets/PProgressWindow.h"
#include "widgets/PRaisedRect.h"

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

using ProgressTest = GuiTest;

TEST(ProgressBarLabel, ShowsWholePercentages)
{
    const struct {
        float value, total;
        const char* label;
    } cases[] = {{50, 200, "25 %"}, {1, 3, "33 %"}, {2, 3, "67 %"}, {200, 200, "100 %"}, {1, 1000, "0 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(PProgressBar::FormatPercentage(c.value, c.total), c.label) << c.value << "/" << c.total;
}

TEST_F(ProgressTest, ZeroDrawsNoPercentageAndTheTotalDrawsAHundred)
{
    TestHostWindow window;
    auto* bar = new PProgressBar(&window, PWR_CPoint(10, 10), 250);
    bar->SetTotal(40);
    bar->DrawValue(0);
    EXPECT_EQ(bar->GetLabel(), "");
    bar->DrawValue(40);
    EXPECT_EQ(bar->GetLabel(), "100 %");
    EXPECT_EQ(bar->GetFrame().Height(), PProgressBar::kHeight);
}

bool IsBlue(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(0, 0, 255);
}

bool IsLightGrey(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(192, 192, 192);
}

TEST_F(ProgressTest, TheBarIsDrawnBlueUpToTheValueAndLightGreyAfterIt)
{
    // A bar at (10, 10), 250 long and 30 high: the bar area is the frame 8 pixels in,
    // x 18 to 252 and y 18 to 32.
    const struct {
        float value;
        int lastBlue;
        int firstGrey;
    } cases[] = {{40, 251, -1}, {10, 74, 78}, {20, 133, 137}};
    for (const auto& c : cases) {
        TestHostWindow window;
        auto* bar = new PProgressBar(&window, PWR_CPoint(10, 10), 250);
        bar->SetTotal(40);
        bar->DrawValue(c.value);
        const QImage image = window.GetCanvas()->grab().toImage();
        for (int x = 19; x <= c.lastBlue; ++x) {
            EXPECT_TRUE(IsBlue(image, x, 19) && IsBlue(image, x, 31)) << c.value << " at x " << x;
            EXPECT_FALSE(IsLightGrey(image, x, 25)) << c.value << " at x " << x;
        }
        for (int x = c.firstGrey; c.firstGrey > 0 && x <= 251; ++x)
            EXPECT_TRUE(IsLightGrey(image, x, 19) && IsLightGrey(image, x, 31)) << c.value << " at x " << x;
        // The percentage is written in white across the middle.
        bool white = false;
        for (int x = 100; x < 180; ++x)
            white = white || (image.pixelColor(x, 26).lightness() > 200 && !IsLightGrey(image, x, 26));
        EXPECT_TRUE(white) << c.value;
    }
}

TEST_F(ProgressTest, AStatusLightHasItsWellFourPixelsAndOneUnitIn)
{
    TestHostWindow window;
    auto* light = new PRaisedRect(&window, PWR_CPoint(20, 30), COLOR_GREEN);
    const RCT well = light->GetWellRect();
    EXPECT_EQ(well.left, 25);
    EXPECT_EQ(well.bottom, 41);
    light->SetColor(COLOR_RED);
    EXPECT_EQ(light->GetColor(), COLOR_RED);
}

TEST_F(ProgressTest, AWindowWithoutCancelIsNotRunningFromTheStart)
{
    PProgressWindow window(nullptr, "", "Loading anti-sense sequence.", false, true);
    EXPECT_FALSE(window.IsRunning());
    EXPECT_TRUE(WindowProbe::FindAll<PWR_CButton>(window).empty());
}

TEST_F(ProgressTest, TheWindowShowsItsTitleAndItsTextsWhole)
{
    PProgressWindow window(nullptr, "Restriction Enzyme Site Analysis", "Searching the sequence for sites.", true, true);
    EXPECT_EQ(WindowProbe::ClippedTexts(window), std::vector<std::string>{});
}

TEST_F(ProgressTest, CancelDuringSetValueStopsTheOperation)
{
    auto window = std::make_unique<PProgressWindow>(nullptr, "Load", "Loading", true, true);
    window->SetTotal(100);
    window->DoCommand(999);
    EXPECT_TRUE(window->IsRunning());
    PWR_CButton* cancel = WindowProbe::ButtonWithCommand(*window, CommandIds::kStopProgressCommand);
    ASSERT_NE(cancel, nullptr);
    QTimer::singleShot(0, [cancel] { WindowProbe::Click(*cancel); });
    long steps = 0;
    for (long i = 1; i <= 100 && window->IsRunning(); ++i) {
        window->SetValue(i);
        ++steps;
    }
    EXPECT_FALSE(window->IsRunning());
    EXPECT_LT(steps, 100);
    EXPECT_EQ(window->GetBar()->GetValue(), static_cast<float>(steps));
}

} // namespace
