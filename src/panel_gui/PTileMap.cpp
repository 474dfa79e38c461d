/*
 * Draws a panel design against its reference: a ruler, a plot of the variation, one lane for each
 * pool with its amplicons and primers, and the gaps across the lanes. Paint does the drawing from
 * a Canvas, which holds an area, a scale and a layout, so the window (ScreenCanvas) and another
 * port (PaintStretch) share the same code. The layout member holds the stretch in view; zooming,
 * moving and choosing change it and then invalidate the view. Clicks are turned back into a pool
 * and a base and passed to the handler as a primer's index.
 */
#include "panel_gui/PTileMap.h"

#include "panel/PTileDesign.h"
#include "panel/PTileReference.h"
#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PColours.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr COLOR kPoolColours[] = {kNavy, kMaroon, XvtMakeColor(0, 100, 0), XvtMakeColor(128, 64, 0)};
constexpr COLOR kChosenColour = XvtMakeColor(255, 215, 0);
// A minor fraction of a half fills the plot's height: more than two bases rarely vary so.
constexpr double kPlotFull = 0.5;

COLOR PoolColour(int pool)
{
    // Pools count from 1, and a fifth pool takes the first colour again.
    return kPoolColours[static_cast<std::size_t>(std::max(pool - 1, 0)) % std::size(kPoolColours)];
}

COLOR Lighter(COLOR colour)
{
    // One part colour to two parts white: a channel of 100 becomes (100 + 510) / 3 = 203, and one
    // of 0 becomes 170.
    return XvtMakeColor((XvtColorRed(colour) + 2 * 255) / 3, (XvtColorGreen(colour) + 2 * 255) / 3,
                        (XvtColorBlue(colour) + 2 * 255) / 3);
}

// A ruler step of 1, 2 or 5 times a power of ten that leaves room for about six numbers.
int32_t RulerStep(int32_t span)
{
    // A span of 30000 gives 5000 and a step of 5 * 1000; a span of 400 gives about 67 and a step
    // of 10 * 10 = 100. The floor of 1 keeps the step a whole base when zoomed far in.
    const double rough = std::max(span / 6.0, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough)
            return static_cast<int32_t>(factor * power);
    return static_cast<int32_t>(10 * power);
}

} // namespace

// Starts with a layout of one base, so there is a usable one before ShowDesign is called. The
// width is what the label column and a right margin of 4 leave, and at least 1.
PTileMap::PTileMap(PWR_CSubview* enclosure, const PWR_CRect& frame, ChooseHandler chosenPrimer)
    : PWR_CSubview(enclosure, frame),
      onChoose(std::move(chosenPrimer)),
      layout(1, std::max(int(frame.Width()) - kLabelWidth - 4, 1))
{
}

void PTileMap::ShowDesign(std::shared_ptr<const PTileReference> shownReference, std::shared_ptr<const PTileDesign> shownDesign)
{
    reference = std::move(shownReference);
    design = std::move(shownDesign);
    // The choice is an index into the old design's primers and would mean another primer, or none,
    // in the new one.
    chosen.reset();
    layout = PTileMapLayout(ReferenceLength(), MapWidth());
    Invalidate();
}

// Marks a primer, or clears the mark for none or for an index beyond the design's primers. The
// view moves when the primer is not wholly within it, and otherwise stays where the user left it.
// The handler is not called from here.
void PTileMap::Choose(std::optional<std::size_t> primer)
{
    chosen = design != nullptr && primer && *primer < design->GetPrimers().size() ? primer : std::nullopt;
    if (chosen) {
        const PTileDesign::Primer& shown = design->GetPrimers()[*chosen];
        if (shown.start < layout.GetFirst() || shown.end > layout.GetFirst() + layout.GetSpan())
            layout.Bring(shown.start, shown.end);
    }
    Invalidate();
}

void PTileMap::Zoom(int notches)
{
    // Zooms about the middle of the view, where MouseWheel zooms about the pointer.
    layout.Zoom(notches, layout.GetFirst() + layout.GetSpan() / 2);
    Invalidate();
}

void PTileMap::Move(int tenths)
{
    layout.Move(tenths);
    Invalidate();
}

void PTileMap::ShowWhole()
{
    layout.ShowWhole();
    Invalidate();
}

int32_t PTileMap::ReferenceLength() const
{
    // A design without its reference can still be laid out by the length it recorded; with
    // neither, 1 keeps the layout from being empty.
    return reference != nullptr ? reference->GetLength() : design != nullptr ? design->GetReferenceLength() : 1;
}

int PTileMap::Pools() const
{
    // Two empty lanes stand in until there is a design.
    return design != nullptr ? std::max(design->GetRequest().pools, 1) : 2;
}

int PTileMap::MapWidth() const
{
    return std::max(int(GetFrame().Width()) - kLabelWidth - 4, 1);
}

int PTileMap::Canvas::Scaled(int units) const
{
    // Sizes are given in units of the screen, where the scale is 1, and each is rounded by itself.
    return static_cast<int>(std::lround(units * scale));
}

int PTileMap::Canvas::MapLeft() const
{
    return area.left + Scaled(kLabelWidth);
}

RCT PTileMap::Canvas::PlotRect() const
{
    const int top = area.top + Scaled(kRulerHeight);
    return RCT{MapLeft(), top, area.right - Scaled(4), top + Scaled(kPlotHeight)};
}

RCT PTileMap::Canvas::LaneRect(int pool) const
{
    const RCT plot = PlotRect();
    // Pools count from 1: the first lane starts 6 units under the plot, and each next one a lane's
    // height and 4 units lower.
    const int top = plot.bottom + Scaled(6 + (pool - 1) * (kLaneHeight + 4));
    return RCT{plot.left, top, plot.right, top + Scaled(kLaneHeight)};
}

PTileMap::Canvas PTileMap::ScreenCanvas() const
{
    return Canvas{GetGlobalFrame().ToRCT(), 1.0, layout};
}

PWR_CRect PTileMap::LaneRect(int pool) const
{
    // Taken from the canvas the window is painted with, so that clicks land on the lanes as they
    // are drawn.
    const RCT lane = ScreenCanvas().LaneRect(pool);
    return PWR_CRect(UNITS(lane.left), UNITS(lane.top), UNITS(lane.right), UNITS(lane.bottom));
}

PWR_CPoint PTileMap::PointOver(int pool, int32_t base) const
{
    const PWR_CRect lane = LaneRect(pool);
    // Midway between the left edges of this base and the next, which is the middle of the base
    // when it is several pixels wide.
    const int x = int(lane.Left()) + (layout.XOf(base) + layout.XOf(base + 1)) / 2;
    return PWR_CPoint(UNITS(x), UNITS((lane.Top() + lane.Bottom()) / 2));
}

int PTileMap::ContentHeight() const
{
    // The gaps' labels stand under the last lane.
    return kRulerHeight + kPlotHeight + 6 + Pools() * (kLaneHeight + 4) + 16;
}

void PTileMap::Size(const PWR_CRect& newFrame)
{
    PWR_CSubview::Size(newFrame);
    // Read before the layout is replaced, as the new one depends on the new width and knows
    // nothing of the old view.
    const int32_t first = layout.GetFirst();
    const int32_t span = layout.GetSpan();
    layout = PTileMapLayout(ReferenceLength(), MapWidth());
    // A view of the whole reference stays whole at the new width; a zoomed one is brought back to
    // the stretch it showed.
    if (span < ReferenceLength())
        layout.Bring(first, first + span);
}

void PTileMap::Draw(const PWR_CRect& clip)
{
    PWR_CSubview::Draw(clip);
    Paint(GetXVTWindow(), ScreenCanvas());
}

void PTileMap::PaintStretch(WINDOW port, const RCT& area, double scale, int32_t first, int32_t end) const
{
    // The label column and the right margin, matching what MapLeft and PlotRect take from the
    // area, so the layout's width fits the plot.
    const int labelled = static_cast<int>(std::lround((kLabelWidth + 4) * scale));
    // The canvas has a layout of its own, so painting a stretch elsewhere leaves the window's zoom
    // and place alone.
    Canvas canvas{area, scale, PTileMapLayout(ReferenceLength(), std::max(area.right - area.left - labelled, 1))};
    canvas.layout.Show(first, end);
    Paint(port, canvas);
}

void PTileMap::Paint(WINDOW port, const Canvas& canvas) const
{
    const RCT& area = canvas.area;
    const CPEN frame{canvas.Scaled(1), PAT_SOLID, P_SOLID, COLOR_BLACK};
    const CBRUSH ground{PAT_SOLID, COLOR_WHITE};
    xvt_dwin_set_cpen(port, &frame);
    xvt_dwin_set_cbrush(port, &ground);
    xvt_dwin_draw_rect(port, &area);
    const int edge = canvas.Scaled(1);
    // Clipped to inside the frame, so spans and texts that run over do not draw on its border. The
    // clip is lifted again at the end, as the port is the caller's.
    const RCT inside{area.left + edge, area.top + edge, area.right - edge, area.bottom - edge};
    xvt_dwin_set_clip(port, &inside);
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetSmallBoldHelvetica());
    xvt_dwin_set_opaque_text(port, false);
    xvt_dwin_set_draw_mode(port, M_COPY);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    if (design == nullptr && reference == nullptr) {
        xvt_dwin_draw_text(port, area.left + canvas.Scaled(8), area.top + canvas.Scaled(20),
                           "Choose a reference and Run to see the panel here.");
    } else {
        // The order matters where things overlap: the gaps are painted over the lanes.
        DrawRuler(port, canvas);
        DrawPlot(port, canvas);
        DrawLanes(port, canvas);
        DrawGaps(port, canvas);
    }
    xvt_dwin_set_clip(port, nullptr);
}

void PTileMap::DrawRuler(WINDOW port, const Canvas& canvas) const
{
    const PTileMapLayout& shown = canvas.layout;
    const int bottom = canvas.area.top + canvas.Scaled(kRulerHeight - 2);
    const int left = canvas.MapLeft();
    const int32_t step = RulerStep(shown.GetSpan());
    const CPEN pen{canvas.Scaled(1), PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(port, &pen);
    xvt_dwin_draw_set_pos(port, PNT{left, bottom});
    xvt_dwin_draw_line(port, PNT{canvas.PlotRect().right, bottom});
    const int32_t end = shown.GetFirst() + shown.GetSpan();
    // Starts at the first multiple of the step in view. Numbers are 1-based and the layout
    // 0-based, hence the - 1 below: with the first base 4999 and a step of 5000, the number 5000
    // stands at the left edge. Ending at `end` itself includes the last base shown.
    for (int32_t number = (shown.GetFirst() / step + 1) * step; number <= end; number += step) {
        const int x = left + shown.XOf(number - 1);
        xvt_dwin_draw_set_pos(port, PNT{x, bottom - canvas.Scaled(4)});
        xvt_dwin_draw_line(port, PNT{x, bottom});
        xvt_dwin_draw_text(port, x + canvas.Scaled(2), bottom - canvas.Scaled(4), std::to_string(number));
    }
    xvt_dwin_draw_text(port, canvas.area.left + canvas.Scaled(4), bottom - canvas.Scaled(4), "Base");
}

void PTileMap::DrawPlot(WINDOW port, const Canvas& canvas) const
{
    const RCT plot = canvas.PlotRect();
    xvt_dwin_draw_text(port, canvas.area.left + canvas.Scaled(4), plot.top + canvas.Scaled(14), "Varies");
    const CPEN axis{canvas.Scaled(1), PAT_SOLID, P_SOLID, COLOR_GRAY};
    xvt_dwin_set_cpen(port, &axis);
    xvt_dwin_draw_set_pos(port, PNT{plot.left, plot.bottom});
    xvt_dwin_draw_line(port, PNT{plot.right, plot.bottom});
    if (reference == nullptr)
        return;
    // One value for each pixel column of the map, drawn below as a line one pixel wide whatever
    // the scale.
    const std::vector<double> columns = canvas.layout.VariationColumns(*reference);
    const CPEN bar{1, PAT_SOLID, P_SOLID, COLOR_DKGRAY};
    xvt_dwin_set_cpen(port, &bar);
    const int height = plot.bottom - plot.top;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        // A fraction of 0.25 rises to half the plot, and from 0.5 on the bar stays at full height.
        // One that rounds to 0 is skipped, as it would draw over the axis.
        const int rise = static_cast<int>(std::lround(std::min(columns[column] / kPlotFull, 1.0) * height));
        if (rise == 0)
            continue;
        const int x = plot.left + static_cast<int>(column);
        xvt_dwin_draw_set_pos(port, PNT{x, plot.bottom});
        xvt_dwin_draw_line(port, PNT{x, plot.bottom - rise});
    }
    // A single genome varies nowhere: a threshold would stand for nothing.
    if (design == nullptr || !reference->HasVariation())
        return;
    // Measured as the bars are, so the two compare by eye: a threshold of 0.01 stands at 2% of the
    // height.
    const int level = plot.bottom -
                      static_cast<int>(std::lround(std::min(design->GetRequest().variationThreshold / kPlotFull, 1.0) * height));
    const CPEN threshold{canvas.Scaled(1), PAT_SOLID, P_DASH, COLOR_RED};
    xvt_dwin_set_cpen(port, &threshold);
    xvt_dwin_draw_set_pos(port, PNT{plot.left, level});
    xvt_dwin_draw_line(port, PNT{plot.right, level});
}

// Fills the bases [start, end) across the lane's height, outlined with the pen the caller has set.
// The sides are held to just beyond the lane, so a span running out of view does not seem to end
// at its edge, and one zoomed far in does not reach coordinates far outside.
void PTileMap::DrawSpan(WINDOW port, const Canvas& canvas, const RCT& lane, int32_t start, int32_t end, COLOR fill)
{
    const PTileMapLayout& shown = canvas.layout;
    const int overhang = canvas.Scaled(2);
    const int left = std::max(lane.left + shown.XOf(start), lane.left - overhang);
    // At least one scaled unit wide, so a primer shorter than a pixel does not vanish.
    const int right = std::min(lane.left + std::max(shown.XOf(end), shown.XOf(start) + canvas.Scaled(1)),
                               lane.right + overhang);
    // Spans that end before the lane or start past it are left out.
    if (right < lane.left || left > lane.right)
        return;
    const CBRUSH brush{PAT_SOLID, fill};
    xvt_dwin_set_cbrush(port, &brush);
    const RCT span{left, lane.top, right, lane.bottom};
    xvt_dwin_draw_rect(port, &span);
}

void PTileMap::DrawLanes(WINDOW port, const Canvas& canvas) const
{
    // The names are drawn ahead of the design check, so the empty lanes are labelled too.
    for (int pool = 1; pool <= Pools(); ++pool) {
        const RCT lane = canvas.LaneRect(pool);
        xvt_dwin_set_fore_color(port, PoolColour(pool));
        xvt_dwin_draw_text(port, canvas.area.left + canvas.Scaled(4), lane.bottom - canvas.Scaled(4),
                           "Pool " + std::to_string(pool));
    }
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    if (design == nullptr)
        return;
    const auto& primers = design->GetPrimers();
    const int inset = canvas.Scaled(4);
    for (const PTileDesign::Amplicon& amplicon : design->GetAmplicons()) {
        const RCT lane = canvas.LaneRect(amplicon.pool);
        // The amplicon is thinner than its lane, and its primers, drawn after it at full height,
        // stand out at its ends.
        const RCT band{lane.left, lane.top + inset, lane.right, lane.bottom - inset};
        const COLOR colour = PoolColour(amplicon.pool);
        // Choosing either primer of an amplicon frames the whole amplicon, thicker and in black.
        const bool framed = chosen && (*chosen == amplicon.left || *chosen == amplicon.right);
        const CPEN pen{canvas.Scaled(framed ? 2 : 1), PAT_SOLID, P_SOLID, framed ? COLOR_BLACK : colour};
        xvt_dwin_set_cpen(port, &pen);
        DrawSpan(port, canvas, band, amplicon.start, amplicon.end, Lighter(colour));
        // A primer is a solid span: at a genome's breadth it is a few pixels, which a frame would hide.
        for (const std::size_t primer : {amplicon.left, amplicon.right}) {
            // With nothing chosen the optional equals no index, so the pool's colour is used.
            const COLOR fill = chosen == primer ? kChosenColour : colour;
            const CPEN solid{canvas.Scaled(1), PAT_SOLID, P_SOLID, fill};
            xvt_dwin_set_cpen(port, &solid);
            DrawSpan(port, canvas, lane, primers[primer].start, primers[primer].end, fill);
        }
    }
}

void PTileMap::DrawGaps(WINDOW port, const Canvas& canvas) const
{
    if (design == nullptr)
        return;
    const CPEN pen{canvas.Scaled(1), PAT_SOLID, P_SOLID, COLOR_RED};
    xvt_dwin_set_cpen(port, &pen);
    const RCT first = canvas.LaneRect(1);
    // One rectangle from the first lane to the last, since a gap belongs to no single pool.
    const RCT lanes{first.left, first.top, first.right, canvas.LaneRect(Pools()).bottom};
    const std::vector<PTileDesign::Gap>& gaps = design->GetGaps();
    std::vector<int> labelStarts;
    for (const PTileDesign::Gap& gap : gaps) {
        DrawSpan(port, canvas, lanes, gap.start, gap.end, XvtMakeColor(255, 200, 200));
        // Pushed for every gap, even one out of view, so that labelStarts and the flags below
        // share the gaps' indices.
        labelStarts.push_back(lanes.left + canvas.layout.XOf(gap.start) + canvas.Scaled(2));
    }
    const char* const label = "gap";
    // Close gaps would print their labels over one another; the width passed is that of the text
    // with 4 units of room.
    const std::vector<bool> shown =
        PTileMapLayout::LabelsShown(labelStarts, xvt_dwin_get_text_width(port, label) + canvas.Scaled(4));
    xvt_dwin_set_fore_color(port, COLOR_RED);
    for (std::size_t gap = 0; gap < gaps.size(); ++gap)
        if (shown[gap])
            xvt_dwin_draw_text(port, labelStarts[gap], lanes.bottom + canvas.Scaled(12), label);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
}

// The primer on the side of the amplicon nearer to the base, so a click need not hit the few
// pixels of the primer itself. In an amplicon [100, 500), base 299 gives the left one (199 < 201)
// and base 300 the right one. The design must not be null; MouseDown checks that.
std::optional<std::size_t> PTileMap::PrimerAt(int pool, int32_t base) const
{
    for (const PTileDesign::Amplicon& amplicon : design->GetAmplicons())
        if (amplicon.pool == pool && base >= amplicon.start && base < amplicon.end)
            return base - amplicon.start < amplicon.end - base ? amplicon.left : amplicon.right;
    return std::nullopt;
}

void PTileMap::MouseDown(const PWR_CPoint& point, short button, bool shift, bool control)
{
    if (design != nullptr) {
        for (int pool = 1; pool <= Pools(); ++pool) {
            // LaneRect begins at the map's left edge, so a click on the label column falls through
            // to the base class.
            if (!LaneRect(pool).IsPointInRect(point))
                continue;
            if (const std::optional<std::size_t> primer =
                    PrimerAt(pool, layout.BaseAt(int(point.x) - ScreenCanvas().MapLeft()));
                primer && onChoose)
                onChoose(*primer);
            // A click within a lane ends here even where it meets no amplicon. The mark itself is
            // not set in this method but through Choose.
            return;
        }
    }
    PWR_CSubview::MouseDown(point, button, shift, control);
}

void PTileMap::MouseWheel(const PWR_CPoint& point, int delta)
{
    if ((reference == nullptr && design == nullptr) || delta == 0)
        return;
    // One notch for each event, whatever the size of delta, about the base under the pointer.
    layout.Zoom(delta > 0 ? 1 : -1, layout.BaseAt(int(point.x) - ScreenCanvas().MapLeft()));
    Invalidate();
}
