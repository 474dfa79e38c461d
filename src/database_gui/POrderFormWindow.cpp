#include "database_gui/POrderFormWindow.h"

#include "common/CommandIds.h"
#include "database/POrderFormExport.h"
#include "database_gui/POrderFormDocument.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CRectangle.h"
#include "platform/classlib/PWR_CScroller.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/classlib/PWR_NTextEdit.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/collect/TextLength.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dwin.h"
#include "primer/PCPrimer.h"
#include "print/PWR_CPrintMgr.h"
#include "print/PWR_CViewPrinter.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PExportFile.h"
#include "widgets/PPrintPage.h"

#include <algorithm>

namespace {

using Field = POrderFormFile::Field;
using Kind = POrderFormInput::Kind;

constexpr UNITS kFieldHeight = 20;
constexpr UNITS kHeaderHeight = 45;
constexpr UNITS kRowHeight = 110;
constexpr UNITS kColumnWidths[] = {30, 80, 200, 55, 80, 75, 90};
constexpr const char* kScaleHeading = "Scale(µm)";

Kind KindOf(Field field)
{
    switch (field) {
    case POrderFormFile::kTitle: return Kind::Title;
    case POrderFormFile::kShippingAddress:
    case POrderFormFile::kBillingAddress: return Kind::Address;
    case POrderFormFile::kShippingEmail:
    case POrderFormFile::kBillingEmail: return Kind::Email;
    case POrderFormFile::kPoNumber: return Kind::PoNumber;
    case POrderFormFile::kInstructions: return Kind::Instructions;
    default: return Kind::PhoneOrFax;
    }
}

bool IsMultiLine(Field field)
{
    return field == POrderFormFile::kShippingAddress || field == POrderFormFile::kBillingAddress ||
           field == POrderFormFile::kInstructions;
}

bool IsArrow(const PWR_CKey& key)
{
    const int virtualKey = key.GetVirtualKey();
    return virtualKey == K_UP || virtualKey == K_DOWN || virtualKey == K_LEFT || virtualKey == K_RIGHT;
}

std::string TextOf(const PWR_CView* view)
{
    if (const auto* line = dynamic_cast<const PWR_NLineText*>(view))
        return line->GetText();
    if (const auto* box = dynamic_cast<const PWR_NTextEdit*>(view))
        return box->GetText();
    return {};
}

void SetTextOf(PWR_CView* view, const std::string& text)
{
    if (auto* line = dynamic_cast<PWR_NLineText*>(view))
        line->SetText(text);
    else if (auto* box = dynamic_cast<PWR_NTextEdit*>(view))
        box->SetText(text);
}

std::size_t LimitOf(const PWR_CView* view)
{
    if (const auto* line = dynamic_cast<const PWR_NLineText*>(view))
        return static_cast<std::size_t>(line->GetMaxChars());
    if (const auto* box = dynamic_cast<const PWR_NTextEdit*>(view))
        return static_cast<std::size_t>(box->GetMaxChars());
    return 0;
}

// The selection, or an empty one at the caret.
std::pair<int, int> SelectionOf(const PWR_CView* view)
{
    int start = 0;
    int end = 0;
    if (const auto* line = dynamic_cast<const PWR_NLineText*>(view)) {
        if (!PWR_GetLineTextSelection(*line, &start, &end))
            start = end = line->GetInsertPosition();
    } else if (const auto* box = dynamic_cast<const PWR_NTextEdit*>(view)) {
        if (!box->GetSelection(&start, &end))
            start = end = box->GetInsertPosition();
    }
    return {start, end};
}

void SetCaret(PWR_CView* view, int position)
{
    if (auto* line = dynamic_cast<PWR_NLineText*>(view))
        line->SetInsertPosition(position);
    else if (auto* box = dynamic_cast<PWR_NTextEdit*>(view))
        box->SetInsertPosition(position);
}

void DrawFormLine(WINDOW port, long fromX, long fromY, long toX, long toY)
{
    xvt_dwin_draw_set_pos(port, PNT{static_cast<int>(fromX), static_cast<int>(fromY)});
    xvt_dwin_draw_line(port, PNT{static_cast<int>(toX), static_cast<int>(toY)});
}

PWR_CFont ScaledBold(double factor)
{
    PWR_CFont font = PCGlobalUser::Current().GetBoldHelvetica();
    font.SetStyle(font.GetStyle() | XVT_FS_BOLD);
    font.SetSize(static_cast<int>(factor * font.GetSize()));
    return font;
}

} // namespace

POrderFormWindow::POrderFormWindow(POrderFormDocument& owner)
    : PWR_PCWindow(&owner, PWR_CRect(20, 20, 400, 400), "Synthesis Order Form", WSF_SIZE | WSF_CLOSE, W_DOC,
                   CommandIds::kOrderFormMenuBar),
      document(owner)
{
    document.SetWindow(this);
    fieldEnvironment = PCGlobalUser::Current().GetDefaultEnvironment();
    fieldEnvironment.SetBackgroundColor(COLOR_WHITE);
    fieldEnvironment.SetForegroundColor(COLOR_BLACK);
    fieldEnvironment.SetFont(PCGlobalUser::Current().GetBoldHelvetica());
    const PWR_CRect frame = GetLocalFrame();
    auto* scroller = new PWR_CScroller(this, frame, 1000, 1000);
    scroller->IScroller(true, true, false, 10, 50);
    scroller->SetGlue(ALLSTICKY);
    auto* panel = new PWR_CSubview(scroller, PWR_CRect(0, 0, 650, 1000));
    AddField(panel, PWR_CRect(225, 10, 405, 10 + kFieldHeight), POrderFormFile::kTitle);
    SetTextOf(fields[POrderFormFile::kTitle], POrderFormFile::kDefaultTitle);
    BuildBlock(panel, 10, false);
    BuildBlock(panel, 320, true);
    new PWR_CText(panel, PWR_CPoint(10, 270), "Oligonucleotides:");
    BuildTable(panel);
    const UNITS bottom = table->GetFrame().Bottom();
    new PWR_CText(panel, PWR_CPoint(10, bottom + 10), "Special Instructions:");
    AddField(panel, PWR_CRect(10, bottom + 28, 620, bottom + 110), POrderFormFile::kInstructions);
    panel->SizeToFit();
    scroller->ShrinkToFit();
    FillWorkspace();
    DrawNow();
}

void POrderFormWindow::ReleaseDocument()
{
    if (document.GetWindow() == this)
        document.SetWindow(nullptr);
}

PWR_CView* POrderFormWindow::AddField(PWR_CSubview* holder, const PWR_CRect& region, Field field)
{
    const int limit = static_cast<int>(POrderFormFile::LimitOf(field));
    PWR_CView* view = nullptr;
    if (IsMultiLine(field)) {
        auto* box = new PWR_NTextEdit(holder, region, false, limit);
        box->SetWrap(true);
        box->LeaveControlKeysToWindow();
        view = box;
    } else {
        auto* line = new PWR_PNLineText(holder, region, "", limit);
        // Only the free texts take blanks.
        if (!POrderFormInput::TakesSpace(KindOf(field)))
            line->SetPattern("[^ ]*");
        line->LeaveControlKeysToWindow();
        view = line;
    }
    view->SetEnvironment(fieldEnvironment);
    fields[field] = view;
    kinds[view] = KindOf(field);
    return view;
}

void POrderFormWindow::BuildBlock(PWR_CSubview* panel, UNITS left, bool billing)
{
    auto* box = new PWR_CRectangle(panel, PWR_CRect(left, 40, left + 300, 260));
    new PWR_CText(box, PWR_CPoint(10, 10), billing ? "Billing Address:" : "Shipping Address:");
    AddField(box, PWR_CRect(10, 30, 290, 125), billing ? POrderFormFile::kBillingAddress : POrderFormFile::kShippingAddress);
    struct Line {
        const char* label;
        Field shipping;
        Field billing;
    };
    const Line lines[] = {
        {"Phone:", POrderFormFile::kShippingPhone, POrderFormFile::kBillingPhone},
        {"Fax:", POrderFormFile::kShippingFax, POrderFormFile::kBillingFax},
        {"E-mail:", POrderFormFile::kShippingEmail, POrderFormFile::kBillingEmail},
        {"P.O.#:", POrderFormFile::kPoNumber, POrderFormFile::kPoNumber},
    };
    UNITS top = 135;
    for (const Line& line : lines) {
        if (!billing && line.shipping == POrderFormFile::kPoNumber)
            break;
        new PWR_CText(box, PWR_CPoint(10, top + 2), line.label);
        AddField(box, PWR_CRect(55, top, 270, top + kFieldHeight - 1), billing ? line.billing : line.shipping);
        top += kFieldHeight;
    }
}

void POrderFormWindow::BuildTable(PWR_CSubview* panel)
{
    const std::vector<PCPrimer>& primers = document.GetPrimers();
    const int count = static_cast<int>(primers.size());
    UNITS width = 0;
    for (UNITS column : kColumnWidths)
        width += column;
    table = new PWR_CVariableGrid(panel, PWR_CRect(10, 290, 10 + width, 290 + kHeaderHeight + count * kRowHeight),
                                  count + 1, 7);
    table->SetDefaultRowHeight(kRowHeight);
    table->SetDefaultColWidth(200);
    table->SetPlacementOffset(PWR_CPoint(5, 3));
    for (int column = 0; column < 7; ++column)
        table->SetColWidth(column, kColumnWidths[column]);
    table->SetRowHeight(0, kHeaderHeight);
    for (int row = 1; row <= count; ++row)
        table->SetRowHeight(row, kRowHeight);
    table->Insert(new PWR_CText(table, PWR_CPoint(0, 0), " # "), 0, 0);
    table->Insert(new PWR_CText(table, PWR_CPoint(0, 0), "Oligo Name"), 0, 1);
    table->Insert(new PWR_CText(table, PWR_CPoint(0, 0), "Oligo Sequence"), 0, 2);
    auto* length = new PWR_CSubview(table, PWR_CRect(0, 0, 50, 40));
    auto* oligo = new PWR_CText(length, PWR_CPoint(0, 0), "Oligo");
    new PWR_CText(length, PWR_CPoint(0, oligo->GetFrame().Bottom()), "Length");
    table->Insert(length, 0, 3);
    table->Insert(new PWR_CText(table, PWR_CPoint(0, 0), "Purification"), 0, 4);
    // One label: pieces in two fonts stand apart by their margins.
    table->Insert(new PWR_CText(table, PWR_CPoint(0, 0), kScaleHeading), 0, 5);
    table->Insert(new PWR_CText(table, PWR_CPoint(0, 0), "Modification"), 0, 6);
    for (int row = 1; row <= count; ++row)
        AddRow(row, primers[static_cast<std::size_t>(row - 1)]);
}

PWR_CView* POrderFormWindow::AddCellField(PWR_CSubview* holder, const PWR_CRect& region, const std::string& text,
                                          int limit, Kind kind)
{
    auto* field = new PWR_PNLineText(holder, region, text, limit);
    field->LeaveControlKeysToWindow();
    field->SetEnvironment(fieldEnvironment);
    kinds[field] = kind;
    return field;
}

void POrderFormWindow::AddRow(int row, const PCPrimer& primer)
{
    RowCells cells{};
    cells.index = new PWR_CText(table, PWR_CPoint(0, 0), std::to_string(row) + ".");
    table->Insert(cells.index, row, 0);
    const std::string name = primer.GetName() ? primer.GetName()->str() : "Oligo #" + std::to_string(row);
    cells.name = AddCellField(table, PWR_CRect(0, 0, 70, kFieldHeight), name, 10, Kind::TableText);
    table->Insert(cells.name, row, 1);
    auto* sequencePanel = new PWR_CSubview(table, PWR_CRect(0, 0, 195, 105));
    // The strand ends stand clear of the field on either side.
    new PWR_CText(sequencePanel, PWR_CPoint(0, 0), "5'");
    new PWR_CText(sequencePanel, PWR_CPoint(174, 0), "3'");
    cells.sequence = new PWR_NTextEdit(sequencePanel, PWR_CRect(16, 0, 171, 100), false, 70);
    cells.sequence->SetWrap(true);
    cells.sequence->SetLetterFilter(POrderFormInput::kSequenceLetters);
    cells.sequence->LeaveControlKeysToWindow();
    cells.sequence->SetEnvironment(fieldEnvironment);
    cells.sequence->SetText(primer.GetSequence().str());
    kinds[cells.sequence] = Kind::Sequence;
    table->Insert(sequencePanel, row, 2);
    cells.length = new PWR_CText(table, PWR_CPoint(0, 0), std::to_string(primer.GetSequence().length()));
    table->Insert(cells.length, row, 3);
    cells.purification = AddCellField(table, PWR_CRect(0, 0, 60, kFieldHeight), POrderFormExport::kDefaultPurification, 30,
                                     Kind::TableText);
    table->Insert(cells.purification, row, 4);
    cells.scale = AddCellField(table, PWR_CRect(0, 0, 60, kFieldHeight), POrderFormExport::kDefaultScale, 6, Kind::Scale);
    static_cast<PWR_PNLineText*>(cells.scale)->SetValidation("[0-9]*[.]?[0-9]*", 0, 1000, true);
    table->Insert(cells.scale, row, 5);
    auto* modifications = new PWR_CSubview(table, PWR_CRect(0, 0, 85, 45));
    cells.modifications[0] =
        AddCellField(modifications, PWR_CRect(0, 0, 80, kFieldHeight), "5' None", 40, Kind::TableText);
    cells.modifications[1] =
        AddCellField(modifications, PWR_CRect(0, 20, 80, 20 + kFieldHeight), "3' None", 40, Kind::TableText);
    table->Insert(modifications, row, 6);
    rows.push_back(cells);
}

POrderFormFile::Texts POrderFormWindow::GetTexts() const
{
    POrderFormFile::Texts texts;
    for (std::size_t field = 0; field < texts.size(); ++field)
        texts[field] = TextOf(fields[field]);
    return texts;
}

void POrderFormWindow::SetTexts(const POrderFormFile::Texts& texts)
{
    for (std::size_t field = 0; field < texts.size(); ++field)
        SetTextOf(fields[field], texts[field]);
}

std::vector<POrderFormLayout::Row> POrderFormWindow::GetRows() const
{
    std::vector<POrderFormLayout::Row> printed;
    for (const RowCells& cells : rows)
        printed.push_back({cells.index->GetText(), TextOf(cells.name), cells.sequence->GetText(),
                           cells.length->GetText(), TextOf(cells.purification), TextOf(cells.scale),
                           {TextOf(cells.modifications[0]), TextOf(cells.modifications[1])}});
    return printed;
}

void POrderFormWindow::ExportForOrdering() const
{
    PExportFile::Save(PExportFile::Kind::kCsv, "", "order",
                      [this](std::ostream& out) { POrderFormExport::WriteCsv(GetRows(), out); });
}

bool POrderFormWindow::IsFormField(const PWR_CView* view) const
{
    return view != nullptr && std::find(fields.begin(), fields.end(), view) != fields.end();
}

void POrderFormWindow::UpdateLength(const PWR_CView* sequence)
{
    for (RowCells& cells : rows)
        if (cells.sequence == sequence)
            cells.length->SetText(std::to_string(cells.sequence->GetText().size()));
}

void POrderFormWindow::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem == CommandIds::kPrintItem) {
        Print();
        return;
    }
    if (menuItem == CommandIds::kExportOrderCsvItem) {
        ExportForOrdering();
        return;
    }
    if (menuItem == CommandIds::kWindowMenu || menuItem == NULLcmd) {
        UpdateMenus();
        return;
    }
    PWR_PCWindow::DoMenuCommand(menuItem, shift, control);
}

// The field has taken the key already; the window keeps the length cells and the document's
// changed mark in step.
void POrderFormWindow::DoKey(const PWR_CKey& key)
{
    const int character = key.GetChar();
    PWR_CView* focus = GetDeepKeyFocus();
    const bool known = focus != nullptr && kinds.count(focus) > 0;
    if (key.IsControl()) {
        if (known && (character == K_CTRL_C || character == K_CTRL_X))
            CopyOrCut(*focus, character == K_CTRL_X);
        else if (known && character == K_CTRL_V)
            Paste(*focus);
        return;
    }
    // Tab and Shift+Tab go on to the next or back to the previous field, as in any form.
    if (key.GetVirtualKey() == K_TAB || key.GetVirtualKey() == K_BTAB) {
        PWR_PCWindow::DoKey(key);
        return;
    }
    if (key.GetVirtualKey() == K_ENTER)
        return;
    if (known && character == ' ' && !POrderFormInput::TakesSpace(kinds.at(focus)))
        return;
    if (IsFormField(focus) && !IsArrow(key))
        document.SetSave(true);
    if (known && kinds.at(focus) == Kind::Sequence)
        UpdateLength(focus);
}

void POrderFormWindow::CopyOrCut(PWR_CView& field, bool cut)
{
    const auto [start, end] = SelectionOf(&field);
    if (start == end)
        return;
    const std::string text = TextOf(&field);
    const auto from = static_cast<std::size_t>(start);
    const auto to = static_cast<std::size_t>(end);
    if (!xvt_cb_put_text(std::string(TextLength::Between(text, from, to)) + "\r\n") || !cut)
        return;
    SetTextOf(&field, TextLength::Replaced(text, from, to, ""));
    SetCaret(&field, start);
    UpdateLength(&field);
    if (IsFormField(&field))
        document.SetSave(true);
}

// A paste that would take the field past its limit pastes nothing.
void POrderFormWindow::Paste(PWR_CView& field)
{
    const std::optional<std::string> clip = xvt_cb_get_text();
    if (!clip)
        return;
    const std::string kept = POrderFormInput::Kept(kinds.at(&field), POrderFormInput::WithoutLineEnd(*clip));
    if (kept.empty())
        return;
    const std::string text = TextOf(&field);
    const auto [start, end] = SelectionOf(&field);
    const auto selected = static_cast<std::size_t>(end - start);
    if (!POrderFormInput::Fits(TextLength::Of(text), selected, TextLength::Of(kept), LimitOf(&field)))
        return;
    SetTextOf(&field, TextLength::Replaced(text, static_cast<std::size_t>(start), static_cast<std::size_t>(end), kept));
    SetCaret(&field, start + static_cast<int>(TextLength::Of(kept)));
    UpdateLength(&field);
    if (IsFormField(&field))
        document.SetSave(true);
}

void POrderFormWindow::Close()
{
    if (!document.CloseWindow())
        return;
    ReleaseDocument();
    PWR_PCWindow::Close();
}

// The printed form ------------------------------------------------------------------------

void POrderFormWindow::Print()
{
    PWR_CViewPrinter::PrintAfterPageSetUp(*this, GetTitle());
}

void POrderFormWindow::DoPrintDraw(const PWR_CRect&)
{
    PPrintPage::DrawInPrinterUnits([this] { DrawOrderForm(); });
}

void POrderFormWindow::DrawOrderForm()
{
    WINDOW port = GetXVTWindow();
    PWR_CPrintMgr* manager = PWR_CGlobalClassLib::GetPrintMgr();
    if (port == nullptr || manager == nullptr)
        return;
    const PCGlobalUser& user = PCGlobalUser::Current();
    const PWR_CFont fonts[] = {user.GetBoldHelvetica(), ScaledBold(1.1), ScaledBold(1.2), user.GetCourier()};
    const PPrintPage page = PPrintPage::Query();
    POrderFormLayout::Measures measures;
    measures.pageWidth = page.width;
    measures.pageHeight = page.height;
    xvt_dwin_set_font(port, fonts[0]);
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(port, &leading, &ascent, &descent);
    measures.lineHeight = leading + ascent + descent;
    measures.wideWidth = xvt_dwin_get_text_width(port, "WWWWWWWWWW") / 10;
    measures.digitWidth = xvt_dwin_get_text_width(port, "0123456789") / 10;
    measures.emailLabelWidth = xvt_dwin_get_text_width(port, "E-mail:  ");
    xvt_dwin_set_font(port, fonts[3]);
    measures.letterWidth = xvt_dwin_get_text_width(port, "GGGGGGGGGG") / 10;
    measures.oneLetterWidth = xvt_dwin_get_text_width(port, "G");
    const POrderFormLayout layout(measures, GetTexts(), GetRows());
    const auto pageNumber = static_cast<std::size_t>(std::max(0L, manager->GetPgNum()));
    if (pageNumber >= layout.GetPageCount())
        return;
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    const POrderFormLayout::Page& shown = layout.GetPage(pageNumber);
    for (const POrderFormLayout::Text& text : shown.texts) {
        xvt_dwin_set_font(port, fonts[static_cast<int>(text.font)]);
        const std::string& letters = text.text;
        const long x = text.centred ? (page.width - xvt_dwin_get_text_width(port, letters)) / 2 : text.x;
        xvt_dwin_draw_text(port, static_cast<int>(x), static_cast<int>(text.y), letters);
    }
    for (const POrderFormLayout::Rule& rule : shown.rules)
        DrawFormLine(port, rule.x1, rule.y1, rule.x2, rule.y2);
    if (pageNumber + 1 < layout.GetPageCount())
        manager->SetLastPg(static_cast<long>(pageNumber) + 1);
}
