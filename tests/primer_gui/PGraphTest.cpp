/*
 * Checks a plotted profile against the engine values it came from, using a real window. Build
 * computes the profile, gives it to a PGraph with two read-outs and brings the window to the
 * front. The tests then scroll, resize or move the pointer, and compare points, texts or grabbed
 * pixels with the fixture's own letters and profile. Build has to run before the other helpers,
 * which use the pointers it sets.
 */
#include "GuiTest.h"

#include "platform/classlib/PWR_CCircle.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CPolygon.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/toolkit/xvt_app.h"
#include "primer_gui/PGraph.h"
#include "primer/POligoTmProfile.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::string RandomBases(std::size_t length)
{
    // The fixed seed gives the same letters on each run, and a shorter call returns the start of a
    // longer one.
    std::mt19937 random(25);
    std::string bases(length, 'A');
    for (char& base : bases)
        base = "ACGT"[random() % 4];
    return bases;
}

std::string Formatted(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A document window holding one graph of a profile, with the two read-outs beside it.
class GraphTest : public GuiTest {
protected:
    // The position range ends at the letters' end unless a last position is given.
    void Build(const std::string& sequence, int windowLength, bool stability, int firstPosition,
               int lastPosition = 0)
    {
        const int width = 600;
        const int height = 320;
        letters = sequence;
        summary = POligoTmProfile::CalcOligoTm(letters, windowLength, stability, POligoTmProfile::Conditions{},
                                               &profile);
        window = std::make_unique<PWR_PCWindow>(nullptr, PWR_CRect(0, 0, width, height + 40), "Graph", WSF_SIZE,
                                                W_DOC);
        // Eight and seven spaces differ from the six the graph writes when it blanks a read-out,
        // so a test can tell an untouched read-out from a cleared one.
        positionReadout = new PWR_CText(window.get(), PWR_CPoint(10, height + 5), "        ");
        valueReadout = new PWR_CText(window.get(), PWR_CPoint(100, height + 5), "       ");
        PGraph::Series series;
        series.values = profile;
        series.firstPosition = firstPosition;
        // Zero means that no last position was given. For 60 letters from 1 the default is 61, one
        // past the last letter; from -25 it is 35, the last letter's own position, because the
        // numbering has no zero.
        series.lastPosition = lastPosition != 0 ? lastPosition : firstPosition + int(letters.size());
        series.minimum = summary.minimum;
        series.maximum = summary.maximum;
        series.average = float(summary.average);
        series.letters = letters;
        series.readoutWidth = windowLength;
        graph = new PGraph(window.get(), PWR_CRect(0, 0, width, height), series, positionReadout, valueReadout, 0);
        window->Show();
        WindowProbe::Settle();
        // The graph follows the pointer only while its window is in front, so PointAt depends on
        // this step.
        PWR_CGlobalClassLib::GetDesktop()->SetFrontWindow(window.get());
        WindowProbe::Settle();
    }

    // Every plotted point stands at its column, at the height of the engine's value.
    void ExpectPointsFollowTheProfile()
    {
        const std::vector<PWR_CPoint>& points = graph->GetPlottedPoints();
        const int start = graph->GetStartColumn();
        // There is one value per full window of letters: 20 letters with a window of 5 give 16, so
        // 16 points are expected from start 0 however many more columns are visible.
        const int expected = std::min(graph->GetVisibleColumns(), int(profile.size()) - start);
        // A failed ASSERT leaves this helper but not the calling test. It has to stop here because
        // the loop indexes points up to expected.
        ASSERT_EQ(int(points.size()), expected) << "start " << start;
        const PGraphAxis& axis = graph->GetAxis();
        for (int k = 0; k < expected; ++k) {
            // Undoes the plotting: y grows downward, so origin minus y is the height, which is
            // divided by the scale and added to the axis minimum.
            const float value = axis.GetMinimum() + (graph->GetOrigin().y - points[std::size_t(k)].y) / axis.GetScale();
            ASSERT_NEAR(value, profile[std::size_t(start + k)], 1e-3) << "column " << start + k;
            ASSERT_FLOAT_EQ(points[std::size_t(k)].x, graph->GetOrigin().x + UNITS(k) * graph->GetColumnWidth());
        }
        const auto lines = WindowProbe::FindAll<PWR_CPolygon>(*graph);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.front()->GetPoints(), points);
        EXPECT_EQ(WindowProbe::FindAll<PWR_CCircle>(*graph).size(), points.size());
    }

    // The pointer over column j of those shown (window coordinates, a unit into the column).
    void PointAt(int column, UNITS y = 100)
    {
        // The cross-hair stands 3 right of the pointer, so taking off 3 puts it 1 unit inside the
        // column. For column 0 the pointer itself is 2 units left of the origin.
        const PWR_CPoint origin = graph->GetGlobalFrame().TopLeft() + graph->GetOrigin();
        window->CanvasMouse(PWR_CWindow::MouseKind::Move,
                            PWR_CPoint(origin.x + UNITS(column) * graph->GetColumnWidth() + 1 - 3, y), 0, false,
                            false);
    }

    QImage Picture()
    {
        // Pending paints go through first, otherwise two pictures could differ by timing alone.
        WindowProbe::Settle();
        return window->GetCanvas()->grab().toImage();
    }

    std::string letters;
    std::vector<float> profile;
    POligoTmProfile::Summary summary;
    std::unique_ptr<PWR_PCWindow> window;
    PGraph* graph = nullptr;
    PWR_CText* positionReadout = nullptr;
    PWR_CText* valueReadout = nullptr;
};

TEST_F(GraphTest, AWideGraphPlotsEveryVisibleColumnOfTheEngineProfile)
{
    Build(RandomBases(50000), 20, false, 1);
    ExpectPointsFollowTheProfile();
    // Wider than 200 columns of points.
    graph->DoSize(PWR_CRect(0, 0, 2400, 320));
    ASSERT_GT(graph->GetVisibleColumns(), 300);
    ExpectPointsFollowTheProfile();
    // A position counts steps of five columns, so 4000 means column 20000. Position 9999 would
    // mean column 49995, beyond the 49981 values, so the check passes only if the start is held
    // back.
    for (int position : {1, 4000, 9999}) {
        graph->GetScrollBar()->SetPosition(position);
        graph->GetScrollBar()->Scroll(SC_THUMB);
        ExpectPointsFollowTheProfile();
    }
    // At the end the line stops at the last value, though the letters go on.
    graph->GetScrollBar()->SetPosition(graph->GetScrollBar()->GetHigh());
    graph->GetScrollBar()->Scroll(SC_THUMB);
    EXPECT_EQ(graph->GetStartColumn(), 50000 - graph->GetVisibleColumns());
    // The last 19 letters begin no full window of 20. With V columns shown from 50000 - V, the
    // values left are 49981 - (50000 - V) = V - 19.
    EXPECT_EQ(int(graph->GetPlottedPoints().size()), graph->GetVisibleColumns() - 19);
    EXPECT_EQ(graph->GetShownLetters(), letters.substr(std::size_t(graph->GetStartColumn())));
    ExpectPointsFollowTheProfile();
}

TEST_F(GraphTest, ScrollingMovesByFiveColumnsAndWaitsForTheThumbToBeReleased)
{
    Build(RandomBases(400), 20, false, 1);
    PWR_NScrollBar& bar = *graph->GetScrollBar();
    EXPECT_EQ(bar.GetHigh(), 400 / 5);
    bar.Scroll(SC_LINE_DOWN);
    EXPECT_EQ(graph->GetStartColumn(), 5);
    EXPECT_EQ(graph->GetShownLetters().substr(0, 10), letters.substr(5, 10));
    bar.Scroll(SC_PAGE_DOWN);
    EXPECT_EQ(graph->GetStartColumn(), 105);
    // Position 30 is column 150. The tracking message leaves the graph at 105 although the bar
    // already stands at 30; the thumb message makes the graph take up the position.
    bar.SetPosition(30);
    bar.Scroll(SC_THUMBTRACK);
    EXPECT_EQ(graph->GetStartColumn(), 105);
    bar.Scroll(SC_THUMB);
    EXPECT_EQ(graph->GetStartColumn(), 150);
    ExpectPointsFollowTheProfile();
}

TEST_F(GraphTest, ColumnLabelsAndReadoutsSkipZeroInANegativeNumbering)
{
    Build(RandomBases(60), 5, true, -25);
    const UNITS labelY = graph->GetOrigin().y + 6;
    std::vector<std::pair<int, std::string>> labels;
    // A label's left offset divided by the column width gives its column. The added 0.5 rounds to
    // the nearest, since a float error could otherwise turn 25 into 24.
    for (PWR_CView* view : graph->GetSubviews()) {
        auto* text = dynamic_cast<PWR_CText*>(view);
        if (text != nullptr && text->GetFrame().top == labelY)
            labels.emplace_back(int((text->GetFrame().left - graph->GetOrigin().x) / graph->GetColumnWidth() + 0.5f),
                                text->GetText());
    }
    // Columns 0 to 24 carry -25 to -1. From column 25 on, the position is first + column + 1: -25
    // + 25 + 1 = 1, and column 35 is 11.
    const std::vector<std::pair<int, std::string>> expected = {
        {5, "-20"}, {15, "-10"}, {25, "1"}, {35, "11"}, {45, "21"}};
    EXPECT_EQ(std::vector(labels.begin(), labels.begin() + 5), expected);

    const struct {
        int column;
        const char* position;
    } readouts[] = {{24, "-1   "}, {25, "1    "}, {0, "-25  "}, {40, "16   "}};
    for (const auto& c : readouts) {
        PointAt(c.column);
        EXPECT_EQ(positionReadout->GetText(), c.position) << c.column;
        EXPECT_EQ(valueReadout->GetText(), Formatted("%-3.1f  ", profile[std::size_t(c.column)])) << c.column;
        EXPECT_TRUE(graph->IsCrossHairShown());
    }
}

TEST_F(GraphTest, ReadoutsStayBlankWhereTheWindowOfLettersRunsPastTheEnd)
{
    Build(RandomBases(60), 20, false, 1);
    // 60 letters hold 60 - 20 + 1 = 41 windows, so column 40 has the last value, for letters 41 to
    // 60.
    PointAt(40);
    EXPECT_EQ(positionReadout->GetText(), "41   ");
    EXPECT_EQ(valueReadout->GetText(), Formatted("%-3.1f  ", profile[40]));
    // The window of 20 letters from column 41 would end at letter 61 of 60.
    PointAt(41);
    EXPECT_EQ(positionReadout->GetText(), "      ");
    EXPECT_EQ(valueReadout->GetText(), "      ");
    EXPECT_FALSE(graph->IsCrossHairShown());
}

TEST_F(GraphTest, TheCrossHairIsPaintedLastAndStaysThroughRepaintsAndWhenThePointerLeaves)
{
    Build(RandomBases(200), 20, false, 1);
    const QImage plain = Picture();
    PointAt(10);
    const QImage marked = Picture();
    // Without a visible difference here, the equal pictures further down would prove nothing.
    EXPECT_NE(marked, plain);
    EXPECT_EQ(xvt_win_get_cursor(window->GetPort()), CURSOR_CROSS);
    // A repaint of the whole window draws the same cross-hair again, not its inverse.
    window->GetCanvas()->repaint();
    EXPECT_EQ(Picture(), marked);
    graph->Invalidate();
    EXPECT_EQ(Picture(), marked);
    // Out of the plot: the arrow, and the cross-hair stays where it was.
    window->CanvasMouse(PWR_CWindow::MouseKind::Move, PWR_CPoint(5, 5), 0, false, false);
    EXPECT_EQ(xvt_win_get_cursor(window->GetPort()), CURSOR_ARROW);
    EXPECT_EQ(Picture(), marked);
    // Back in at another column: only the new cross-hair shows.
    PointAt(30);
    const QImage moved = Picture();
    // Going 10, 30, 10, 30 and getting the same picture back each time shows that a move leaves no
    // trace of the previous column.
    PointAt(10);
    EXPECT_EQ(Picture(), marked);
    PointAt(30);
    EXPECT_EQ(Picture(), moved);
    // Scrolling takes it away.
    graph->GetScrollBar()->Scroll(SC_LINE_DOWN);
    EXPECT_FALSE(graph->IsCrossHairShown());
}

TEST_F(GraphTest, AShortSeriesLeavesTheColumnsAfterItsLastValueUnplotted)
{
    // A primer of 20 letters: 16 values on an axis from 1 to 23.
    const std::string primer = "ACGTTGCAAGCTTAGCCGAT";
    Build(primer, 5, true, 1, 23);
    EXPECT_EQ(graph->GetStartColumn(), 0);
    EXPECT_EQ(graph->GetScrollBar()->GetHigh(), 22 / 5);
    EXPECT_EQ(graph->GetShownLetters(), primer);
    EXPECT_EQ(graph->GetPlottedPoints().size(), 16u);
    ExpectPointsFollowTheProfile();
}

// The x of the stem of every T in the letters line: a column dark over most of the line's
// rows, which only a T's stem is among the letters A and T.
std::vector<int> StemsOfT(const QImage& image, int top, int bottom)
{
    std::vector<int> stems;
    for (int x = 0; x < image.width(); ++x) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        // More than half the rows must be dark, so 6 of 11. A stem two pixels wide would be listed
        // twice, which the caller's count of six would catch.
        if (dark * 2 > bottom - top)
            stems.push_back(x);
    }
    return stems;
}

TEST_F(GraphTest, PointsAndTheHighlightStandOverTheirLetters)
{
    // T at letters 5, 24, 25, 50, 69 and 70; windows of 20.
    std::string sequence(80, 'A');
    // Indices count from 0. Windows starting at 5 and 50 end at 24 and 69, so 25 and 70 are the
    // first letters outside them.
    for (std::size_t t : {5, 24, 25, 50, 69, 70})
        sequence[t] = 'T';
    Build(sequence, 20, false, 1);
    const QImage plain = Picture();
    const int left = int(graph->GetGlobalFrame().left);
    const auto& texts = WindowProbe::FindAll<PWR_CText>(*graph);
    const auto line = std::find_if(texts.begin(), texts.end(), [&](PWR_CText* text) { return text->GetText() == sequence; });
    ASSERT_NE(line, texts.end());
    const int top = int((*line)->GetGlobalFrame().top);
    const int bottom = int((*line)->GetGlobalFrame().bottom);
    const std::vector<int> stems = StemsOfT(plain, top, bottom);
    ASSERT_EQ(stems.size(), 6u);

    // A point stands over the left edge of its letter: the T's stem lies halfway to the next.
    const std::vector<PWR_CPoint>& points = graph->GetPlottedPoints();
    // 80 letters give 61 values, the last at column 60, so letters 69 and 70 have no point to
    // compare.
    const int columns[] = {5, 24, 25, 50};
    for (std::size_t i = 0; i < 4; ++i) {
        const int k = columns[i];
        const float middle = (points[std::size_t(k)].x + points[std::size_t(k) + 1].x) / 2 + float(left);
        EXPECT_NEAR(float(stems[i]), middle, 1.0f) << "letter " << k;
    }

    // Pointing into the right half of letter 5 highlights letters 5 to 24; of letter 50,
    // letters 50 to 69. The cross-hair stands 3 right of the pointer.
    for (const int k : {5, 50}) {
        // Index in stems of the highlight's first T. The next entry is its last letter, and the
        // one after that the first letter outside.
        const std::size_t first = k == 5 ? 0 : 3;
        window->CanvasMouse(PWR_CWindow::MouseKind::Move, PWR_CPoint(UNITS(stems[first] + 2 - 3), 100), 0, false,
                            false);
        ASSERT_EQ(positionReadout->GetText(), std::to_string(k + 1) + (k < 9 ? "    " : "   "));
        const QImage marked = Picture();
        // Pixel columns that changed along one row near the top of the letters; the first and last
        // of them bound the highlight.
        std::vector<int> box;
        for (int x = 0; x < marked.width(); ++x) {
            if (marked.pixel(x, top + 1) != plain.pixel(x, top + 1))
                box.push_back(x);
        }
        ASSERT_FALSE(box.empty());
        EXPECT_LT(box.front(), stems[first]) << "from letter " << k;
        EXPECT_GT(box.back(), stems[first + 1]) << "to letter " << k + 19;
        EXPECT_LT(box.back(), stems[first + 2]) << "not letter " << k + 20;
        if (first > 0) {
            EXPECT_GT(box.front(), stems[first - 1]) << "not letter " << k - 1;
        }
    }
}

TEST_F(GraphTest, OnlyTheFrontWindowsGraphFollowsThePointer)
{
    Build(RandomBases(100), 20, false, 1);
    PWR_PCWindow other(nullptr, PWR_CRect(700, 0, 900, 200), "Other", WSF_NONE, W_DOC);
    other.Show();
    PWR_CGlobalClassLib::GetDesktop()->SetFrontWindow(&other);
    WindowProbe::Settle();
    PointAt(10);
    EXPECT_FALSE(graph->IsCrossHairShown());
    // These are the eight spaces from Build: the graph has not even blanked the read-out.
    EXPECT_EQ(positionReadout->GetText(), "        ");
}

}  // namespace

namespace {

TEST_F(GraphTest, ASequenceShorterThanTheWindowPlotsNothingAndReadsNothing)
{
    Build("ACG", 5, true, 1);
    EXPECT_TRUE(graph->GetPlottedPoints().empty());
    EXPECT_EQ(graph->GetShownLetters(), "ACG");
    PointAt(1);
    // Three letters hold no window of five, so there is no value even over a letter. The six
    // spaces show that the read-out was blanked, not left alone.
    EXPECT_EQ(positionReadout->GetText(), "      ");
    EXPECT_FALSE(graph->IsCrossHairShown());
}

}  // namespace
