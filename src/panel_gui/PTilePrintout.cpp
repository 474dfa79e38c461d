/*
 * Lays out and draws one page of the report at a time on a printer port. The constructor copies
 * the table's texts, and DrawPage then measures the fonts, works out how many lines the heading
 * and map take, and asks PTileReport which rows belong on the page. The layout is worked out again
 * for each page from the same inputs, so no state passes between pages. Font order matters
 * throughout, because text is measured in whatever font the port holds at that moment.
 */
#include "panel_gui/PTilePrintout.h"

#include "panel/PTileDesigner.h"
#include "panel_gui/PTileMap.h"
#include "panel_gui/PTileTableSource.h"
#include "platform/toolkit/xvt_dwin.h"
#include "primer/PAnalysisSettings.h"
#include "primer/ThermodynamicModelNote.h"
#include "widgets/PPrintPage.h"
#include "widgets/PReportDialog.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kReportTitle = "Tiling Panel";

} // namespace

// The measures of one page, shared by the drawing steps. The line height is that of the body font,
// so a sheet is built after that font is set.
struct PTilePrintout::Sheet {
    WINDOW port;
    const PPrintPage& page;
    long margin;
    long step;
    long line;
    // The first heading line's baseline, under the title.
    long top;
};

// The map and the design are held by reference and must outlive the printout. The table source is
// read here and not kept, so later changes to it don't reach the pages.
PTilePrintout::PTilePrintout(const PTileMap& shownMap, const PTileTableSource& source, const PTileDesign& shownDesign,
                             std::vector<std::string> headingLines)
    : map(shownMap), design(shownDesign), heading(std::move(headingLines))
{
    for (int column = 0; column < PTileTableSource::kColumns; ++column)
        titles.push_back(source.GetColumnTitle(column));
    // The paper is narrower than the window: the titles wider than their figures are shortened.
    titles[PTileTableSource::kAmpliconColumn] = "Amp.";
    titles[PTileTableSource::kDegeneracyColumn] = "Deg.";
    for (int row = 0; row < source.GetNumRows(); ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int column = 0; column < PTileTableSource::kColumns; ++column)
            cells.push_back(source.GetCellText(row, column));
    }
}

std::size_t PTilePrintout::DrawPage(WINDOW port, const PPrintPage& page, std::size_t number) const
{
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    xvt_dwin_set_font(port, PReportDialog::TitleFont());
    // Measured while the title font is set; the body font replaces it below.
    const long titleHeight = PReportDialog::LineHeight(port);
    const long step = page.Step();
    PReportDialog::DrawText(port, (page.width - xvt_dwin_get_text_width(port, kReportTitle)) / 2, step + titleHeight,
                            kReportTitle);
    const std::string model =
        ThermodynamicModelNote(PTileDesigner::PanelConditions(PAnalysisSettings::Current().GetConditions(), 0));
    PReportDialog::DrawText(port, page.width - page.Margin() - xvt_dwin_get_text_width(port, model),
                            step + titleHeight, model);
    xvt_dwin_set_font(port, PReportDialog::BoldHelvetica());
    const Sheet sheet{port, page, page.Margin(), step, PReportDialog::LineHeight(port),
                      step + 2 * titleHeight + PReportDialog::LineHeight(port)};
    // With a height of 6600, a top of 400, a step of 100 and lines of 100, 61 lines fit. The floor
    // of 2 leaves space for the title row and one table row on very short paper.
    const auto linesPerPage = static_cast<std::size_t>(std::max(2L, (page.height - sheet.top - step) / sheet.line));
    // Needed on later pages too, since the rows that fit under the heading on the first page
    // decide where the others start. The division is exact because TableTop adds whole lines.
    const auto headingLines = static_cast<std::size_t>((TableTop(sheet) - sheet.top) / sheet.line);
    const PTileReport report(headingLines, rows.size(), linesPerPage);
    const PTileReport::Page part = report.PageAt(number);
    if (part.heading)
        DrawHeadingAndMap(sheet);
    DrawRows(sheet, sheet.top + (part.heading ? long(headingLines) * sheet.line : 0), part);
    return report.PageCount();
}

PTilePrintout::MapPlan PTilePrintout::PlanMap(const Sheet& sheet) const
{
    MapPlan plan;
    // At 600 dots per inch the scale is 6, so a map 100 screen units high becomes a strip of 600
    // units.
    plan.scale = kMapScalePerDotsPerInch * double(sheet.page.horizontalResolution);
    plan.stripHeight = static_cast<long>(std::lround(map.ContentHeight() * plan.scale));
    // Six lines beyond the heading are held back for the blank line, the title row and a few rows
    // of the table.
    const long room = sheet.page.height - sheet.top - sheet.step - long(heading.size() + 6) * sheet.line;
    const long each = std::max(plan.stripHeight + sheet.line / 2, 1L);
    // At least one strip is asked for even when the room is too small or negative. With 2000 units
    // of room and 650 for a strip with its gap, three fit.
    const auto fit = static_cast<std::size_t>(std::max(1L, room / each));
    plan.strips = PTileReport::Strips(design, std::min(fit, kMostStrips));
    return plan;
}

long PTilePrintout::TableTop(const Sheet& sheet) const
{
    const MapPlan plan = PlanMap(sheet);
    // Rounded up to whole lines below: a map of 1950 units on lines of 100 takes (1950 + 99) / 100
    // = 20 lines.
    const long mapHeight = long(plan.strips.size()) * (plan.stripHeight + sheet.line / 2);
    // Whole lines: the heading, the map and a blank line before the table.
    return sheet.top + long(heading.size()) * sheet.line + (mapHeight + sheet.line - 1) / sheet.line * sheet.line +
           sheet.line;
}

void PTilePrintout::DrawHeadingAndMap(const Sheet& sheet) const
{
    long y = sheet.top;
    for (const std::string& text : heading) {
        PReportDialog::DrawText(sheet.port, sheet.margin, y, text);
        y += sheet.line;
    }
    // The same sheet gives the same plan as in TableTop, so the strips fill the space reserved
    // there.
    const MapPlan plan = PlanMap(sheet);
    // The heading's last baseline is a line above y; the strips start under its letters.
    long stripTop = y - sheet.line / 2;
    for (const PTileReport::Stretch& strip : plan.strips) {
        const RCT area{int(sheet.margin), int(stripTop), int(sheet.page.width - sheet.margin),
                       int(stripTop + plan.stripHeight)};
        map.PaintStretch(sheet.port, area, plan.scale, strip.first, strip.end);
        stripTop += plan.stripHeight + sheet.line / 2;
    }
    // The rows are measured and drawn after this with the port's current font and color, so both
    // are set again once the map has been painted.
    xvt_dwin_set_font(sheet.port, PReportDialog::BoldHelvetica());
    xvt_dwin_set_fore_color(sheet.port, COLOR_BLACK);
}

std::vector<long> PTilePrintout::ColumnEdges(WINDOW port, double letter, long printable) const
{
    std::vector<long> widths;
    for (std::size_t column = 0; column < titles.size(); ++column) {
        // The candidate is picked by byte count and then measured, which saves measuring all the
        // cells. The title is measured as well, since a shorter text can still be the wider one.
        const std::string* longest = &titles[column];
        for (const std::vector<std::string>& cells : rows)
            if (cells[column].size() > longest->size())
                longest = &cells[column];
        widths.push_back(std::max(xvt_dwin_get_text_width(port, titles[column]), xvt_dwin_get_text_width(port, *longest)));
    }
    // The gaps take what the page leaves, between half a letter and a letter and a half.
    long natural = 0;
    for (const long width : widths)
        natural += width;
    const auto gaps = static_cast<long>(widths.size() - 1);
    // With 1200 units left over ten gaps and a letter of 60, the share of 120 is cut to 90. When
    // the texts leave nothing over, the gap stays at 30.
    const long gap = std::clamp((printable - natural) / std::max(gaps, 1L), static_cast<long>(std::lround(letter / 2)),
                                static_cast<long>(std::lround(1.5 * letter)));
    std::vector<long> edges{0};
    // Stops before the last column, whose width moves no further edge.
    for (std::size_t column = 0; column + 1 < widths.size(); ++column)
        edges.push_back(edges.back() + widths[column] + gap);
    return edges;
}

void PTilePrintout::DrawRows(const Sheet& sheet, long top, const PTileReport::Page& part) const
{
    // Measured over all the rows and not just this page's, so the columns stand at the same places
    // on each page.
    const std::vector<long> edges =
        ColumnEdges(sheet.port, PReportDialog::LetterWidth(sheet.port), sheet.page.width - 2 * sheet.margin);
    long y = top;
    const auto drawRow = [&](const std::vector<std::string>& cells) {
        for (std::size_t column = 0; column < cells.size(); ++column)
            PReportDialog::DrawText(sheet.port, sheet.margin + edges[column], y, cells[column]);
        y += sheet.line;
    };
    // The title row is repeated on every page and takes one line of it; drawRow moves y down after
    // each row.
    drawRow(titles);
    for (std::size_t row = part.firstRow; row < part.firstRow + part.rowCount; ++row)
        drawRow(rows[row]);
}
