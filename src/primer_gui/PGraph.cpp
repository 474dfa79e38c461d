/*
 * Draws a scrollable graph of one value per sequence position, with the letters below it and a
 * cross-hair that follows the pointer. The views fall into two lists: the axes, rebuilt on a
 * resize, and the visible columns, rebuilt on a scroll as well. LayoutAxes fixes the value scale
 * and then calls ShowColumns, which records the first visible column. MouseMove uses that column
 * to turn a pointer position back into a sequence position, a value for the readouts and a place
 * for the cross-hair in the window's overlay.
 */
#include "primer_gui/PGraph.h"

#include "common/PNumberText.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CCircle.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CLine.h"
#include "platform/classlib/PWR_CPolygon.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/toolkit/xvt_app.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr UNITS kAxisLeft = 50;
constexpr UNITS kAxisTop = 21;
// How far above the bottom the axes cross, when built and after a resize.
constexpr UNITS kOriginRaise = 63;
constexpr UNITS kOriginRaiseResized = 68;
constexpr UNITS kLettersBelowAxis = 20;
constexpr UNITS kColumnLabelBelowAxis = 6;
constexpr UNITS kLongTick = 8;
constexpr UNITS kShortTick = 4;
constexpr UNITS kMarkerRadius = 2;
constexpr int kAxisHeadroom = 30;
constexpr int kLabelledColumn = 10;
constexpr int kScrollPage = 20;
// The pointer's hot spot lies this far left of where the cross-hair stands.
constexpr UNITS kPointerOffset = 3;
// A line's view reaches this far past the line's end: the axis keeps it inside the graph.
constexpr UNITS kLineViewMargin = 5;
const char* const kNoReadout = "      ";

// Starts from a copy of the user's default environment, so whatever is not set here follows that
// default.
PWR_CEnvironment PenEnvironment(COLOR color, XvtPenStyle style)
{
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    environment.SetPenColor(color);
    environment.SetPenWidth(1);
    environment.SetPenPattern(PAT_SOLID);
    environment.SetPenStyle(style);
    return environment;
}

PWR_CEnvironment MarkerEnvironment()
{
    PWR_CEnvironment environment = PenEnvironment(COLOR_BLACK, P_SOLID);
    environment.SetBrushColor(COLOR_BLACK);
    environment.SetBrushPattern(PAT_SOLID);
    return environment;
}

// The courier environments of the global user: black, navy and maroon on light grey.
constexpr std::size_t kCourierBlack = 3;
constexpr std::size_t kCourierNavy = 4;
constexpr std::size_t kCourierMaroon = 5;

}  // namespace

PGraph::PGraph(PWR_CSubview* parent, const PWR_CRect& frame, Series newSeries, PWR_CText* positionReadout,
               PWR_CText* valueReadout, float scrollPosition)
    : PWR_CSubview(parent, frame),
      series(std::move(newSeries)),
      positionReadout(positionReadout),
      valueReadout(valueReadout),
      columnWidth(UNITS(PCGlobalUser::Current().GetCourierPitch()))
{
    const PWR_CRect local = GetLocalFrame();
    origin = PWR_CPoint(kAxisLeft, local.bottom - kOriginRaise);
    ComputeVisibleColumns();
    const PCGlobalUser& user = PCGlobalUser::Current();
    lettersLine = new PWR_CText(this, PWR_CPoint(kAxisLeft, origin.y + kLettersBelowAxis), "",
                                user.GetEnvironment(series.navyLetters ? kCourierNavy : kCourierMaroon));
    lettersLine->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    scrollBar = new PWR_NScrollBar(this, PWR_CRect(kAxisLeft, local.bottom - 17, local.right - 5, local.bottom - 2),
                                   PWR_NScrollBar::HORIZONTAL);
    scrollBar->SetGlue(LEFTSTICKY | RIGHTSTICKY | BOTTOMSTICKY);
    // One step of the scroll bar stands for kScrollColumns columns, so its position is multiplied
    // by that wherever a start column is needed. A series whose last position lies before its
    // first gets the range 0.
    scrollBar->SetRange(0, std::max(series.lastPosition - series.firstPosition, 0) / kScrollColumns);
    scrollBar->SetLineStep(1);
    scrollBar->SetPageStep(kScrollPage);
    scrollBar->SetPosition(int(scrollPosition));
    // Comes last because it reads the scroll bar's position and fills the letters line, so both
    // must exist, as must origin and visibleColumns.
    LayoutAxes();
}

PGraph::~PGraph()
{
    // The overlay belongs to the window and can outlast the graph, so the cross-hair is withdrawn
    // here under the graph's own key.
    if (PWR_CWindow* window = GetCWindow())
        window->GetOverlay().Hide(OverlayOwner());
}

void PGraph::ComputeVisibleColumns()
{
    // Only whole columns count: a width of 455 with columns of 8 gives (455 - 50 - 5) / 8 = 50. A
    // frame narrower than the margins gives 0 rather than a negative count.
    visibleColumns = std::max(int((GetLocalFrame().right - kAxisLeft - kLineViewMargin) / columnWidth), 0);
}

// Expects origin and visibleColumns to be up to date and both view lists to be empty, since it
// only adds views.
void PGraph::LayoutAxes()
{
    const PWR_CEnvironment pen = PenEnvironment(COLOR_BLACK, P_SOLID);
    const UNITS axisRight = origin.x + UNITS(visibleColumns) * columnWidth;
    AddLine(axisViews, PWR_CPoint(kAxisLeft, kAxisTop), origin, pen);
    AddLine(axisViews, origin, PWR_CPoint(axisRight, origin.y), pen);
    for (int i = 0; i < visibleColumns; ++i) {
        const UNITS x = origin.x + UNITS(i) * columnWidth;
        AddLine(axisViews, PWR_CPoint(x, origin.y), PWR_CPoint(x, origin.y + kShortTick), pen);
    }
    // The tick marks, the average line and the plotted points all convert values through this
    // scale, so it has to be set before any of them is placed.
    axis = PGraphAxis::Scale(series.minimum, series.maximum, int(origin.y - kAxisHeadroom));
    BuildYAxis();
    // Pixel rows grow downwards, so a height above the axis minimum is subtracted from origin.y.
    // The cast drops the fraction, which puts the line on a whole number of pixels from the axis.
    const UNITS averageY = origin.y - UNITS(int((series.average - axis.GetMinimum()) * axis.GetScale()));
    AddLine(axisViews, PWR_CPoint(origin.x, averageY), PWR_CPoint(axisRight, averageY),
            PenEnvironment(COLOR_BLUE, P_DOT));
    ShowColumns(scrollBar->GetPosition() * kScrollColumns);
}

void PGraph::BuildYAxis()
{
    const bool decimals = series.labelDecimals == 1;
    const char* format = decimals ? "%.1f" : "%.0f";
    // Labels with a decimal are longer and start further left, to stay clear of the ticks.
    const UNITS labelOffset = decimals ? 48 : 30;
    const PWR_CEnvironment pen = PenEnvironment(COLOR_BLACK, P_SOLID);
    for (const PGraphAxis::Tick& tick : axis.Ticks()) {
        const UNITS y = origin.y - UNITS(tick.index) * axis.GetScale() * axis.GetTickStep();
        const UNITS length = tick.labelled ? kLongTick : kShortTick;
        AddLine(axisViews, PWR_CPoint(origin.x, y), PWR_CPoint(origin.x - length, y), pen);
        if (tick.labelled)
            AddText(axisViews, PWR_CPoint(origin.x - labelOffset, y - 7), PNumberText::Of(format, tick.value));
    }
}

// Adds the views of the columns from start on without removing earlier ones, so callers empty
// columnViews first.
void PGraph::ShowColumns(int start)
{
    const int range = series.lastPosition - series.firstPosition;
    // A start too far to the right is pulled back, and goes to 0 when the series is shorter than
    // the visible width.
    if (start + visibleColumns > range)
        start = std::max(range - visibleColumns, 0);
    const int shown = std::min(visibleColumns, range + 1);
    const PWR_CEnvironment pen = PenEnvironment(COLOR_BLACK, P_SOLID);
    for (int j = 0; j < shown; ++j) {
        const int position = series.firstPosition + start + j;
        // The test is on the sequence position and not on the column, so labels stay with their
        // positions while scrolling. With a first position of 95 and start 0, the first label
        // stands at column 5, position 100.
        if (position % kLabelledColumn != 0)
            continue;
        const UNITS x = origin.x + UNITS(j) * columnWidth;
        const long number = PSeqNumbering::NumberOf(series.firstPosition, start + j);
        AddText(columnViews, PWR_CPoint(x, origin.y + kColumnLabelBelowAxis), std::to_string(number));
        AddLine(columnViews, PWR_CPoint(x, origin.y), PWR_CPoint(x, origin.y + kLongTick), pen);
    }
    // substr throws when its start lies past the end, hence the limit to the size. The count is
    // kept from going negative because the conversion to size_t would turn it into a huge number.
    const std::size_t from = std::min(std::size_t(start), series.letters.size());
    lettersLine->SetText(series.letters.substr(from, std::size_t(std::max(shown, 0))));
    // Keeps the start after its adjustment, which can differ from the scroll bar's position; the
    // pointer's column is counted from it.
    startColumn = start;

    const int valueCount = int(series.values.size());
    // There may be fewer values than columns: with 95 values, start 80 and 40 columns shown, 15
    // points are plotted. A start past the last value gives 0, and the inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    const int plottedCount = std::clamp(valueCount - start, 0, std::max(shown, 0));
    plotted.clear();
    plotted.reserve(std::size_t(plottedCount));
    const PWR_CEnvironment marker = MarkerEnvironment();
    for (int k = 0; k < plottedCount; ++k) {
        const float value = series.values[std::size_t(start + k)];
        const PWR_CPoint point(origin.x + UNITS(k) * columnWidth,
                               origin.y - (value - axis.GetMinimum()) * axis.GetScale());
        plotted.push_back(point);
        auto* dot = new PWR_CCircle(this, point, kMarkerRadius);
        dot->SetEnvironment(marker);
        columnViews.push_back(dot);
    }
    // With no values in view there are no points to join, so no curve is made.
    if (!plotted.empty()) {
        auto* line = new PWR_CPolygon(this, plotted);
        line->SetEnvironment(pen);
        columnViews.push_back(line);
    }
}

void PGraph::ClearViews(std::vector<PWR_CView*>& views)
{
    // The lists hold raw pointers, so they are emptied straight after the deletion to leave no
    // dangling entries for the next call.
    for (PWR_CView* view : views)
        delete view;
    views.clear();
}

PWR_CText* PGraph::AddText(std::vector<PWR_CView*>& list, const PWR_CPoint& at, const std::string& text)
{
    auto* view = new PWR_CText(this, at, text, PCGlobalUser::Current().GetEnvironment(kCourierBlack));
    list.push_back(view);
    return view;
}

PWR_CLine* PGraph::AddLine(std::vector<PWR_CView*>& list, const PWR_CPoint& from, const PWR_CPoint& to,
                           const PWR_CEnvironment& environment)
{
    auto* line = new PWR_CLine(this, from, to);
    line->SetEnvironment(environment);
    list.push_back(line);
    return line;
}

void PGraph::HScroll(int event, UNITS)
{
    // The cross-hair marks a column of the old start, so it goes even while the thumb is being
    // dragged. The columns themselves are rebuilt only by the other scroll events.
    HideCrossHair();
    if (event == SC_THUMBTRACK)
        return;
    ClearViews(columnViews);
    ShowColumns(scrollBar->GetPosition() * kScrollColumns);
    Invalidate();
}

// The order matters: the old views go first, then the frame changes, then the column count and
// origin are taken from the new frame, and only then can LayoutAxes place anything. It also
// redraws the columns, at the scroll bar's present position.
void PGraph::DoSize(const PWR_CRect& newFrame)
{
    HideCrossHair();
    ClearViews(columnViews);
    ClearViews(axisViews);
    Size(newFrame);
    ComputeVisibleColumns();
    origin = PWR_CPoint(kAxisLeft, GetLocalFrame().bottom - kOriginRaiseResized);
    LayoutAxes();
    Invalidate();
}

float PGraph::GetScrollPosition() const
{
    return float(scrollBar->GetPosition());
}

PWR_CView* PGraph::FindHitView(const PWR_CPoint& point)
{
    PWR_CView* hit = PWR_CSubview::FindHitView(point);
    // Dots, lines and texts cover much of the plot, so a hit on one of them is reported as a hit
    // on the graph itself. The scroll bar keeps its own hits.
    return hit == nullptr || hit == scrollBar ? hit : this;
}

const std::string& PGraph::GetShownLetters() const
{
    return lettersLine->GetText();
}

bool PGraph::IsOverPlot(const PWR_CPoint& local) const
{
    // The left limit matches kPointerOffset: a pointer at origin.x - 3 stands for the left edge of
    // the first column.
    return local.x > origin.x - 4 && local.x < GetLocalFrame().right - 10 && local.y > 10 && local.y < origin.y;
}

float PGraph::ValueAt(int column) const
{
    // A column without a value yields the axis minimum, which puts the cross-hair's horizontal
    // line on the x axis.
    return column >= 0 && column < int(series.values.size()) ? series.values[std::size_t(column)]
                                                              : axis.GetMinimum();
}

void PGraph::MouseMove(const PWR_CPoint& point, short, bool, bool)
{
    PWR_CWindow* window = GetCWindow();
    // A graph in a window behind another leaves the cursor and readouts alone.
    if (window == nullptr || PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow() != window)
        return;
    // The pointer arrives in the coordinates of the global frame, while origin and the plot limits
    // are relative to the graph.
    const PWR_CPoint local = point - GetGlobalFrame().TopLeft();
    if (!IsOverPlot(local)) {
        xvt_win_set_cursor(window->GetPort(), CURSOR_ARROW);
        return;
    }
    xvt_win_set_cursor(window->GetPort(), CURSOR_CROSS);
    const float column = float(startColumn) + (local.x + kPointerOffset - origin.x) / columnWidth;
    const int pointed = int(column);
    // The value belongs to the column under the pointer, but the room for the letters is tested
    // from the nearest column edge: 12.6 gives column 12 and start 13. With 100 letters and a
    // readout width of 20, start 80 still fits, as 80 + 19 = 99, and 81 does not.
    const int windowStart = int(column + 0.5f);
    // The window of letters that starts at the pointer must end before the letters do.
    if (windowStart + series.readoutWidth - 1 >= int(series.letters.size())) {
        HideCrossHair();
        ShowReadouts(kNoReadout, kNoReadout);
        return;
    }
    const float value = ValueAt(pointed);
    ShowCrossHair(point, value, pointed);
    ShowReadouts(PNumberText::OfInt("%-5i", int(PSeqNumbering::NumberOf(series.firstPosition, pointed))),
                 PNumberText::Of(series.labelDecimals != 0 ? "%-3.1f  " : "%-3.0f", value));
}

// Works in global coordinates and uses the window without a check, so the caller must know that
// there is one, as MouseMove does.
void PGraph::ShowCrossHair(const PWR_CPoint& global, float value, int pointed)
{
    const PWR_CRect frame = GetGlobalFrame();
    const int x = int(global.x + kPointerOffset);
    const int axisX = int(frame.left + origin.x);
    // The same conversion as for the plotted points, so the horizontal line meets the dot of the
    // pointed column.
    const int y = int(frame.top + origin.y - (value - axis.GetMinimum()) * axis.GetScale());
    const int lettersTop = int(lettersLine->GetGlobalFrame().top);
    // The box covers the letters of the pointed window whole, wherever in its first letter the
    // pointer stands.
    const UNITS boxLeft = frame.left + origin.x + UNITS(pointed - startColumn) * columnWidth;
    // Near the right edge the box is cut off at the frame instead of running past it.
    const int boxRight =
        std::min(int(std::lround(boxLeft + UNITS(series.readoutWidth) * columnWidth)), int(frame.right));
    const int boxBottom = std::min(lettersTop + PCGlobalUser::Current().GetLineHeight(), int(frame.bottom));
    // A dotted line runs from the y axis to the pointer at the height of the value, another from
    // the top of the frame down to the letters, and the filled box lies over the letters.
    GetCWindow()->GetOverlay().Show(OverlayOwner(),
                                    {PWR_COverlay::Line(PNT{axisX, y}, PNT{x, y}, 1, P_DOT),
                                     PWR_COverlay::Line(PNT{x, int(frame.top)}, PNT{x, lettersTop}, 1, P_DOT),
                                     PWR_COverlay::Fill(RCT{int(std::lround(boxLeft)), lettersTop, boxRight, boxBottom})});
    crossHairShown = true;
}

void PGraph::HideCrossHair()
{
    if (PWR_CWindow* window = GetCWindow())
        window->GetOverlay().Hide(OverlayOwner());
    crossHairShown = false;
}

void PGraph::ShowReadouts(const std::string& position, const std::string& value)
{
    // Either readout may be null, in which case it is passed over.
    if (positionReadout != nullptr)
        positionReadout->SetText(position);
    if (valueReadout != nullptr)
        valueReadout->SetText(value);
}

long PGraph::OverlayOwner() const
{
    // Show and Hide must use the same key, and the graph's address does not change during its
    // life.
    return static_cast<long>(reinterpret_cast<std::intptr_t>(this));
}
