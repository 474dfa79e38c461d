#include "seqedit_gui/PPrintSequenceDialog.h"

#include "seqedit_gui/PSeqComplement.h"
#include "seqedit_gui/PSequenceReportLayout.h"

#include "store/PCodonTranslator.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CRadioGroup.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NRadioButton.h"
#include "platform/toolkit/xvt_dwin.h"
#include "print/PWR_CPrintMgr.h"
#include "print/PWR_CViewPrinter.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPrintPage.h"

namespace {

} // namespace

struct PPrintSequenceDialog::Body {
    std::string text;
    std::string antisense;
    std::string translation;
    bool doubleStranded = false;
    bool translated = false;
    bool header = false;
    std::size_t group = 10;
    std::size_t groupsPerLine = 7;
    long groupWidth = 0;
    long charWidth = 1;
    long rowHeight = 1;
    long firstBase = 1;

    std::size_t LettersPerLine() const { return group * groupsPerLine; }
    int RowsPerLine() const { return 1 + (doubleStranded ? 1 : 0) + (translated ? 1 : 0); }
};

PPrintSequenceDialog::PPrintSequenceDialog(PSequenceDoc& doc)
    : PWR_PCWindow(nullptr, MakeScreenRect(205, 170), "Print Sequence", WSF_NO_MENUBAR, W_MODAL), doc(doc)
{
    headerBox = new PWR_NCheckBox(this, PWR_CRect(15, 5, 170, 30), "Print Header");
    headerBox->Check();
    strandGroup = new PWR_CRadioGroup(this, PWR_CRect(15, 35, 200, 90));
    singleStrandedId = strandGroup->AddButton(PWR_CPoint(5, 0), "Single stranded");
    doubleStrandedId = strandGroup->AddButton(PWR_CPoint(5, 25), "Double stranded");
    strandGroup->SetSelectedButton(singleStrandedId);
    const bool protein = doc.GetShownKind() == PSequenceDoc::kProtein;
    if (protein)
        strandGroup->GetButton(doubleStrandedId)->Disable();
    const UNITS y = strandGroup->GetFrame().Bottom() + 5;
    translationBox = new PWR_NCheckBox(this, PWR_CRect(15, y, 200, y + 25), "Print protein translation");
    if (protein || doc.GetShownText().size() < 3)
        translationBox->Disable();
    const UNITS buttonsY = translationBox->GetFrame().Bottom() + 10;
    new PWR_CButton(this, PWR_CPoint(30, buttonsY), 936, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(110, buttonsY), 901, CommandIds::kCancelCommand);
    DoModal();
}

void PPrintSequenceDialog::DoCommand(long command, void* data)
{
    if (command == CommandIds::kOkCommand) {
        PrintReport();
        Close();
    } else if (command == CommandIds::kCancelCommand) {
        Close();
    } else {
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PPrintSequenceDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}

// Printed at once on the GUI thread: the dialog and the document stay as they are until the
// last page is out.
void PPrintSequenceDialog::PrintReport()
{
    PWR_CViewPrinter::PrintAfterPageSetUp(*this, GetTitle());
}

void PPrintSequenceDialog::DoPrintDraw(const PWR_CRect&)
{
    PPrintPage::DrawInPrinterUnits([this] { DrawSequenceReport(); });
}

PPrintSequenceDialog::Body PPrintSequenceDialog::MakeBody(WINDOW port) const
{
    Body body;
    body.text = doc.GetShownText();
    body.group = doc.GetGroupSize() == 3 ? 3 : 10;
    body.doubleStranded = strandGroup->GetSelectedButton() == doubleStrandedId &&
                          doc.GetShownKind() != PSequenceDoc::kProtein;
    body.translated = translationBox->IsChecked() && translationBox->IsEnabled();
    body.header = headerBox->IsChecked();
    body.firstBase = doc.GetFirstBaseNumber();
    if (body.doubleStranded)
        body.antisense = PSeqComplement::Of(body.text);
    if (body.translated) {
        body.translation =
            " " + PCodonTranslator::Translate(body.text, doc.GetCodonTable(),
                                              static_cast<std::size_t>(doc.GetReadingFrame()), true);
        body.group = 3;
    }
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    body.groupWidth = xvt_dwin_get_text_width(port, body.group == 10 ? "GGGGGGGGGGG" : "GGGG");
    body.groupsPerLine = body.group == 10 ? 7 : 21;
    body.charWidth = std::max(1L, body.groupWidth / static_cast<long>(body.group));
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(port, &leading, &ascent, &descent);
    body.rowHeight = std::max(1, leading + ascent + descent);
    return body;
}

void PPrintSequenceDialog::DrawTitle(WINDOW port, long pageWidth, long top, long left) const
{
    PWR_CFont title = PCGlobalUser::Current().GetBoldHelvetica();
    title.SetStyle(title.GetStyle() | XVT_FS_BOLD);
    title.SetSize(static_cast<int>(1.2 * title.GetSize()));
    xvt_dwin_set_font(port, title);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    const std::string heading = "Sequence Report";
    xvt_dwin_draw_text(port, static_cast<int>((pageWidth - xvt_dwin_get_text_width(port, heading)) / 2),
                       static_cast<int>(top), heading);
    xvt_dwin_draw_text(port, static_cast<int>(left), static_cast<int>(2 * top), "Sequence: " + doc.GetCurrentName());
}

void PPrintSequenceDialog::DrawSequenceLine(WINDOW port, const Body& body, std::size_t line, long left, long y) const
{
    const std::size_t perLine = body.LettersPerLine();
    const std::size_t start = line * perLine;
    const long number = PSeqNumbering::NumberOf(body.firstBase, static_cast<long>(start));
    xvt_dwin_draw_text(port, static_cast<int>(left), static_cast<int>(y), std::to_string(number));
    long x = left + 6 * body.charWidth;
    const long translationY = y + (body.doubleStranded ? 2 : 1) * body.rowHeight;
    for (std::size_t offset = start; offset < start + perLine && offset < body.text.size(); offset += body.group) {
        xvt_dwin_draw_text(port, static_cast<int>(x), static_cast<int>(y), body.text.substr(offset, body.group));
        if (body.doubleStranded)
            xvt_dwin_draw_text(port, static_cast<int>(x), static_cast<int>(y + body.rowHeight),
                               body.antisense.substr(offset, body.group));
        if (body.translated && offset < body.translation.size())
            xvt_dwin_draw_text(port, static_cast<int>(x), static_cast<int>(translationY),
                               body.translation.substr(offset, body.group));
        x += body.groupWidth;
    }
}

void PPrintSequenceDialog::DrawSequenceReport()
{
    WINDOW port = GetXVTWindow();
    PWR_CPrintMgr* manager = PWR_CGlobalClassLib::GetPrintMgr();
    if (port == nullptr || manager == nullptr)
        return;
    const PPrintPage page = PPrintPage::Query();
    const long left = page.Margin();
    const long top = page.Step();
    const long firstRow = 5 * top / 2;
    const long bottom = page.height - top / 2;
    DrawTitle(port, page.width, top, left);

    const Body body = MakeBody(port);
    const std::vector<std::string> noHeader;
    const std::vector<std::string>& header = body.header ? doc.GetHeaderLines() : noHeader;
    const std::size_t perLine = body.LettersPerLine();
    const std::size_t lines = (body.text.size() + perLine - 1) / perLine;
    const PSequenceReportLayout layout(header.size(), lines, body.RowsPerLine(), bottom - firstRow, body.rowHeight);
    const auto pageNumber = static_cast<std::size_t>(std::max(0L, manager->GetPgNum()));
    const PSequenceReportLayout::Page content = layout.GetPage(pageNumber);
    long y = firstRow;
    for (std::size_t index = 0; index < content.headerCount; ++index, y += body.rowHeight)
        xvt_dwin_draw_text(port, static_cast<int>(left), static_cast<int>(y), header[content.firstHeader + index]);
    for (std::size_t index = 0; index < content.lineCount; ++index, y += body.RowsPerLine() * body.rowHeight)
        DrawSequenceLine(port, body, content.firstLine + index, left, y);
    if (pageNumber + 1 < layout.GetPageCount())
        manager->SetLastPg(static_cast<long>(pageNumber) + 1);
}
