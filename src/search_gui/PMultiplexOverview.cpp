#include "search_gui/PMultiplexOverview.h"

#include "common/PSeqNumbering.h"
#include "platform/toolkit/xvt_dwin.h"
#include "search/PMultiplexMapLayout.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PColours.h"

namespace {

constexpr int kLanesTop = 8;
constexpr UNITS kMarkReach = 5;

} // namespace

PMultiplexOverview::PMultiplexOverview(PWR_CSubview* enclosure, const PWR_CRect& region, std::int32_t sequenceLength,
                                       long firstBase)
    : PWR_CSubview(enclosure, region), length(sequenceLength), firstBaseNumber(firstBase)
{
}

void PMultiplexOverview::SetTicks(std::vector<std::int32_t> sense, std::vector<std::int32_t> antisense)
{
    senseTicks = std::move(sense);
    antisenseTicks = std::move(antisense);
    Invalidate();
}

std::string PMultiplexOverview::FirstNumberText() const
{
    return "(" + std::to_string(firstBaseNumber) + ")";
}

std::string PMultiplexOverview::LastNumberText() const
{
    return "(" + std::to_string(PSeqNumbering::LastNumber(firstBaseNumber, length)) + ")";
}

PWR_CRect PMultiplexOverview::MarkRect(std::int32_t first, std::int32_t count) const
{
    const PWR_CRect global = GetGlobalFrame();
    const UNITS left = global.Left() + kLaneLeft + UNITS(PMultiplexMapLayout::LaneX(first, kLaneWidth, length));
    const UNITS right = global.Left() + kLaneLeft + UNITS(PMultiplexMapLayout::LaneX(first + count, kLaneWidth, length));
    return PWR_CRect(left, global.Top() + kLanesTop - kMarkReach, right,
                     global.Top() + kLanesTop + 2 * kLaneHeight + kMarkReach);
}

void PMultiplexOverview::Draw(const PWR_CRect& clip)
{
    PWR_CSubview::Draw(clip);
    WINDOW port = GetXVTWindow();
    const PWR_CRect global = GetGlobalFrame();
    const int top = int(global.Top()) + kLanesTop;
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetSmallBoldHelvetica());
    xvt_dwin_set_opaque_text(port, false);
    xvt_dwin_set_draw_mode(port, M_COPY);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    int ascent = 0;
    PCGlobalUser::Current().GetSmallBoldHelvetica().GetMetrics(nullptr, &ascent, nullptr);
    const int baseline = top + int(kLaneHeight) - ascent / 2;
    xvt_dwin_draw_text(port, int(global.Left()) + 2, baseline + ascent / 2, FirstNumberText());
    xvt_dwin_draw_text(port, int(global.Left() + kLaneLeft + kLaneWidth) + 4, baseline + ascent / 2,
                       LastNumberText());
    DrawLane(port, top, senseTicks, kNavy);
    DrawLane(port, top + int(kLaneHeight), antisenseTicks, kMaroon);
}

void PMultiplexOverview::DrawLane(WINDOW port, int top, const std::vector<std::int32_t>& ticks, COLOR colour) const
{
    const int left = int(GetGlobalFrame().Left() + kLaneLeft);
    const RCT lane{left, top, left + int(kLaneWidth), top + int(kLaneHeight)};
    const CPEN pen{1, PAT_SOLID, P_SOLID, colour};
    const CBRUSH hollow{PAT_HOLLOW, colour};
    xvt_dwin_set_cpen(port, &pen);
    xvt_dwin_set_cbrush(port, &hollow);
    xvt_dwin_draw_rect(port, &lane);
    for (std::int32_t tick : ticks) {
        const int x = left + PMultiplexMapLayout::LaneX(tick, std::int32_t(kLaneWidth), length);
        xvt_dwin_draw_set_pos(port, PNT{x, lane.bottom - 1});
        xvt_dwin_draw_line(port, PNT{x, lane.top});
    }
}
