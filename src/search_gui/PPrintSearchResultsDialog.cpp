#include "search_gui/PPrintSearchResultsDialog.h"

#include "common/CommandIds.h"
#include "common/PNumberText.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/toolkit/xvt_dwin.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/ThermodynamicModelNote.h"
#include "search/PDesignDocHost.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PResultRowFigures.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PNRadioButton.h"
#include "widgets/PPositionRuler.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// A column of a printed table: its caption, the unit pieces under it, and its width in
// characters (that of the caption).
struct Column {
    const char* caption;
    const char* unit;
};

constexpr Column kPrimerColumns[] = {
    {" Sr No.", ""},      {" Rating", ""},           {" Seq No", ""},       {" Length", ""},
    {"  Tm  ", "[\u00B0C]"}, {"  GC% ", ""},          {" Activity", "[\u00B5g/OD]"}, {" Degeneracy", ""},
};
constexpr Column kPairPrimerColumns[] = {
    {" Rating", ""}, {" Seq No", ""}, {" Length", ""}, {" Tm  ", "[\u00B0C]"},
    {" GC% ", ""},   {" Activity", "[\u00B5g/OD]"},    {" Degeneracy", ""},
};
// The pair rating left of the primer columns, the product columns right of them.
constexpr Column kPairRatingColumn = {" Rating", " [Pair]"};
constexpr Column kProductColumns[] = {
    {" Product", " Size"}, {" Product", "Ta Opt[\u00B0C]"}, {" Product", "Tm [\u00B0C]"}};
constexpr long kProductWidths[] = {8, 11, 8};

// Characters of a caption; the degree and micro signs count one each.
long Characters(const char* text)
{
    long count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

PWR_CFont TableFont()
{
    return PCGlobalUser::Current().GetBoldHelvetica();
}

// A column's caption on the first header line and its unit on the second.
void DrawHeading(WINDOW port, const Column& column, long x, long top, long h, double c)
{
    PReportDialog::DrawText(port, static_cast<long>(static_cast<double>(x) + c), top + h, column.caption);
    if (*column.unit != '\0')
        PReportDialog::DrawText(port, static_cast<long>(static_cast<double>(x) + c), top + 2 * h, column.unit);
}

std::vector<std::string> PrimerValues(const PCPrimer& primer, int firstBaseNumber, const char* lead)
{
    const std::string l = lead;
    return {l + primer.FormattedRating(),
            l + std::to_string(primer.GetSeqNo(firstBaseNumber)),
            l + std::to_string(primer.GetSequence().length()),
            l + primer.FormattedTm("%.1f"),
            l + PNumberText::Of("%.1f", double(primer.GetGcPercent())),
            l + PNumberText::Of("%.1f", double(primer.GetMicrogramsPerOD())),
            // As the windows show it: a whole number of variants.
            l + PNumberText::Of("%g", double(primer.GetDegeneracy()))};
}

// The text broken at its blanks into lines no wider than the width in the port's font; a word
// wider than that stands alone on its line.
std::vector<std::string> LinesWithin(WINDOW port, const std::string& text, long width)
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (!lines.empty() && xvt_dwin_get_text_width(port, lines.back() + " " + word) <= width)
            lines.back() += " " + word;
        else
            lines.push_back(word);
    }
    return lines;
}

} // namespace

struct PPrintSearchResultsDialog::Geometry : Page {
    long top = 0;
    long h = 1;

    // The tables' heading holds two lines and a half; each primer row a line and a half.
    long HeadingHeight() const { return static_cast<long>(2.5 * static_cast<double>(h)); }
    long RowHeight() const { return static_cast<long>(1.5 * static_cast<double>(h)); }
};

PPrintSearchResultsDialog::PPrintSearchResultsDialog(PPrimerDesignDoc& design)
    : PReportDialog(nullptr, MakeScreenRect(300, 180), "Print Search Results", WSF_NO_MENUBAR, W_MODAL),
      design(design)
{
    BuildControls();
    ChooseFirstList();
    ApplyMarkedRule();
    DoModal();
}

void PPrintSearchResultsDialog::BuildControls()
{
    printGroup = new PCRadioGroup(this, PWR_CPoint(10, 12), true, "Print:");
    listButtons[kSenseList] = printGroup->AddButton(PWR_CPoint(5, 5), "Sense Primers", CommandIds::kPrintListChosenCommand);
    listButtons[kAntisenseList] =
        printGroup->AddButton(PWR_CPoint(5, 25), "Anti-sense Primers", CommandIds::kPrintListChosenCommand);
    listButtons[kPairList] = printGroup->AddButton(PWR_CPoint(5, 45), "Primer Pairs", CommandIds::kPrintListChosenCommand);
    printGroup->SetBorderSpace(8);
    const PWR_CRect printFrame = printGroup->GetFrame();
    layoutGroup = new PCRadioGroup(this, PWR_CPoint(printFrame.Right() + 20, 12), false, "");
    tableButton = layoutGroup->AddButton(PWR_CPoint(5, 5), "Table", NULLcmd);
    sequenceButton = layoutGroup->AddButton(PWR_CPoint(5, 25), "Sequence", NULLcmd);
    bothButton = layoutGroup->AddButton(PWR_CPoint(5, 45), "Both", NULLcmd);
    layoutGroup->SetSelectedButton(tableButton);
    selectionGroup = new PCRadioGroup(this, PWR_CPoint(10, printFrame.Bottom() + 10), false, "");
    markedButton = selectionGroup->AddButton(PWR_CPoint(5, 5), "Marked", NULLcmd);
    allButton = selectionGroup->AddButton(PWR_CPoint(163, 5), "All              ", NULLcmd);
    selectionGroup->SetSelectedButton(allButton);
    const UNITS buttonsTop = selectionGroup->GetFrame().Bottom() + 5;
    new PWR_CButton(this, PWR_CPoint(60, buttonsTop), 936, CommandIds::kOkCommand);
    auto* cancel = new PWR_CButton(this, PWR_CPoint(160, buttonsTop), 901, CommandIds::kCancelCommand);
    const PWR_CRect frame = GetFrame();
    const UNITS right = std::max({frame.Width(), layoutGroup->GetFrame().Right() + 10,
                                  selectionGroup->GetFrame().Right() + 10});
    Size(PWR_CRect(frame.left, frame.top, frame.left + right,
                   frame.top + std::max(frame.Height(), cancel->GetFrame().Bottom() + 10)));
}

void PPrintSearchResultsDialog::ChooseFirstList()
{
    const PSearchResults& results = design.GetResults();
    if (results.pairs) {
        printGroup->SetSelectedButton(listButtons[kPairList]);
        return;
    }
    printGroup->GetButton(listButtons[kPairList])->Disable();
    if (results.antisense) {
        if (!results.sense)
            printGroup->GetButton(listButtons[kSenseList])->Disable();
        printGroup->SetSelectedButton(listButtons[kAntisenseList]);
        return;
    }
    printGroup->GetButton(listButtons[kAntisenseList])->Disable();
    printGroup->SetSelectedButton(listButtons[kSenseList]);
}

PPrintSearchResultsDialog::ListKind PPrintSearchResultsDialog::GetListKind() const
{
    const long chosen = printGroup->GetSelectedButton();
    if (chosen == listButtons[kSenseList])
        return kSenseList;
    return chosen == listButtons[kAntisenseList] ? kAntisenseList : kPairList;
}

PResultsReportLayout::Layout PPrintSearchResultsDialog::GetLayout() const
{
    const long chosen = layoutGroup->GetSelectedButton();
    if (chosen == sequenceButton)
        return PResultsReportLayout::kSequence;
    return chosen == bothButton ? PResultsReportLayout::kBoth : PResultsReportLayout::kTable;
}

std::vector<RWCollectable*> PPrintSearchResultsDialog::PrintedItems() const
{
    const PSearchResults& results = design.GetResults();
    const ListKind kind = GetListKind();
    const RWSortedVector* list = kind == kSenseList       ? results.sense.get()
                                 : kind == kAntisenseList ? results.antisense.get()
                                                          : results.pairs.get();
    std::vector<RWCollectable*> items;
    if (list == nullptr)
        return items;
    const bool markedOnly = selectionGroup->GetSelectedButton() == markedButton;
    for (RWCollectable* item : *list) {
        const bool marked = kind == kPairList ? static_cast<const PPair*>(item)->GetMarked() != 0
                                              : static_cast<const PCPrimer*>(item)->GetMarked() != 0;
        if (!markedOnly || marked)
            items.push_back(item);
    }
    return items;
}

void PPrintSearchResultsDialog::ApplyMarkedRule()
{
    const long all = selectionGroup->GetSelectedButton();
    selectionGroup->SetSelectedButton(markedButton);
    const bool anyMarked = !PrintedItems().empty();
    selectionGroup->SetSelectedButton(all);
    PNRadioButton* marked = selectionGroup->GetButton(markedButton);
    if (anyMarked) {
        marked->Enable();
        selectionGroup->SetSelectedButton(markedButton);
    } else {
        marked->Disable();
        selectionGroup->SetSelectedButton(allButton);
    }
}

void PPrintSearchResultsDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kPrintListChosenCommand:
        ApplyMarkedRule();
        return;
    case CommandIds::kOkCommand:
        PReportDialog::DoCommand(command, data);
        if (PDependentWindow* results = design.GetWindow(PPrimerDesignDoc::kSearchResultsWindow);
            design.IsWindowOpen(results))
            design.BringToFront(results);
        return;
    default:
        PReportDialog::DoCommand(command, data);
        return;
    }
}

void PPrintSearchResultsDialog::DrawPage(const Page& page)
{
    Geometry geometry;
    static_cast<Page&>(geometry) = page;
    geometry.top = DrawPageHeader(geometry);
    geometry.h = LineHeight(page.port);
    const std::vector<RWCollectable*> items = PrintedItems();
    const bool pairs = GetListKind() == kPairList;
    const PResultsReportLayout layout(page.height, geometry.top, page.step, geometry.h, pairs,
                                      std::size_t(std::max(0, design.GetWorkingLength())), items.size());
    const PResultsReportLayout::Page part = layout.PageAt(GetLayout(), page.number);
    if (part.lineCount > 0)
        DrawSequenceLines(geometry, part, items);
    if (part.itemCount > 0) {
        if (pairs)
            DrawPairTable(geometry, items, part.firstItem, part.itemCount);
        else
            DrawPrimerTable(geometry, items, part.firstItem, part.itemCount);
    }
    if (page.number + 1 < layout.PageCount(GetLayout()))
        page.AskForNext();
}

long PPrintSearchResultsDialog::DrawPageHeader(const Geometry& page) const
{
    // The figures are those of the search: a list of earlier conditions says so and names them.
    const bool earlier = design.AreResultsOfEarlierConditions();
    DrawTitle(page, earlier ? " Search Results (found under earlier preferences) " : " Search Results ",
              design.GetHost().GetCurrentSequenceName());
    DrawNote(page, ThermodynamicModelNote(design.GetResultsConditions()));
    long baseline = 3 * page.step;
    if (earlier) {
        // Lines of their own above the list's title, within the margins however long they are.
        for (const std::string& line : LinesWithin(page.port, "Found under: " + ConditionsText(design.GetResultsConditions()),
                                                   page.width - 2 * page.margin)) {
            DrawText(page.port, page.margin, baseline, line);
            baseline += page.step;
        }
    }
    const std::string chosen = selectionGroup->GetSelectedButton() == markedButton ? "Marked" : "All";
    static constexpr const char* kListTitles[] = {" Primer Pairs:", " Sense Primers:", " Anti-sense Primers:"};
    DrawText(page.port, page.margin, baseline, chosen);
    DrawText(page.port, page.margin + xvt_dwin_get_text_width(page.port, chosen), baseline, kListTitles[GetListKind()]);
    return baseline + page.step / 2;
}

void PPrintSearchResultsDialog::DrawSequenceLines(const Geometry& page, const PResultsReportLayout::Page& part,
                                                  const std::vector<RWCollectable*>& items) const
{
    WINDOW port = page.port;
    const long h = page.h;
    const long w5 = xvt_dwin_get_text_width(port, "5' ") * TableFont().GetSize() / std::max(1, TitleFont().GetSize());
    const std::string& text = design.GetWorkingSequence();
    const std::size_t length = std::min(text.size(), std::size_t(std::max(0, design.GetWorkingLength())));
    std::vector<bool> senseMarks(length, false);
    std::vector<bool> antisenseMarks(length, false);
    const auto markPrimer = [&](const PCPrimer* primer) {
        if (primer == nullptr)
            return;
        const bool sense = primer->GetStrand() != 0;
        const long base = sense ? primer->GetPosition() : primer->GetPosition() + long(primer->GetSequence().length()) - 1;
        if (base >= 0 && std::size_t(base) < length)
            (sense ? senseMarks : antisenseMarks)[std::size_t(base)] = true;
    };
    for (const RWCollectable* item : items) {
        if (GetListKind() == kPairList) {
            markPrimer(static_cast<const PPair*>(item)->GetSense());
            markPrimer(static_cast<const PPair*>(item)->GetAntisense());
        } else {
            markPrimer(static_cast<const PCPrimer*>(item));
        }
    }
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    const double c = LetterWidth(port);
    const CBRUSH solid{PAT_SOLID, COLOR_BLACK};
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    long lastLineWidth = 0;
    long lastBaseline = 0;
    for (std::size_t line = 0; line < part.lineCount; ++line) {
        const std::size_t start = (part.firstLine + line) * PResultsReportLayout::kBasesPerLine;
        const std::string letters = text.substr(start, std::min(PResultsReportLayout::kBasesPerLine, length - start));
        const long y = page.top + static_cast<long>(line) * 5 * h;
        xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
        PPositionRuler::PrintRuler(port, PWR_CPoint(static_cast<UNITS>(page.margin + w5), static_cast<UNITS>(y)),
                                   static_cast<long>(start), static_cast<long>(letters.size()), true,
                                   static_cast<float>(c), static_cast<float>(h / 2), design.GetCurrentFirstBaseNumber());
        xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
        const long baseline = y + 5 * h / 2;
        const double x0 = static_cast<double>(page.margin + w5) + c;
        DrawText(port, static_cast<long>(x0), baseline, letters);
        xvt_dwin_set_cbrush(port, &solid);
        xvt_dwin_set_cpen(port, &pen);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const double x = x0 + static_cast<double>(i) * c;
            const auto at = [](double px, double py) { return PNT{static_cast<int>(px), static_cast<int>(py)}; };
            const double yy = static_cast<double>(y);
            const double hh = static_cast<double>(h);
            if (senseMarks[start + i]) {
                const PNT right[] = {at(x, yy + 1.2 * hh), at(x, yy + 1.7 * hh), at(x + c, yy + 1.45 * hh)};
                xvt_dwin_draw_polygon(port, right, 3);
            }
            if (antisenseMarks[start + i]) {
                const PNT left[] = {at(x + c, yy + 3 * hh), at(x + c, yy + 3.5 * hh), at(x, yy + 3.25 * hh)};
                xvt_dwin_draw_polygon(port, left, 3);
            }
        }
        lastLineWidth = xvt_dwin_get_text_width(port, letters);
        lastBaseline = baseline;
    }
    xvt_dwin_set_font(port, TableFont());
    // Every page's lines carry their own end labels.
    DrawText(port, page.margin, page.top + 5 * h / 2, "5' ");
    DrawText(port, page.margin + w5 + lastLineWidth + static_cast<long>(3 * c), lastBaseline, "3'");
}

void PPrintSearchResultsDialog::DrawPrimerTable(const Geometry& page, const std::vector<RWCollectable*>& items,
                                                std::size_t first, std::size_t count) const
{
    WINDOW port = page.port;
    xvt_dwin_set_font(port, TableFont());
    const double c = LetterWidth(port);
    const long h = page.h;
    const long headingHeight = page.HeadingHeight();
    const long rowHeight = page.RowHeight();
    const long bottom = page.top + headingHeight + static_cast<long>(count) * rowHeight;
    const int firstBase = design.GetCurrentFirstBaseNumber();
    long x = page.margin;
    for (std::size_t column = 0; column < std::size(kPrimerColumns); ++column) {
        DrawHeading(port, kPrimerColumns[column], x, page.top, h, c);
        for (std::size_t k = 0; k < count; ++k) {
            const auto& primer = *static_cast<const PCPrimer*>(items[first + k]);
            const std::string value = column == 0 ? std::to_string(first + k + 1)
                                                  : PrimerValues(primer, firstBase, "")[column - 1];
            const long rowTop = page.top + headingHeight + static_cast<long>(k) * rowHeight;
            DrawText(port, x, rowTop + h, "  " + value + " ");
            DrawLine(port, x, rowTop, x + static_cast<long>(Characters(kPrimerColumns[column].caption) * c), rowTop);
        }
        DrawLine(port, x, page.top, x, bottom);
        DrawLine(port, x, page.top, x + static_cast<long>(Characters(kPrimerColumns[column].caption) * c), page.top);
        x = static_cast<long>(static_cast<double>(x) + Characters(kPrimerColumns[column].caption) * c);
    }
    DrawLine(port, x, page.top, x, bottom);
    DrawLine(port, page.margin, bottom, x, bottom);
}

void PPrintSearchResultsDialog::DrawPairTable(const Geometry& page, const std::vector<RWCollectable*>& items,
                                              std::size_t first, std::size_t count) const
{
    WINDOW port = page.port;
    xvt_dwin_set_font(port, TableFont());
    const double c = LetterWidth(port);
    const long h = page.h;
    const long headingHeight = page.HeadingHeight();
    const long rowHeight = page.RowHeight();
    const long pairHeight = 2 * rowHeight;
    const long bottom = page.top + headingHeight + static_cast<long>(count) * pairHeight;
    const int firstBase = design.GetCurrentFirstBaseNumber();
    const auto columnRight = [c](long left, long characters) {
        return static_cast<long>(static_cast<double>(left) + static_cast<double>(characters) * c);
    };
    // The pair rating column at the margin.
    const long primerLeft = columnRight(page.margin, Characters(kPairRatingColumn.caption));
    DrawHeading(port, kPairRatingColumn, page.margin, page.top, h, c);
    // The primer columns, a row for each primer of a pair.
    long x = primerLeft;
    for (std::size_t column = 0; column < std::size(kPairPrimerColumns); ++column) {
        DrawHeading(port, kPairPrimerColumns[column], x, page.top, h, c);
        const long right = columnRight(x, Characters(kPairPrimerColumns[column].caption));
        for (std::size_t k = 0; k < count; ++k) {
            const auto& pair = *static_cast<const PPair*>(items[first + k]);
            const long pairTop = page.top + headingHeight + static_cast<long>(k) * pairHeight;
            for (int row = 0; row < 2; ++row) {
                const PCPrimer* primer = row == 0 ? pair.GetSense() : pair.GetAntisense();
                const long rowTop = pairTop + row * rowHeight;
                if (primer != nullptr)
                    DrawText(port, x, rowTop + h, PrimerValues(*primer, firstBase, "  ")[column]);
                DrawLine(port, x, rowTop, right, rowTop);
            }
        }
        DrawLine(port, x, page.top, x, bottom);
        DrawLine(port, x, page.top, right, page.top);
        x = right;
    }
    const long primerRight = x;
    // The primer block's right edge, which closes the rows between a pair's two primers.
    DrawLine(port, primerRight, page.top, primerRight, bottom);
    // The product columns.
    long productLeft[3];
    for (std::size_t column = 0; column < 3; ++column) {
        productLeft[column] = x;
        DrawHeading(port, kProductColumns[column], x, page.top, h, c);
        x = columnRight(x, kProductWidths[column]);
    }
    const long tableRight = x;
    const std::string& working = design.GetWorkingSequence();
    const double ions = design.GetResultsConditions().monovalentIonMolar;
    for (std::size_t k = 0; k < count; ++k) {
        const auto& pair = *static_cast<const PPair*>(items[first + k]);
        const long pairTop = page.top + headingHeight + static_cast<long>(k) * pairHeight;
        const long baseline = pairTop + static_cast<long>(1.7 * static_cast<double>(h));
        DrawText(port, page.margin, baseline, "  " + pair.FormattedRating());
        // The figures of the window's rows and of the exports, under the list's conditions.
        DrawText(port, productLeft[0], baseline, "  " + std::to_string(PResultRowFigures::ProductSize(pair)));
        DrawText(port, productLeft[1], baseline,
                 PNumberText::Of("  %.1f", PResultRowFigures::AnnealingTemp(pair, working, ions)));
        DrawText(port, productLeft[2], baseline, PNumberText::Of("  %.1f", PResultRowFigures::ProductTm(pair, working, ions)));
        DrawLine(port, page.margin, pairTop, primerLeft, pairTop);
        DrawLine(port, primerRight, pairTop, tableRight, pairTop);
    }
    for (const long left : {page.margin, productLeft[1], productLeft[2], tableRight})
        DrawLine(port, left, page.top, left, bottom);
    DrawLine(port, page.margin, page.top, primerLeft, page.top);
    DrawLine(port, primerRight, page.top, tableRight, page.top);
    DrawLine(port, page.margin, bottom, tableRight, bottom);
}
