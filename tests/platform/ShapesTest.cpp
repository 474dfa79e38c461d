/*
 * Draws each sample shape twice, once painted on a window's canvas and once printed to a PDF and
 * turned back into pixels, and requires the two to agree within a pixel. A table of factories
 * builds the shapes, the fixture turns a factory into a screen image or a page image, and a small
 * wrapper reduces either image to inked and clear pixels. The other tests read single pixels of
 * the painted image to check open and filled polygons and pen styles. Printing runs the external
 * pdftoppm program on files in the fixture's folder.
 */
#include "GuiTest.h"
#include "support/TemporaryFolder.h"

#include "platform/classlib/PWR_CCircle.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CLine.h"
#include "platform/classlib/PWR_CPolygon.h"
#include "platform/classlib/PWR_CRectangle.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/toolkit/XvtPrintRecord.h"
#include "platform/toolkit/xvt_print.h"

#include <QImage>
#include <QPrinter>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Screen and print share this scale: one unit is one pixel at 96 dots per inch.
constexpr int kDotsPerInch = 96;

PWR_CEnvironment ShapeEnvironment(COLOR pen, XvtPattern brushPattern, COLOR brush)
{
    PWR_CEnvironment environment;
    environment.SetPenColor(pen);
    environment.SetBrushPattern(brushPattern);
    environment.SetBrushColor(brush);
    environment.SetBackgroundColor(COLOR_WHITE);
    return environment;
}

// The factory takes the parent, so the same shape can be built afresh in the window of each
// rendering.
struct ShapeCase {
    const char* name;
    std::function<PWR_CView*(PWR_CSubview*)> make;
};

// Every shape fits in the 200 by 130 window that both renderings open, so none is clipped.
const std::vector<ShapeCase> kShapes = {
    {"framed rectangle",
     [](PWR_CSubview* holder) {
         auto* shape = new PWR_CRectangle(holder, PWR_CRect(20, 15, 150, 75));
         shape->SetEnvironment(ShapeEnvironment(COLOR_BLACK, PAT_HOLLOW, COLOR_WHITE));
         return shape;
     }},
    {"filled rectangle",
     [](PWR_CSubview* holder) {
         auto* shape = new PWR_CRectangle(holder, PWR_CRect(30, 20, 90, 100));
         shape->SetEnvironment(ShapeEnvironment(COLOR_BLACK, PAT_SOLID, COLOR_BLUE));
         return shape;
     }},
    {"filled circle",
     [](PWR_CSubview* holder) {
         auto* shape = new PWR_CCircle(holder, PWR_CPoint(60, 60), 30);
         shape->SetEnvironment(ShapeEnvironment(COLOR_BLACK, PAT_SOLID, COLOR_BLACK));
         return shape;
     }},
    {"graph marker", // the plotted point of a graph: radius 2, filled black
     [](PWR_CSubview* holder) {
         // The mark is only a few pixels wide, so the one-pixel tolerance is a large share of its
         // size.
         auto* shape = new PWR_CCircle(holder, PWR_CPoint(40, 40), 2);
         shape->SetEnvironment(ShapeEnvironment(COLOR_BLACK, PAT_SOLID, COLOR_BLACK));
         return shape;
     }},
    {"framed circle",
     [](PWR_CSubview* holder) {
         auto* shape = new PWR_CCircle(holder, PWR_CPoint(70, 50), 40);
         shape->SetEnvironment(ShapeEnvironment(COLOR_BLACK, PAT_HOLLOW, COLOR_WHITE));
         return shape;
     }},
    {"open polyline",
     [](PWR_CSubview* holder) {
         auto* shape = new PWR_CPolygon(holder, {{10, 80}, {40, 20}, {70, 70}, {100, 30}, {130, 90}});
         shape->SetEnvironment(ShapeEnvironment(COLOR_BLACK, PAT_SOLID, COLOR_BLACK));
         return shape;
     }},
    {"filled triangle", // a chosen location's marker on the map, at a larger size
     [](PWR_CSubview* holder) {
         // The first point is repeated at the end, so the outline is closed by its own points and
         // not only by the filling.
         auto* shape = new PWR_CPolygon(holder, {{20, 20}, {20, 90}, {80, 55}, {20, 20}});
         shape->SetEnvironment(ShapeEnvironment(COLOR_BLACK, PAT_SOLID, COLOR_BLACK));
         shape->SetFilled(true);
         return shape;
     }},
};

// The pixels that are not the white ground.
struct Ink {
    // One common format lets At read a grabbed canvas and a loaded PNG alike.
    explicit Ink(const QImage& image) : image(image.convertToFormat(QImage::Format_RGB32)) {}
    // One channel below 200 is enough. Pure blue (0, 0, 255) is ink through its red and green,
    // while a light grey of 210 is not.
    bool At(int x, int y) const
    {
        const QColor c = image.pixelColor(x, y);
        return c.red() < 200 || c.green() < 200 || c.blue() < 200;
    }
    // Unites one-pixel rectangles, starting from an empty one, so an image without ink gives an
    // empty result. Ink at (3, 4) and (7, 5) gives a rectangle 5 wide and 2 high.
    QRect Bounds() const
    {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    QImage image;
};

class ShapesTest : public GuiTest {
protected:
    QImage Painted(const ShapeCase& shape)
    {
        PWR_PCWindow window(nullptr, PWR_CRect(0, 0, 200, 130), "Shapes", WSF_NONE, W_PLAIN);
        // The ground must be white. A plain window's grey of 192 per channel lies below the limit
        // of 200 in At, so the whole canvas would count as ink.
        window.SetEnvironment(ShapeEnvironment(COLOR_BLACK, PAT_SOLID, COLOR_WHITE));
        shape.make(&window);
        return window.GetCanvas()->grab().toImage();
    }

    // Prints the shape as a one-page PDF, then lets pdftoppm make a PNG of it. A PNG that cannot
    // be loaded comes back as a null image, which the caller has to check.
    QImage Printed(const ShapeCase& shape)
    {
        const std::string pdf = folder.PathOf("shape.pdf");
        XvtPrintRecord record;
        record.SetOutputFile(pdf);
        // The same resolution is used for printing and for pdftoppm, so that a unit ends up as one
        // pixel of the PNG.
        record.GetPrinter().setResolution(kDotsPerInch);
        {
            PWR_PCWindow window(nullptr, PWR_CRect(0, 0, 200, 130), "Shapes", WSF_NONE, W_PLAIN);
            PWR_CView* view = shape.make(&window);
            WINDOW printWindow = xvt_print_create_win(&record, "Shapes");
            EXPECT_NE(printWindow, nullptr);
            PWR_CGlobalClassLib::SetPrintWindow(printWindow);
            EXPECT_TRUE(xvt_print_open_page(&record));
            while (xvt_print_get_next_band())
                view->DoPrintDraw(view->GetGlobalFrame());
            EXPECT_TRUE(xvt_print_close_page(&record));
            // The print window is global state, so it is cleared before the window behind it is
            // destroyed.
            PWR_CGlobalClassLib::SetPrintWindow(nullptr);
            xvt_print_destroy_win(printWindow);
        }
        const std::string png = folder.PathOf("page");
        // Smoothing is off so that an edge pixel is either inked or clear. The 400 by 400 crop
        // leaves room for the 200 by 130 window and the page margins.
        const std::string command = "pdftoppm -r " + std::to_string(kDotsPerInch) +
                                    " -aa no -aaVector no -singlefile -png -x 0 -y 0 -W 400 -H 400 '" + pdf + "' '" +
                                    png + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return QImage(QString::fromStdString(png + ".png"));
    }

    TemporaryFolder folder;
};

// Every inked pixel of one has an inked pixel of the other at most one pixel away, each ink
// taken from its own top-left corner (the page has margins).
void ExpectWithinAPixel(const Ink& from, const QPoint& fromCorner, const Ink& to, const QPoint& toCorner,
                        const char* what)
{
    int strays = 0;
    for (int y = 0; y < from.image.height(); ++y) {
        for (int x = 0; x < from.image.width(); ++x) {
            if (!from.At(x, y))
                continue;
            // With corners (20, 15) and (45, 40), the pixel (22, 15) is looked for around (47,
            // 40).
            const QPoint there = QPoint(x, y) - fromCorner + toCorner;
            bool near = false;
            // Searches the nine pixels around that place and stops at the first hit. The contains
            // test comes first because At may only be asked about pixels inside the image.
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = to.image.rect().contains(there + QPoint(dx, dy)) && to.At(there.x() + dx, there.y() + dy);
            // Every stray is counted, but only the first five are reported one by one.
            if (!near && ++strays <= 5)
                ADD_FAILURE() << what << " pixel (" << x << ", " << y << ") has no counterpart within a pixel";
        }
    }
    EXPECT_EQ(strays, 0) << what;
}

// The comparison runs both ways, because one way alone would accept extra ink in the other image.
// Empty bounds stop it early, as they have no corner to align on.
void ExpectSameOutline(const Ink& painted, const Ink& printed)
{
    const QRect a = painted.Bounds();
    const QRect b = printed.Bounds();
    ASSERT_FALSE(a.isEmpty()) << "nothing painted";
    ASSERT_FALSE(b.isEmpty()) << "nothing printed";
    EXPECT_LE(std::abs(a.width() - b.width()), 1);
    EXPECT_LE(std::abs(a.height() - b.height()), 1);
    ExpectWithinAPixel(painted, a.topLeft(), printed, b.topLeft(), "painted");
    ExpectWithinAPixel(printed, b.topLeft(), painted, a.topLeft(), "printed");
}

TEST_F(ShapesTest, EachShapePrintsWithinAPixelOfHowItPaints)
{
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const QImage page = Printed(shape);
        ASSERT_FALSE(page.isNull());
        ExpectSameOutline(Ink(Painted(shape)), Ink(page));
    }
}

TEST_F(ShapesTest, OpenPolylineLeavesItsEndsUnjoinedAndFilledPolygonFillsItsInside)
{
    const ShapeCase open{"open", [](PWR_CSubview* holder) {
                             auto* shape = new PWR_CPolygon(holder, {{20, 20}, {20, 90}, {80, 55}});
                             shape->SetEnvironment(ShapeEnvironment(COLOR_BLACK, PAT_SOLID, COLOR_BLACK));
                             return shape;
                         }};
    const Ink lines(Painted(open));
    // The middle of the missing side is (50, 37.5), so this pixel would be inked if the outline
    // were closed.
    EXPECT_FALSE(lines.At(50, 37)) << "the closing side from (80, 55) back to (20, 20) is not drawn";
    EXPECT_FALSE(lines.At(35, 55)) << "inside stays clear";
    EXPECT_TRUE(lines.At(20, 50));
    const ShapeCase filled{"filled", [](PWR_CSubview* holder) {
                               auto* shape = new PWR_CPolygon(holder, {{20, 20}, {20, 90}, {80, 55}});
                               shape->SetEnvironment(ShapeEnvironment(COLOR_BLACK, PAT_SOLID, COLOR_BLUE));
                               shape->SetFilled(true);
                               return shape;
                           }};
    const QImage image = Painted(filled);
    // The exact colour is compared, since ink alone could not tell the blue brush from the black
    // pen.
    EXPECT_EQ(image.pixelColor(35, 55), QColor(0, 0, 255));
    // At x = 60 the triangle spans y from about 43 to 67, so this point is inside, close to the
    // side that the points leave open.
    EXPECT_EQ(image.pixelColor(60, 50), QColor(0, 0, 255));
}

} // namespace

namespace {

TEST_F(ShapesTest, ALineDrawsInItsEnvironmentsPenStyle)
{
    // Counts the inked pixels among the 100 columns from 10 to 109 on the line's own row.
    const auto inkedAlong = [this](XvtPenStyle style) {
        const ShapeCase line{"line", [style](PWR_CSubview* holder) {
                                 auto* shape = new PWR_CLine(holder, PWR_CPoint(10, 40), PWR_CPoint(110, 40));
                                 PWR_CEnvironment environment = ShapeEnvironment(COLOR_BLUE, PAT_SOLID, COLOR_WHITE);
                                 environment.SetPenStyle(style);
                                 shape->SetEnvironment(environment);
                                 return shape;
                             }};
        const Ink ink(Painted(line));
        int inked = 0;
        for (int x = 10; x < 110; ++x)
            inked += ink.At(x, 40) ? 1 : 0;
        return inked;
    };
    // One column may be missing at an end of the solid line, while a dotted one must show both
    // clear gaps and ink.
    EXPECT_GE(inkedAlong(P_SOLID), 99);
    const int dotted = inkedAlong(P_DOT);
    EXPECT_GT(dotted, 20);
    EXPECT_LT(dotted, 80);
}

} // namespace
