#include "search_gui/PEditPrimerStrip.h"

#include "common/PSeqNumbering.h"
#include "platform/toolkit/xvt_dwin.h"
#include "primer/IupacLetterTable.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PPositionRuler.h"
#include "widgets/PColours.h"

#include <cmath>

namespace {

constexpr int kEditPrimerStripBarHeight = 10;
constexpr int kEditPrimerStripRulerHeight = 7;
constexpr int kLabelGap = 4;

// The rows are plain text under the DNA line, which the native line sets at the font's own
// pitch: marks stand at multiples of it.
float Pitch()
{
    return PCGlobalUser::Current().GetCourierPitch();
}

// The x of the middle of a column.
int ColumnMiddle(int letterLeft, std::int32_t column)
{
    return letterLeft + static_cast<int>(std::lround((static_cast<float>(column) + 0.5f) * Pitch()));
}

int EditTemplateTop()
{
    return kEditPrimerStripBarHeight + 1;
}
int EditTranslationTop()
{
    return EditTemplateTop() + PCGlobalUser::Current().GetLineHeight();
}
int EditRulerTop()
{
    return EditTranslationTop() + PCGlobalUser::Current().GetLineHeight();
}
int EditNumberTop()
{
    return EditRulerTop() + kEditPrimerStripRulerHeight;
}

} // namespace

PEditPrimerStrip::PEditPrimerStrip(PWR_CSubview* enclosure, const PWR_CRect& region, int letterLeft)
    : PWR_CSubview(enclosure, region), letterLeft(letterLeft)
{
}

UNITS PEditPrimerStrip::NeededHeight()
{
    return static_cast<UNITS>(EditNumberTop() + PCGlobalUser::Current().GetLineHeight() + 2);
}

void PEditPrimerStrip::SetContent(Content newContent)
{
    content = std::move(newContent);
    Invalidate();
}

void PEditPrimerStrip::SetMatchColumns(std::vector<std::int32_t> columns)
{
    content.matchColumns = std::move(columns);
    Invalidate();
}

std::vector<std::int32_t> PEditPrimerStrip::MatchColumns(const std::string& strand, std::int32_t position,
                                                         const std::string& primer, std::int32_t visibleColumns)
{
    std::vector<std::int32_t> columns;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(primer.size()) && i < visibleColumns; ++i) {
        const std::int64_t at = std::int64_t(position) + i;
        if (at < 0 || std::size_t(at) >= strand.size())
            break;
        const char base = primer[std::size_t(i)];
        if (strand[std::size_t(at)] == base && IupacLetterTable::IsPlainBase(base))
            columns.push_back(i);
    }
    return columns;
}

void PEditPrimerStrip::Draw(const PWR_CRect& clip)
{
    WINDOW port = GetXVTWindow();
    const RCT frame = GetGlobalFrame().ToRCT();
    const CPEN none{0, PAT_HOLLOW, P_SOLID, COLOR_LTGRAY};
    const CBRUSH ground{PAT_SOLID, COLOR_LTGRAY};
    xvt_dwin_set_cpen(port, &none);
    xvt_dwin_set_cbrush(port, &ground);
    xvt_dwin_draw_rect(port, &frame);
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    xvt_dwin_set_opaque_text(port, false);
    xvt_dwin_set_draw_mode(port, M_COPY);
    DrawRows(port);
    DrawRuler(port);
    PWR_CSubview::Draw(clip);
}

void PEditPrimerStrip::DrawRows(WINDOW port) const
{
    const int top = static_cast<int>(GetGlobalFrame().Top());
    const int ascent = PCGlobalUser::Current().GetCourierAscent();
    const CPEN barPen{1, PAT_SOLID, P_SOLID, COLOR_BLUE};
    xvt_dwin_set_cpen(port, &barPen);
    for (std::int32_t column : content.matchColumns) {
        const int x = ColumnMiddle(letterLeft, column);
        xvt_dwin_draw_set_pos(port, PNT{x, top});
        xvt_dwin_draw_line(port, PNT{x, top + kEditPrimerStripBarHeight});
    }
    const COLOR strand = content.sensePrimer ? kMaroon : kNavy;
    const int baseline = top + EditTemplateTop() + ascent;
    xvt_dwin_set_fore_color(port, strand);
    const std::string leftLabel = content.sensePrimer ? "3'" : "5'";
    xvt_dwin_draw_text(port, letterLeft - xvt_dwin_get_text_width(port, leftLabel) - kLabelGap, baseline, leftLabel);
    const int rowEnd = letterLeft + xvt_dwin_get_text_width(port, content.templateRow);
    xvt_dwin_draw_text(port, rowEnd + kLabelGap, baseline, content.sensePrimer ? "5'" : "3'");
    xvt_dwin_draw_text(port, letterLeft, baseline, content.templateRow);
    xvt_dwin_set_fore_color(port, COLOR_BLUE);
    xvt_dwin_draw_text(port, letterLeft, top + EditTranslationTop() + ascent, content.translationRow);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    xvt_dwin_draw_text(port, letterLeft, top + EditNumberTop() + ascent, content.numberRow);
}

void PEditPrimerStrip::DrawRuler(WINDOW port) const
{
    const int top = static_cast<int>(GetGlobalFrame().Top()) + EditRulerTop();
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(port, &pen);
    const auto count = static_cast<std::int32_t>(content.templateRow.size());
    const long firstPosition = PSeqNumbering::PositionOf(content.firstBaseNumber, content.firstNumber);
    for (std::int32_t k = 0; k < count; ++k) {
        const long number = PSeqNumbering::NumberOf(content.firstBaseNumber, firstPosition + k);
        const PPositionRuler::Tick tick = PPositionRuler::ScreenTick(number);
        const int length = tick == PPositionRuler::Tick::Long     ? kEditPrimerStripRulerHeight - 1
                           : tick == PPositionRuler::Tick::Medium ? (kEditPrimerStripRulerHeight - 1) * 2 / 3
                                                                  : (kEditPrimerStripRulerHeight - 1) / 3;
        const int x = ColumnMiddle(letterLeft, k);
        xvt_dwin_draw_set_pos(port, PNT{x, top + kEditPrimerStripRulerHeight - 1});
        xvt_dwin_draw_line(port, PNT{x, top + kEditPrimerStripRulerHeight - 1 - length});
    }
}
