#include "search_gui/PDesignStrip.h"

#include "store/PNumberLine.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"
#include "search/PStripLayout.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PPositionRuler.h"
#include "widgets/PColours.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr UNITS kStripLeft = 10;
constexpr UNITS kStripTop = 2;
constexpr UNITS kStripRightMargin = 25;
constexpr UNITS kRightLabelMargin = 20;
constexpr int kTickRowHeight = 10;
constexpr int kDesignStripRulerHeight = 7;
constexpr int kBarHeight = 15;
constexpr int kDesignStripPageStep = 20;
// The hit area leaves the labels' columns at the left and a little of the right edge.
constexpr UNITS kHitLeftInset = 20;
constexpr UNITS kHitRightInset = 5;
constexpr UNITS kHitBottomInset = 10;
// The number line stands a little left of the letters, as in the editor.
constexpr int kNumberShift = 3;
// The pointer over the letters; a template longer than the limit makes a click wait visibly.
constexpr int kStripCursor = 20101;
constexpr std::size_t kWaitingTemplateLength = 10000;

// Tops of the rows, from the strip's top.
int MarkTop()
{
    return 2;
}
int TickTop()
{
    return MarkTop() + PCGlobalUser::Current().GetLineHeight();
}
int SequenceTop()
{
    return TickTop() + kTickRowHeight;
}
int RulerTop()
{
    return SequenceTop() + PCGlobalUser::Current().GetLineHeight();
}
int NumberTop()
{
    return RulerTop() + kDesignStripRulerHeight;
}
int TranslationTop()
{
    return NumberTop() + PCGlobalUser::Current().GetLineHeight();
}
int StripHeight()
{
    return TranslationTop() + PCGlobalUser::Current().GetLineHeight() + 2;
}

} // namespace

PDesignStrip::PDesignStrip(PWR_CSubview* enclosure, const PWR_CRect& region, ClickHandler onClick)
    : PWR_CSubview(enclosure, region), onClick(std::move(onClick))
{
    const PWR_CRect strip = StripFrame();
    bar = new PWR_NScrollBar(this, PWR_CRect(strip.Left(), strip.Bottom() + 1, strip.Right() + 5,
                                             strip.Bottom() + 1 + kBarHeight),
                             PWR_NScrollBar::HORIZONTAL);
    bar->SetLineStep(1);
    bar->SetPageStep(kDesignStripPageStep);
    bar->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    visible = PStripLayout::VisibleBases(static_cast<int32_t>(strip.Width()), CharWidth());
    UpdateScrollRange();
}

void PDesignStrip::Size(const PWR_CRect& newFrame)
{
    PWR_CSubview::Size(newFrame);
    const int32_t fitting = PStripLayout::VisibleBases(static_cast<int32_t>(StripFrame().Width()), CharWidth());
    if (fitting == visible)
        return;
    visible = fitting;
    UpdateScrollRange();
    LayoutAt(start, false);
}

PDesignStrip::~PDesignStrip()
{
    if (PWR_CWindow* window = GetCWindow()) {
        window->GetOverlay().Hide(OverlayOwner(kCaretMarks));
        window->GetOverlay().Hide(OverlayOwner(kFindMarks));
    }
}

UNITS PDesignStrip::NeededHeight()
{
    return kStripTop + StripHeight() + 2 + kBarHeight + 2;
}

UNITS PDesignStrip::SequenceLineTop()
{
    return kStripTop + SequenceTop();
}

PWR_CRect PDesignStrip::StripFrame() const
{
    return PWR_CRect(kStripLeft, kStripTop, GetFrame().Width() - kStripRightMargin, kStripTop + StripHeight());
}

int PDesignStrip::CharWidth() const
{
    return std::max(PCGlobalUser::Current().GetCharWidth(), 1);
}

int PDesignStrip::SequenceLeft() const
{
    return static_cast<int>(GetGlobalFrame().Left() + kStripLeft) + 3 * CharWidth();
}

long PDesignStrip::OverlayOwner(OverlayKind which) const
{
    return static_cast<long>(reinterpret_cast<std::intptr_t>(this)) + which;
}

void PDesignStrip::SetContent(Content newContent)
{
    content = std::move(newContent);
    UpdateScrollRange();
    Invalidate();
}

void PDesignStrip::UpdateScrollRange()
{
    bar->SetRange(0, PStripLayout::ScrollMaximum(static_cast<int32_t>(content.templateText.size()), visible));
}

void PDesignStrip::LayoutAt(int32_t position, bool moveBar)
{
    const int32_t wanted =
        PStripLayout::StartFor(position, static_cast<int32_t>(content.templateText.size()), visible);
    if (moveBar) {
        bar->SetPosition(wanted / PStripLayout::kScrollStep);
        start = wanted;
    } else {
        start = bar->GetPosition() * PStripLayout::kScrollStep;
    }
    StretchChanged();
}

void PDesignStrip::StretchChanged()
{
    Invalidate();
    ShowFindMarks();
    if (onLayout)
        onLayout();
}

void PDesignStrip::SetBarPosition(int position)
{
    bar->SetPosition(std::clamp(position, 0, bar->GetHigh()));
}

int PDesignStrip::GetBarPosition() const
{
    return bar->GetPosition();
}

int32_t PDesignStrip::GetShownCount() const
{
    return PStripLayout::ShownCount(start, static_cast<int32_t>(content.templateText.size()), visible);
}

std::string PDesignStrip::SequenceLine() const
{
    return PNumberLine::Stretch(content.templateText, start, GetShownCount());
}

std::string PDesignStrip::MarkLine() const
{
    return PStripLayout::MarkLine(content.marks, !content.antisenseCurrent, content.primerLength, start,
                                  GetShownCount());
}

std::vector<int32_t> PDesignStrip::TickColumns() const
{
    return PStripLayout::TickColumns(content.ticks, start, GetShownCount());
}

std::string PDesignStrip::NumberLine() const
{
    const long first = content.firstBaseNumber;
    return PNumberLine::Build(start + first, first, GetShownCount(), false);
}

std::string PDesignStrip::TranslationLine() const
{
    return PNumberLine::Stretch(content.translation, start, GetShownCount());
}

void PDesignStrip::SetFindHit(int32_t first, int32_t end)
{
    findStart = first;
    findEnd = end;
    ShowFindMarks();
}

void PDesignStrip::ShowFindMarks()
{
    PWR_CWindow* window = GetCWindow();
    if (window == nullptr)
        return;
    const auto columns = PStripLayout::HitColumns(findStart, findEnd, start, visible);
    if (!columns) {
        window->GetOverlay().Hide(OverlayOwner(kFindMarks));
        return;
    }
    const int left = SequenceLeft();
    const int top = static_cast<int>(GetGlobalFrame().Top() + kStripTop) + SequenceTop();
    const RCT hit{left + columns->first * CharWidth() + 1, top + 2, left + columns->second * CharWidth(),
                  top + PCGlobalUser::Current().GetLineHeight() + 1};
    window->GetOverlay().Show(OverlayOwner(kFindMarks), {PWR_COverlay::Fill(hit)});
}

void PDesignStrip::HideCaret()
{
    caretX = -1;
    if (PWR_CWindow* window = GetCWindow())
        window->GetOverlay().Hide(OverlayOwner(kCaretMarks));
}

PWR_CRect PDesignStrip::HitArea() const
{
    const PWR_CRect strip = StripFrame().Offset(GetGlobalFrame().Left(), GetGlobalFrame().Top());
    return PWR_CRect(strip.Left() + kHitLeftInset, strip.Top(), strip.Right() - kHitRightInset,
                     strip.Bottom() - kHitBottomInset);
}

void PDesignStrip::MouseDown(const PWR_CPoint& point, short button, bool shift, bool control)
{
    SetFindHit(-1, -1);
    if (!HitArea().IsPointInRect(point)) {
        PWR_CSubview::MouseDown(point, button, shift, control);
        return;
    }
    const int32_t boundary =
        PStripLayout::ClickedBoundary(static_cast<int32_t>(point.x) - SequenceLeft(), CharWidth(), start);
    if (boundary < 0 || !onClick)
        return;
    // The clicked window is the front one; the click may close others.
    PWR_CWindow* window = GetCWindow();
    const bool waits = window != nullptr && content.templateText.size() > kWaitingTemplateLength;
    if (waits)
        xvt_win_set_cursor(window->GetPort(), CURSOR_WAIT);
    onClick(boundary);
    if (waits)
        xvt_win_set_cursor(window->GetPort(), CURSOR_ARROW);
}

void PDesignStrip::MouseMove(const PWR_CPoint& point, short button, bool shift, bool control)
{
    PWR_CWindow* window = GetCWindow();
    // A window behind another shows no caret for a pointer passing over it.
    if (window == nullptr || window != PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow())
        return;
    if (!HitArea().IsPointInRect(point)) {
        xvt_win_set_cursor(window->GetPort(), CURSOR_ARROW);
        HideCaret();
        PWR_CSubview::MouseMove(point, button, shift, control);
        return;
    }
    xvt_win_set_cursor(window->GetPort(), kStripCursor);
    const int boundary = PStripLayout::ClickedBoundary(static_cast<int32_t>(point.x) - SequenceLeft(), CharWidth(), 0);
    caretX = boundary * CharWidth() + SequenceLeft();
    const PWR_CRect strip = StripFrame().Offset(GetGlobalFrame().Left(), GetGlobalFrame().Top());
    window->GetOverlay().Show(OverlayOwner(kCaretMarks),
                              {PWR_COverlay::Line(PNT{caretX, static_cast<int>(strip.Top())},
                                                  PNT{caretX, static_cast<int>(strip.Bottom()) - 1})});
}

void PDesignStrip::HScroll(int, UNITS position)
{
    start = static_cast<int32_t>(position) * PStripLayout::kScrollStep;
    HideCaret();
    StretchChanged();
}

void PDesignStrip::MouseWheel(const PWR_CPoint&, int delta)
{
    bar->Wheel(delta);
}

void PDesignStrip::Draw(const PWR_CRect& clip)
{
    PWR_CSubview::Draw(clip);
    WINDOW port = GetXVTWindow();
    const RCT strip = StripFrame().Offset(GetGlobalFrame().Left(), GetGlobalFrame().Top()).ToRCT();
    const CPEN frame{2, PAT_SOLID, P_SOLID, COLOR_GRAY};
    const CBRUSH ground{PAT_SOLID, COLOR_LTGRAY};
    xvt_dwin_set_cpen(port, &frame);
    xvt_dwin_set_cbrush(port, &ground);
    xvt_dwin_draw_rect(port, &strip);
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    xvt_dwin_set_back_color(port, COLOR_LTGRAY);
    xvt_dwin_set_opaque_text(port, false);
    xvt_dwin_set_draw_mode(port, M_COPY);
    DrawLabels(port);
    DrawRows(port);
    DrawRuler(port);
}

void PDesignStrip::DrawLabels(WINDOW port) const
{
    const PWR_CRect global = GetGlobalFrame();
    const int baseline =
        static_cast<int>(global.Top() + kStripTop) + SequenceTop() + PCGlobalUser::Current().GetCourierAscent();
    xvt_dwin_set_fore_color(port, content.antisenseCurrent ? kNavy : kMaroon);
    xvt_dwin_draw_text(port, static_cast<int>(global.Left() + kStripLeft) + 2, baseline,
                       content.antisenseCurrent ? "5'" : "3'");
    xvt_dwin_draw_text(port, static_cast<int>(global.Right() - kRightLabelMargin), baseline,
                       content.antisenseCurrent ? "3'" : "5'");
}

void PDesignStrip::DrawRows(WINDOW port) const
{
    const int top = static_cast<int>(GetGlobalFrame().Top() + kStripTop);
    const int left = SequenceLeft();
    const int width = CharWidth();
    const int ascent = PCGlobalUser::Current().GetCourierAscent();
    xvt_dwin_set_fore_color(port, content.antisenseCurrent ? kMaroon : kNavy);
    xvt_dwin_draw_text_pitched(port, left - 2 * width, top + MarkTop() + ascent, MarkLine(), width);
    const CPEN tickPen{1, PAT_SOLID, P_SOLID, COLOR_BLUE};
    xvt_dwin_set_cpen(port, &tickPen);
    for (int32_t column : TickColumns()) {
        const int x = left + column * width + width / 2;
        xvt_dwin_draw_set_pos(port, PNT{x, top + TickTop() + kTickRowHeight - 1});
        xvt_dwin_draw_line(port, PNT{x, top + TickTop() + 1});
    }
    xvt_dwin_set_fore_color(port, content.antisenseCurrent ? kNavy : kMaroon);
    xvt_dwin_draw_text_pitched(port, left, top + SequenceTop() + ascent, SequenceLine(), width);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    xvt_dwin_draw_text_pitched(port, left - kNumberShift, top + NumberTop() + ascent, NumberLine(), width);
    xvt_dwin_set_fore_color(port, COLOR_BLUE);
    xvt_dwin_draw_text_pitched(port, left, top + TranslationTop() + ascent, TranslationLine(), width);
}

void PDesignStrip::DrawRuler(WINDOW port) const
{
    const int top = static_cast<int>(GetGlobalFrame().Top() + kStripTop) + RulerTop();
    const int left = SequenceLeft();
    const int width = CharWidth();
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(port, &pen);
    const int32_t count = GetShownCount();
    for (int32_t k = 0; k < count; ++k) {
        const long number = PSeqNumbering::NumberOf(content.firstBaseNumber, start + k);
        const PPositionRuler::Tick tick = PPositionRuler::ScreenTick(number);
        const int length = tick == PPositionRuler::Tick::Long ? kDesignStripRulerHeight - 1
                           : tick == PPositionRuler::Tick::Medium ? (kDesignStripRulerHeight - 1) * 2 / 3
                                                                  : (kDesignStripRulerHeight - 1) / 3;
        const int x = left + k * width + width / 2;
        xvt_dwin_draw_set_pos(port, PNT{x, top + kDesignStripRulerHeight - 1});
        xvt_dwin_draw_line(port, PNT{x, top + kDesignStripRulerHeight - 1 - length});
    }
}
