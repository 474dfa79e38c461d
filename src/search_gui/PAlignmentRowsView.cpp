#include "search_gui/PAlignmentRowsView.h"

#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>

namespace {

constexpr UNITS kBarWidth = 16;
constexpr UNITS kNameLeft = 7;
constexpr UNITS kTopMargin = 4;

int RowHeight()
{
    return std::max(PCGlobalUser::Current().GetLineHeight(), 1);
}

std::string Stretch(const std::string& text, int32_t first, int32_t count)
{
    std::string stretch = static_cast<std::size_t>(first) < text.size()
                              ? text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count))
                              : std::string();
    stretch.resize(static_cast<std::size_t>(count), ' ');
    return stretch;
}

} // namespace

PAlignmentRowsView::PAlignmentRowsView(PWR_CSubview* enclosure, const PWR_CRect& region,
                                       const std::vector<PDesignSource::AlignedRow>& rows)
    : PWR_CSubview(enclosure, region), rows(rows)
{
    const UNITS width = GetFrame().Width();
    bar = new PWR_NScrollBar(this, PWR_CRect(width - kBarWidth, 0, width, GetFrame().Height()));
    bar->SetRange(0, std::max(0, static_cast<int>(rows.size()) - VisibleRows()));
    bar->SetPosition(0);
    bar->SetLineStep(1);
    bar->SetPageStep(1);
}

UNITS PAlignmentRowsView::HeightFor(std::size_t count)
{
    return kTopMargin * 2 + static_cast<UNITS>(count) * RowHeight();
}

int PAlignmentRowsView::VisibleRows() const
{
    const int fitting = static_cast<int>(GetFrame().Height() - kTopMargin) / RowHeight();
    return std::min(fitting, static_cast<int>(rows.size()));
}

int PAlignmentRowsView::GetFirstRow() const
{
    return bar->GetPosition();
}

void PAlignmentRowsView::ShowColumns(int32_t first, int32_t count, int left)
{
    firstColumn = std::max(first, 0);
    columns = std::max(count, 0);
    lettersLeft = left;
    Invalidate();
}

std::vector<PAlignmentRowsView::ShownRow> PAlignmentRowsView::ShownRows() const
{
    std::vector<ShownRow> shown;
    const auto first = static_cast<std::size_t>(GetFirstRow());
    for (std::size_t row = first; row < rows.size() && shown.size() < static_cast<std::size_t>(VisibleRows()); ++row) {
        std::string name = rows[row].name;
        name.resize(kNameLength, ' ');
        shown.push_back({std::move(name), Stretch(rows[row].text, firstColumn, columns)});
    }
    return shown;
}

void PAlignmentRowsView::VScroll(int, UNITS)
{
    Invalidate();
}

void PAlignmentRowsView::Draw(const PWR_CRect& clip)
{
    PWR_CSubview::Draw(clip);
    WINDOW port = GetXVTWindow();
    const PWR_CRect global = GetGlobalFrame();
    const int ascent = PCGlobalUser::Current().GetCourierAscent();
    const int width = std::max(PCGlobalUser::Current().GetCharWidth(), 1);
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    xvt_dwin_set_opaque_text(port, false);
    xvt_dwin_set_draw_mode(port, M_COPY);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    int baseline = static_cast<int>(global.Top() + kTopMargin) + ascent;
    for (const ShownRow& row : ShownRows()) {
        xvt_dwin_draw_text_pitched(port, static_cast<int>(global.Left() + kNameLeft), baseline, row.name, width);
        xvt_dwin_draw_text_pitched(port, lettersLeft, baseline, row.stretch, width);
        baseline += RowHeight();
    }
}
