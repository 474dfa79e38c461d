#include "seqedit_gui/PPrintSequenceDialog.h"

#include "seqedit_gui/PSeqComplement.h"
#include "seqedit_gui/PSequenceReportLayout.h"

#include "store/PCodonTranslator.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CRadioGroup.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NRadioButton.h"
#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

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
    : PReportDialog(nullptr, MakeScreenRect(205, 170), "Print Sequence", WSF_NO_MENUBAR, W_MODAL), doc(doc)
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
    body.rowHeight = LineHeight(port);
    return body;
}

void PPrintSequenceDialog::DrawSequenceLine(WINDOW port, const Body& body, std::size_t line, long left, long y) const
{
    const std::size_t perLine = body.LettersPerLine();
    const std::size_t start = line * perLine;
    const long number = PSeqNumbering::NumberOf(body.firstBase, static_cast<long>(start));
    DrawText(port, left, y, std::to_string(number));
    long x = left + 6 * body.charWidth;
    const long translationY = y + (body.doubleStranded ? 2 : 1) * body.rowHeight;
    for (std::size_t offset = start; offset < start + perLine && offset < body.text.size(); offset += body.group) {
        DrawText(port, x, y, body.text.substr(offset, body.group));
        if (body.doubleStranded)
            DrawText(port, x, y + body.rowHeight, body.antisense.substr(offset, body.group));
        if (body.translated && offset < body.translation.size())
            DrawText(port, x, translationY, body.translation.substr(offset, body.group));
        x += body.groupWidth;
    }
}

void PPrintSequenceDialog::DrawPage(const Page& page)
{
    WINDOW port = page.port;
    const long left = page.margin;
    const long top = page.step;
    const long firstRow = 5 * top / 2;
    const long bottom = page.height - top / 2;
    DrawTitle(page, "Sequence Report", doc.GetCurrentName());

    const Body body = MakeBody(port);
    const std::vector<std::string> noHeader;
    const std::vector<std::string>& header = body.header ? doc.GetHeaderLines() : noHeader;
    const std::size_t perLine = body.LettersPerLine();
    const std::size_t lines = (body.text.size() + perLine - 1) / perLine;
    const PSequenceReportLayout layout(header.size(), lines, body.RowsPerLine(), bottom - firstRow, body.rowHeight);
    const auto pageNumber = static_cast<std::size_t>(page.number);
    const PSequenceReportLayout::Page content = layout.GetPage(pageNumber);
    long y = firstRow;
    for (std::size_t index = 0; index < content.headerCount; ++index, y += body.rowHeight)
        DrawText(port, left, y, header[content.firstHeader + index]);
    for (std::size_t index = 0; index < content.lineCount; ++index, y += body.RowsPerLine() * body.rowHeight)
        DrawSequenceLine(port, body, content.firstLine + index, left, y);
    if (pageNumber + 1 < layout.GetPageCount())
        page.AskForNext();
}
