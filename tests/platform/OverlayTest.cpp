#include "GuiTest.h"

#include "platform/classlib/PWR_COverlay.h"
#include "platform/classlib/PWR_CRectangle.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr long kCrossHairMarks = 1;
constexpr long kBlockMarks = 2;
constexpr long kHighlightMarks = 3;

// A window with a drawing under the feedback: two coloured boxes on the grey ground.
class Drawing : public PWR_PCWindow {
public:
    Drawing() : PWR_PCWindow(nullptr, PWR_CRect(0, 0, 160, 120), "Drawing", WSF_NONE, W_PLAIN)
    {
        Box(PWR_CRect(10, 10, 70, 60), COLOR_BLUE);
        Box(PWR_CRect(60, 40, 150, 110), XvtMakeColor(0, 128, 0));
        Show();
        WindowProbe::Settle();
    }
    // What the screen shows once the pending paints are done.
    QImage Picture()
    {
        WindowProbe::Settle();
        QWidget* top = GetCanvas()->window();
        const QPoint at = GetCanvas()->mapTo(top, QPoint(0, 0));
        return top->screen()->grabWindow(top->winId(), at.x(), at.y(), 160, 120).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    // Paints part of the window at once, as an exposure would.
    void Expose(const QRect& area) { GetCanvas()->repaint(area); }

private:
    void Box(const PWR_CRect& area, COLOR color)
    {
        auto* box = new PWR_CRectangle(this, area);
        PWR_CEnvironment environment;
        environment.SetBrushColor(color);
        box->SetEnvironment(environment);
    }
};

using Step = std::function<void(Drawing&)>;

// Where the feedback ends up: a cross-hair at (40, 50), the block at (50, 30, 120, 90),
// the highlight at (20, 70, 60, 100).
void ShowCrossHair(Drawing& window, int x, int y)
{
    window.GetOverlay().Show(kCrossHairMarks, {PWR_COverlay::Line(PNT{x, 0}, PNT{x, 119}),
                                          PWR_COverlay::Line(PNT{0, y}, PNT{159, y})});
}
const Step kCrossHairFirst = [](Drawing& w) { ShowCrossHair(w, 100, 20); };
const Step kCrossHairFinal = [](Drawing& w) { ShowCrossHair(w, 40, 50); };
const Step kBlock = [](Drawing& w) { w.GetOverlay().Show(kBlockMarks, {PWR_COverlay::Frame(RCT{50, 30, 120, 90}, 2)}); };
const Step kHighlight = [](Drawing& w) { w.GetOverlay().Show(kHighlightMarks, {PWR_COverlay::Fill(RCT{20, 70, 60, 100})}); };
const Step kStray = [](Drawing& w) { w.GetOverlay().Show(9, {PWR_COverlay::Fill(RCT{0, 0, 30, 30})}); };
const Step kStrayGone = [](Drawing& w) { w.GetOverlay().Hide(9); };
const Step kExposeLeft = [](Drawing& w) { w.Expose(QRect(0, 0, 80, 120)); };
const Step kExposeMiddle = [](Drawing& w) { w.Expose(QRect(30, 20, 50, 60)); };
const Step kExposeAll = [](Drawing& w) { w.Expose(QRect(0, 0, 160, 120)); };

TEST(OverlayMarks, BoundsCoverWhatTheMarkChanges)
{
    const RCT line = PWR_COverlay::Bounds(PWR_COverlay::Line(PNT{40, 10}, PNT{10, 30}, 2));
    EXPECT_EQ(line.left, 8);
    EXPECT_EQ(line.top, 8);
    EXPECT_EQ(line.right, 43);
    EXPECT_EQ(line.bottom, 33);
    const RCT frame = PWR_COverlay::Bounds(PWR_COverlay::Frame(RCT{5, 6, 17, 18}, 2));
    EXPECT_EQ(frame.left, 3);
    EXPECT_EQ(frame.top, 4);
    EXPECT_EQ(frame.right, 20);
    EXPECT_EQ(frame.bottom, 21);
    const RCT fill = PWR_COverlay::Bounds(PWR_COverlay::Fill(RCT{5, 6, 17, 18}));
    EXPECT_EQ(fill.left, 5);
    EXPECT_EQ(fill.bottom, 18);
}

class OverlayTest : public GuiTest {};

TEST_F(OverlayTest, SamePixelsWhateverTheOrderOfPaintsAndMoves)
{
    Drawing reference;
    kCrossHairFinal(reference);
    kBlock(reference);
    kHighlight(reference);
    const QImage expected = reference.Picture();
    // The marks invert what lies under them.
    EXPECT_NE(expected.pixelColor(40, 20), QColor(0, 0, 255));
    EXPECT_EQ(expected.pixelColor(30, 80), QColor(63, 63, 63)) << "the highlight over the grey ground";

    const std::vector<std::vector<Step>> orders = {
        {kHighlight, kBlock, kCrossHairFinal},
        {kCrossHairFirst, kExposeAll, kBlock, kExposeLeft, kCrossHairFinal, kHighlight, kExposeMiddle},
        {kStray, kExposeAll, kBlock, kHighlight, kExposeMiddle, kCrossHairFirst, kExposeLeft, kCrossHairFinal,
         kStrayGone},
        {kExposeMiddle, kHighlight, kExposeAll, kCrossHairFinal, kExposeLeft, kBlock, kExposeMiddle},
    };
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE("order " + std::to_string(i));
        Drawing window;
        for (const Step& step : orders[i])
            step(window);
        EXPECT_EQ(window.Picture(), expected);
    }
}

TEST_F(OverlayTest, HidingLeavesTheDrawingAsItWas)
{
    Drawing plain;
    const QImage expected = plain.Picture();
    Drawing window;
    kBlock(window);
    kCrossHairFinal(window);
    window.Expose(QRect(0, 0, 160, 120));
    window.GetOverlay().Hide(kBlockMarks);
    window.GetOverlay().Hide(kCrossHairMarks);
    EXPECT_FALSE(window.GetOverlay().IsShown(kBlockMarks));
    EXPECT_EQ(window.Picture(), expected);
}

TEST_F(OverlayTest, ADottedLineInvertsEveryOtherStretch)
{
    Drawing window;
    window.GetOverlay().Show(kCrossHairMarks, {PWR_COverlay::Line(PNT{100, 0}, PNT{100, 30}, 1, P_DOT)});
    const QImage picture = window.Picture();
    int inverted = 0;
    for (int y = 0; y <= 30; ++y)
        inverted += picture.pixelColor(100, y) != QColor(192, 192, 192) ? 1 : 0;
    EXPECT_GT(inverted, 5);
    EXPECT_LT(inverted, 26);
}

// A view that notes the area of each paint it takes part in.
class PaintRecorder : public PWR_CView {
public:
    using PWR_CView::PWR_CView;
    void Draw(const PWR_CRect& clip) override { areas.push_back(clip); }
    std::vector<PWR_CRect> areas;
};

TEST_F(OverlayTest, MovingAMarkRepaintsOnlyWhereItWasAndWhereItGoes)
{
    Drawing window;
    auto* recorder = new PaintRecorder(&window, PWR_CRect(0, 0, 160, 120));
    window.GetOverlay().Show(kHighlightMarks, {PWR_COverlay::Fill(RCT{20, 20, 30, 30})});
    WindowProbe::Settle();
    recorder->areas.clear();
    window.GetOverlay().Show(kHighlightMarks, {PWR_COverlay::Fill(RCT{24, 22, 34, 32})});
    WindowProbe::Settle();
    ASSERT_FALSE(recorder->areas.empty());
    for (const PWR_CRect& area : recorder->areas)
        EXPECT_EQ(area, PWR_CRect(20, 20, 34, 32));
}

} // namespace
