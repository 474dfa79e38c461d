#include "search_gui/PPrintMultiplexDialog.h"

#include "common/CommandIds.h"
#include "common/PNumberText.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/ThermodynamicModelNote.h"
#include "search/PMultiplexReportLayout.h"
#include "search/PMultiplexSet.h"
#include "search_gui/PMultiplexTableSource.h"
#include "search_gui/PMultiplexWindow.h"
#include "search/PPrimerDesignDoc.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search/PSearchCriteriaFile.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPositionRuler.h"

#include <algorithm>

namespace {

using Layout = PMultiplexReportLayout;

constexpr const char* kReportTitle = " Multiplex/Nested Primers Report ";

} // namespace

struct PPrintMultiplexDialog::Sheet : Page {
    Layout::Metrics metrics;
    // The width of a sequence letter.
    double letterWidth = 1;
};

PPrintMultiplexDialog::PPrintMultiplexDialog(PMultiplexWindow& multiplex)
    : PReportDialog(nullptr, MakeScreenRect(223, 175), "Print Multiplex", WSF_NO_MENUBAR, W_MODAL),
      window(multiplex),
      sequenceName(multiplex.GetOwner().GetCurrentSequenceName())
{
    BuildControls();
    DoModal();
}

void PPrintMultiplexDialog::BuildControls()
{
    auto* box = new PWR_PShadowRect(this, PWR_CRect(10, 10, 213, 118), "Print:");
    sequenceBox = new PWR_NCheckBox(box, PWR_CRect(5, 12, 170, 37), "Sequence", CommandIds::kBoxCheckedCommand);
    tableBox = new PWR_NCheckBox(box, PWR_CRect(5, 42, 170, 67), "Primer Table", CommandIds::kBoxCheckedCommand);
    crossDimersBox = new PWR_NCheckBox(box, PWR_CRect(35, 72, 200, 97), "Cross Dimers", NULLcmd);
    for (PWR_NCheckBox* checkBox : {sequenceBox, tableBox})
        checkBox->SetClearCommand(CommandIds::kBoxClearedCommand);
    sequenceBox->Check();
    crossDimersBox->Disable();
    printButton = new PWR_CButton(this, PWR_CPoint(30, 130), 936, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(130, 130), 901, CommandIds::kCancelCommand);
}

// Cross Dimers belong to the table; without a section there is nothing to print.
void PPrintMultiplexDialog::FollowBoxes()
{
    if (tableBox->IsChecked()) {
        crossDimersBox->Enable();
    } else {
        crossDimersBox->Uncheck();
        crossDimersBox->Disable();
    }
    if (sequenceBox->IsChecked() || tableBox->IsChecked())
        printButton->Enable();
    else
        printButton->Disable();
}

void PPrintMultiplexDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kBoxCheckedCommand:
    case CommandIds::kBoxClearedCommand:
        FollowBoxes();
        break;
    case CommandIds::kOkCommand:
        PReportDialog::DoCommand(command, data);
        PWR_CGlobalClassLib::GetDesktop()->SetFrontWindow(&window);
        break;
    case NULLcmd:
        break;
    default:
        PReportDialog::DoCommand(command, data);
        break;
    }
}

// The criteria decide once, before the first page, whether table rows must be measured; a
// missing or damaged table gives the default criteria.
void PPrintMultiplexDialog::PrintReport()
{
    if (PWR_CGlobalClassLib::GetApplication() == nullptr || (!sequenceBox->IsChecked() && !tableBox->IsChecked()))
        return;
    const PSearchCriteriaFile::Loaded loaded =
        PSearchCriteriaFile::Load(PSearchCriteriaFile::PathIn(PCGlobalUser::Current().GetHomeFolder()));
    longestSearchLength = loaded.criteria != nullptr ? loaded.criteria->LongestLength() : 0;
    PReportDialog::PrintReport();
}

PMultiplexReportLayout::Content PPrintMultiplexDialog::Content(const Sheet& sheet) const
{
    const PMultiplexSet& set = window.GetSet();
    Layout::Content content;
    content.sequence = sequenceBox->IsChecked();
    content.sequenceLength = std::size_t(window.GetOwner().GetDoc().GetWorkingLength());
    content.table = tableBox->IsChecked();
    content.crossDimers = crossDimersBox->IsChecked();
    content.crossDimerCount = set.GetCrossDimers().entries();
    content.uncheckedNoteCount = set.UncheckedNotes(window.GetOwner().GetDoc().GetCurrentFirstBaseNumber()).size();
    const bool landscape = sheet.metrics.IsLandscape();
    const bool measured = Layout::MustMeasureRows(longestSearchLength, set.GetTypedCount() > 0, landscape);
    for (const PCPrimer* primer : set.GetRows())
        content.longRows.push_back(measured && Layout::IsLongRow(primer->GetSequence().length(), landscape));
    return content;
}

void PPrintMultiplexDialog::DrawPage(const Page& page)
{
    Sheet sheet;
    static_cast<Page&>(sheet) = page;
    xvt_dwin_set_font(page.port, TitleFont());
    const long lineHeight = LineHeight(page.port);
    xvt_dwin_set_font(page.port, PCGlobalUser::Current().GetCourier());
    sheet.letterWidth = std::max(1.0, LetterWidth(page.port));
    sheet.metrics = Layout::Metrics::Of(page.width, page.height, lineHeight, LineHeight(page.port));
    const Layout::Content sections = Content(sheet);
    const PMultiplexReportLayout layout(sheet.metrics, sections);
    const Layout::Page content = layout.GetPage(std::size_t(page.number));
    xvt_dwin_set_opaque_text(page.port, false);
    DrawTitle(page, kReportTitle, sequenceName);
    DrawNote(page, ThermodynamicModelNote(PAnalysisSettings::Current().GetConditions()));
    if (content.lineCount > 0)
        DrawSequence(sheet, content.firstLine, content.lineCount);
    if (content.tableShown)
        DrawTable(sheet, content, sections.longRows);
    if (content.dimerSection)
        DrawCrossDimers(sheet, content.dimerHeadingY, content.firstDimer, content.dimerCount);
    if (std::size_t(page.number) + 1 < layout.GetPageCount())
        page.AskForNext();
}

// Lines of 100 bases, five line heights apart: the ruler with the base numbers, a triangle over
// the first base of each sense primer of the set pointing right, the bases, and a triangle
// under the 5' base of each anti-sense primer pointing left.
void PPrintMultiplexDialog::DrawSequence(const Sheet& sheet, std::size_t firstLine, std::size_t lineCount) const
{
    WINDOW port = sheet.port;
    const Layout::Metrics& metrics = sheet.metrics;
    const long lh = metrics.lineHeight;
    const double cw = sheet.letterWidth;
    xvt_dwin_set_font(port, TitleFont());
    DrawText(port, sheet.margin, 3 * metrics.top, "Sequence with marked primers:");
    const long fivePrimeWidth = xvt_dwin_get_text_width(port, "5' ");
    xvt_dwin_set_font(port, BoldHelvetica());
    DrawText(port, sheet.margin, long(double(metrics.ContentTop()) + 2.5 * double(lh)), "5' ");
    const PPrimerDesignDoc& design = window.GetOwner().GetDoc();
    const std::string text = design.GetWorkingSequence().substr(0, std::size_t(design.GetWorkingLength()));
    const std::string senseCodes = window.GetSet().SenseCodes(text.size());
    const std::string antisenseCodes = window.GetSet().AntisenseCodes(text.size());
    const long left = sheet.margin + fivePrimeWidth;
    const CBRUSH black{PAT_SOLID, COLOR_BLACK};
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    long y = metrics.ContentTop();
    std::size_t lastCount = 0;
    for (std::size_t line = firstLine; line < firstLine + lineCount; ++line, y += 5 * lh) {
        const std::size_t start = line * Layout::kBasesPerLine;
        const std::string bases = text.substr(start, Layout::kBasesPerLine);
        lastCount = bases.size();
        xvt_dwin_set_font(port, BoldHelvetica());
        PPositionRuler::PrintRuler(port, PWR_CPoint(UNITS(left), UNITS(y)), long(start), long(bases.size()), true,
                                   float(cw), float(lh) / 2, design.GetCurrentFirstBaseNumber());
        xvt_dwin_set_cpen(port, &pen);
        xvt_dwin_set_cbrush(port, &black);
        for (std::size_t k = 0; k < bases.size(); ++k) {
            const std::size_t i = start + k;
            if (senseCodes[i] == '&') {
                const int x = int(left + long(double(k + 1) * cw));
                const PNT corners[] = {{x, int(double(y) + 1.2 * double(lh))},
                                       {x, int(double(y) + 1.7 * double(lh))},
                                       {int(double(x) + cw), int(double(y) + 1.45 * double(lh))}};
                xvt_dwin_draw_polygon(port, corners, 3);
            }
            if (antisenseCodes[i] == '+') {
                const int x = int(left + long(double(k + 2) * cw));
                const PNT corners[] = {{x, int(double(y) + 3 * double(lh))},
                                       {x, int(double(y) + 3.5 * double(lh))},
                                       {int(double(x) - cw), int(double(y) + 3.25 * double(lh))}};
                xvt_dwin_draw_polygon(port, corners, 3);
            }
        }
        xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
        xvt_dwin_draw_text_pitched(port, int(double(left) + cw), int(double(y) + 2.5 * double(lh)), bases,
                                   std::max(1, int(cw + 0.5)));
    }
    xvt_dwin_set_font(port, BoldHelvetica());
    const long lastTop = y - 5 * lh;
    DrawText(port, left + long(double(lastCount + 3) * cw), long(double(lastTop) + 2.5 * double(lh)), "3'");
}

void PPrintMultiplexDialog::DrawTable(const Sheet& sheet, const PMultiplexReportLayout::Page& rows,
                                      const std::vector<bool>& longRows) const
{
    const std::size_t firstRow = rows.firstRow;
    const std::size_t rowCount = rows.rowCount;
    const long bottom = rows.tableBottom;
    WINDOW port = sheet.port;
    const Layout::Metrics& metrics = sheet.metrics;
    const long lh = metrics.lineHeight;
    const long rowHeight = metrics.RowHeight();
    xvt_dwin_set_font(port, BoldHelvetica());
    DrawText(port, sheet.margin, 3 * metrics.top, "Properties:");
    const long column = long(6 * LetterWidth(port));
    const long x0 = sheet.margin;
    const long right = metrics.width - metrics.top;
    const long edges[] = {x0, x0 + column, x0 + 2 * column, x0 + 3 * column, x0 + 4 * column, right};
    const long top = metrics.ContentTop();
    const long firstRowTop = top + 2 * rowHeight;
    const char* headers[] = {" #   ", " Seq No", " Length", " Tm   ", " Primer Sequence"};
    for (int c = 0; c < 5; ++c)
        DrawText(port, edges[c], top + lh, headers[c]);
    DrawText(port, edges[3], top + 2 * lh, " [\u00b0C]");
    const PMultiplexSet& set = window.GetSet();
    const long firstBase = window.GetOwner().GetDoc().GetCurrentFirstBaseNumber();
    const std::size_t capacity =
        metrics.IsLandscape() ? Layout::kLandscapeCapacity : Layout::kPortraitCapacity;
    std::vector<long> rowTops;
    long y = firstRowTop;
    for (std::size_t row = firstRow; row < firstRow + rowCount && row < set.GetRows().size(); ++row) {
        const PCPrimer& primer = *set.GetRows()[row];
        rowTops.push_back(y);
        const long baseline = y + lh;
        DrawText(port, edges[0], baseline, PNumberText::Of(" %.0f.", double(row + 1)));
        DrawText(port, edges[1], baseline, PNumberText::Of(" %.0f ", double(primer.GetSeqNo(int(firstBase)))));
        DrawText(port, edges[2], baseline, PNumberText::Of(" %.0f", double(primer.GetSequence().length())));
        DrawText(port, edges[3], baseline, " " + primer.FormattedTm("%.1f"));
        const std::string letters = primer.GetStrand() ? " 5' " + primer.GetSequence().str() + " 3'"
                                                       : " 3' " + primer.GetSequence3to5().str() + " 5'";
        // A long row takes two lines of the row pitch.
        const std::size_t pieceLength = longRows[row] ? capacity : letters.size();
        for (std::size_t from = 0; from < letters.size(); from += pieceLength, y += rowHeight)
            DrawText(port, edges[4], y + lh, letters.substr(from, pieceLength));
    }
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(port, &pen);
    for (long rowTop : rowTops)
        DrawLine(port, x0, rowTop, right, rowTop);
    DrawLine(port, x0, top, right, top);
    DrawLine(port, x0, bottom, right, bottom);
    for (long edge : edges)
        DrawLine(port, edge, top, edge, bottom);
}

void PPrintMultiplexDialog::DrawCrossDimers(const Sheet& sheet, long headingY, std::size_t firstDimer,
                                            std::size_t count) const
{
    WINDOW port = sheet.port;
    xvt_dwin_set_font(port, BoldHelvetica());
    const PMultiplexSet& set = window.GetSet();
    const std::vector<std::string> notes =
        firstDimer == 0 ? set.UncheckedNotes(window.GetOwner().GetDoc().GetCurrentFirstBaseNumber())
                        : std::vector<std::string>();
    const bool none = set.GetCrossDimers().isEmpty();
    DrawText(port, sheet.margin, headingY,
             !none ? "Secondary structures of Primer Pair:"
             : notes.empty() ? "No Cross Dimers Found"
                             : "No Cross Dimers Found among the Primers Checked");
    const long lh = sheet.metrics.lineHeight;
    for (std::size_t line = 0; line < notes.size(); ++line)
        DrawText(port, sheet.margin, headingY + long(line + 1) * lh, notes[line]);
    long y = headingY + 3 * sheet.metrics.courierLineHeight + long(notes.size()) * lh;
    for (std::size_t index = firstDimer; index < firstDimer + count; ++index) {
        DrawDimer(sheet, index, y);
        y += Layout::DimerHeight(index, sheet.metrics.lineHeight);
    }
}

// The dimer's lines from the pair's drawing: the heading of the first one, the energy after the
// delta, the two strands in the sequence font and between them a stroke for each paired base,
// broken where the pairing is a mismatch.
void PPrintMultiplexDialog::DrawDimer(const Sheet& sheet, std::size_t index, long top) const
{
    WINDOW port = sheet.port;
    const long lh = sheet.metrics.lineHeight;
    RWOrdered lines;
    const PPair noPair;
    noPair.GetCrossDimerLines(lines, &window.GetSet().GetCrossDimers(), index);
    std::vector<std::string> texts;
    for (const RWCollectable* line : lines)
        texts.push_back(static_cast<const RWCollectableString*>(line)->str());
    lines.clearAndDestroy();
    // From the energy on: "D", energy, line 1, "", line 4, line 3, line 2, "".
    const std::size_t first = index == 0 ? 1 : 0;
    if (texts.size() < first + 7)
        return;
    long y = top + lh;
    xvt_dwin_set_font(port, BoldHelvetica());
    if (index == 0) {
        DrawText(port, sheet.margin, y, texts[0]);
        y += lh;
    }
    DrawText(port, sheet.margin, y, std::to_string(index + 1) + ".");
    const double cw = sheet.letterWidth;
    // Room for a number of three digits.
    const long x = sheet.margin + std::max(long(3 * cw), long(xvt_dwin_get_text_width(port, "000. ")));
    DrawText(port, x, y, "\u0394" + texts[first + 1]);
    const int pitch = std::max(1, int(cw + 0.5));
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    xvt_dwin_draw_text_pitched(port, int(x), int(y + lh), texts[first + 2], pitch);
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(port, &pen);
    const std::string& marks = texts[first + 5];
    const long markBaseline = y + 2 * lh;
    for (std::size_t column = 0; column < marks.size(); ++column) {
        const long centre = x + long((double(column) + 0.5) * double(pitch));
        const long strokeTop = markBaseline - 3 * lh / 4;
        const long strokeBottom = markBaseline + lh / 4;
        if (marks[column] == '|') {
            DrawLine(port, centre, strokeTop, centre, strokeBottom);
        } else if (marks[column] == '@') {
            const long middle = (strokeTop + strokeBottom) / 2;
            DrawLine(port, centre, strokeTop, centre, middle - lh / 6);
            DrawLine(port, centre, middle + lh / 4, centre, strokeBottom);
        }
    }
    xvt_dwin_draw_text_pitched(port, int(x), int(y + 3 * lh), texts[first + 6], pitch);
}
