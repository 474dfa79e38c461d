#include "widgets/PPositionRuler.h"

#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CLine.h"
#include "platform/classlib/PWR_CSubview.h"
#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PCGlobalUser.h"

#include <string>

namespace {

void SetShown(PWR_CLine* line, bool shown)
{
    if (line == nullptr || line->IsVisible() == shown)
        return;
    if (shown)
        line->Show();
    else
        line->Hide();
}

PWR_CLine* HiddenLine(PWR_CSubview* ruler, UNITS x, UNITS fromY, UNITS toY)
{
    auto* line = new PWR_CLine(ruler, PWR_CPoint(x, fromY), PWR_CPoint(x, toY));
    line->Hide();
    return line;
}

void BuildTicks(PWR_CSubview* ruler, bool rising, int w, int s, PPositionRuler::TickArray& longTicks,
                PPositionRuler::TickArray& mediumTicks, PPositionRuler::TickArray& shortTicks)
{
    const int q = s / 2;
    const int e = s / 8;
    for (int k = 1; k < PPositionRuler::kTickSlots; ++k) {
        const auto x = static_cast<UNITS>(k * w);
        const auto at = static_cast<std::size_t>(k);
        if (rising) {
            shortTicks[at] = HiddenLine(ruler, x, static_cast<UNITS>(q + e), static_cast<UNITS>(s));
            mediumTicks[at] = HiddenLine(ruler, x, static_cast<UNITS>((3 * q) / 4), static_cast<UNITS>(s));
            longTicks[at] = HiddenLine(ruler, x, 1, static_cast<UNITS>(s));
        } else {
            shortTicks[at] = HiddenLine(ruler, x, static_cast<UNITS>(s - q - e), 1);
            mediumTicks[at] = HiddenLine(ruler, x, static_cast<UNITS>((3 * q) / 2), 1);
            longTicks[at] = HiddenLine(ruler, x, static_cast<UNITS>(s), 1);
        }
    }
}

void Line(WINDOW win, int x0, int y0, int x1, int y1)
{
    xvt_dwin_draw_set_pos(win, PNT{x0, y0});
    xvt_dwin_draw_line(win, PNT{x1, y1});
}

} // namespace

PPositionRuler::Tick PPositionRuler::ScreenTick(long number)
{
    if (number % 10 == 0)
        return Tick::Long;
    return number % 5 == 0 ? Tick::Medium : Tick::Short;
}

PPositionRuler::Tick PPositionRuler::PrintTick(long position, bool rising)
{
    if (!rising && position == 0)
        return Tick::None;
    if (position % 10 == 0)
        return Tick::Long;
    return position % 5 == 0 ? Tick::Medium : Tick::Short;
}

void PPositionRuler::DrawRuler(PWR_CSubview* parent, PWR_CSubview*& ruler, const PWR_CPoint& origin, long first,
                               long count, bool rising, long firstBaseNumber, TickArray& longTicks,
                               TickArray& mediumTicks, TickArray& shortTicks)
{
    const int w = PCGlobalUser::Current().GetCharWidth();
    const int s = PCGlobalUser::Current().GetLineHeight();
    const PWR_CRect frame = PWR_CRect(0, 0, static_cast<UNITS>((count + 1) * w), static_cast<UNITS>(s))
                                .Offset(origin.x, origin.y);
    if (ruler == nullptr) {
        ruler = new PWR_CSubview(parent, frame);
        const auto y = static_cast<UNITS>(rising ? s - 1 : 1);
        auto* baseline = new PWR_CLine(ruler, PWR_CPoint(static_cast<UNITS>(w), y),
                                       PWR_CPoint(static_cast<UNITS>((count + 1) * w), y));
        baseline->SetGlue(0xFF00FF00);
        BuildTicks(ruler, rising, w, s, longTicks, mediumTicks, shortTicks);
    }
    if (!(ruler->GetFrame() == frame))
        ruler->Size(frame);
    const long last = rising ? count : count + 1;
    for (long k = 1; k <= last && k < kTickSlots; ++k) {
        const Tick tick = ScreenTick(first + k - 1 + firstBaseNumber);
        const auto at = static_cast<std::size_t>(k);
        SetShown(longTicks[at], tick == Tick::Long);
        SetShown(mediumTicks[at], tick == Tick::Medium);
        SetShown(shortTicks[at], tick == Tick::Short);
    }
}

void PPositionRuler::PrintRuler(WINDOW win, const PWR_CPoint& origin, long first, long count, bool rising,
                                float letterWidth, float height, long firstBaseNumber)
{
    const int small = static_cast<int>(height * 0.25f);
    const int medium = static_cast<int>(height * 0.5f);
    const int left = static_cast<int>(origin.x);
    const int top = static_cast<int>(origin.y);
    const int right = left + static_cast<int>(static_cast<float>(count) * letterWidth + letterWidth);
    const int bottom = top + static_cast<int>(height) + medium;
    const int x0 = left + static_cast<int>(letterWidth);
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(win, &pen);
    Line(win, x0, rising ? bottom : top, right, rising ? bottom : top);
    for (long i = first + 1; i <= first + count; ++i) {
        const int x = static_cast<int>(static_cast<float>(i - first) * letterWidth) + left;
        const Tick tick = PrintTick(i, rising);
        if (tick == Tick::None)
            continue;
        if (!rising) {
            const int length = tick == Tick::Long ? bottom - top : (tick == Tick::Medium ? medium : small);
            Line(win, x, top, x, top + length);
            continue;
        }
        const int reach = tick == Tick::Long ? top : (tick == Tick::Medium ? top + medium : top + medium + small);
        Line(win, x, bottom, x, reach);
        if (tick == Tick::Long)
            xvt_dwin_draw_text(win, x + 3, top, std::to_string(PSeqNumbering::NumberOf(firstBaseNumber, i - 1)));
    }
}
