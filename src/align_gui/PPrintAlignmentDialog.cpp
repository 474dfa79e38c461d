#include "align_gui/PPrintAlignmentDialog.h"

#include "align/MSAlignmentSet.h"
#include "align/PAlignmentReportLayout.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_dwin.h"
#include "print/PWR_CPrintMgr.h"
#include "print/PWR_CViewPrinter.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPrintPage.h"

#include <algorithm>

namespace {

constexpr std::size_t kRulerLength = 130;

void DrawLine(WINDOW port, long x1, long y1, long x2, long y2)
{
    xvt_dwin_draw_set_pos(port, {static_cast<int>(x1), static_cast<int>(y1)});
    xvt_dwin_draw_line(port, {static_cast<int>(x2), static_cast<int>(y2)});
}

std::string Padded(std::string text, std::size_t length)
{
    text.resize(std::max(text.size(), length), ' ');
    return text;
}

} // namespace

// What every block of a page is drawn with, in the print window's device units.
struct PPrintAlignmentDialog::Page {
    WINDOW port = nullptr;
    long width = 0;
    long left = 0;
    long lineHeight = 1;
    long letters = 0;
    double charWidth = 1;
    long divider = 0;
    long groupPitch = 1;
    std::size_t groupSize = 10;
    std::size_t groups = 7;
    bool majority = false;
    bool minority = false;

    std::size_t Columns() const { return groupSize * groups; }
    long GroupX(std::size_t group) const
    {
        return static_cast<long>(static_cast<double>(letters) + static_cast<double>(group * groupPitch) + charWidth + 20);
    }
};

PPrintAlignmentDialog::PPrintAlignmentDialog(PSequenceDoc& doc)
    : PWR_PCWindow(nullptr, MakeScreenRect(205, 170), "Print Alignment", WSF_NO_MENUBAR, W_MODAL, 0,
                   DialogParentWindow()),
      doc(doc)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(15, 15, 190, 95), "Print Alignment with:");
    majorityBox = new PWR_NCheckBox(panel, PWR_CRect(5, 20, 170, 45), "Majority Consensus",
                                    CommandIds::kBoxCheckedCommand);
    minorityBox = new PWR_NCheckBox(panel, PWR_CRect(5, 50, 170, 75), "Minority Consensus",
                                    CommandIds::kBoxCheckedCommand);
    for (PWR_NCheckBox* box : {majorityBox, minorityBox}) {
        box->SetClearCommand(CommandIds::kBoxClearedCommand);
        box->Check();
    }
    const UNITS buttonsY = panel->GetFrame().Bottom() + 15;
    printButton = new PWR_CButton(this, PWR_CPoint(30, buttonsY), 936, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(110, buttonsY), 901, CommandIds::kCancelCommand);
    DoModal();
}

void PPrintAlignmentDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kBoxCheckedCommand:
    case CommandIds::kBoxClearedCommand:
        if (majorityBox->IsChecked() || minorityBox->IsChecked())
            printButton->Enable();
        else
            printButton->Disable();
        return;
    case CommandIds::kOkCommand:
        // Enter comes here whether or not Print is enabled.
        if (!majorityBox->IsChecked() && !minorityBox->IsChecked())
            return;
        Print();
        Close();
        return;
    case CommandIds::kCancelCommand:
        Close();
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PPrintAlignmentDialog::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}

void PPrintAlignmentDialog::Print()
{
    PWR_CViewPrinter::PrintAfterPageSetUp(*this, GetTitle());
}

void PPrintAlignmentDialog::DoPrintDraw(const PWR_CRect&)
{
    PPrintPage::DrawInPrinterUnits([this] { DrawReport(); });
}

std::string PPrintAlignmentDialog::RulerText(std::size_t firstColumn, std::size_t shownColumns, std::size_t groupSize)
{
    std::string ruler(kRulerLength, ' ');
    for (std::size_t k = 1; k <= shownColumns / 10; ++k) {
        const std::string number = std::to_string(firstColumn + 10 * k);
        const std::size_t at = (10 * k - 1) + (10 * k - 1) / groupSize;
        if (at + number.size() > ruler.size())
            ruler.resize(at + number.size(), ' ');
        ruler.replace(at, number.size(), number);
    }
    return ruler;
}

void PPrintAlignmentDialog::DrawReport()
{
    WINDOW port = GetXVTWindow();
    PWR_CPrintMgr* manager = PWR_CGlobalClassLib::GetPrintMgr();
    const MSAlignmentSet* set = doc.GetAlignmentSet();
    if (port == nullptr || manager == nullptr)
        return;
    const PPrintPage printer = PPrintPage::Query();
    Page page;
    page.port = port;
    page.width = printer.width;
    page.left = static_cast<long>(printer.width * 0.04);
    const long top = static_cast<long>(printer.height * 0.03);

    PWR_CFont title = PCGlobalUser::Current().GetBoldHelvetica();
    title.SetStyle(title.GetStyle() | XVT_FS_BOLD);
    title.SetSize(static_cast<int>(1.2 * title.GetSize()));
    xvt_dwin_set_font(port, title);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    const std::string heading = "Multiple Sequence Alignment Report";
    xvt_dwin_draw_text(port, static_cast<int>((printer.width - xvt_dwin_get_text_width(port, heading)) / 2),
                       static_cast<int>(top), heading);
    xvt_dwin_draw_text(port, static_cast<int>(page.left), static_cast<int>(2 * top), "Sequence: " + doc.GetCurrentName());
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(port, &leading, &ascent, &descent);
    page.lineHeight = std::max(1, leading + ascent + descent);
    const long firstTop = 5 * top / 2 + page.lineHeight;

    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    const long nameWidth = xvt_dwin_get_text_width(port, "WWWWWWWWWWWWWWW");
    page.charWidth = static_cast<double>(nameWidth) / 15.0;
    page.letters = page.left + nameWidth;
    page.divider = static_cast<long>(static_cast<double>(page.letters) + page.charWidth);
    page.groupSize = doc.GetGroupSize() == 3 ? 3 : 10;
    page.groups = page.groupSize == 10 ? 7 : 20;
    page.groupPitch = xvt_dwin_get_text_width(port, page.groupSize == 10 ? "GGGGGGGGGGG" : "GGGG");
    page.majority = majorityBox->IsChecked();
    page.minority = minorityBox->IsChecked();
    if (set == nullptr || set->GetLongestLength() == 0)
        return;

    const PAlignmentReportLayout layout(set->GetRowCount(), set->GetLongestLength(), page.Columns(),
                                        page.majority && page.minority, printer.height, firstTop, page.lineHeight);
    const auto pageNumber = static_cast<std::size_t>(std::max(0L, manager->GetPgNum()));
    for (const PAlignmentReportLayout::Block& block : layout.GetPage(pageNumber))
        DrawBlock(page, block.firstColumn, block.firstRow, block.rowCount, block.top);
    if (pageNumber + 1 < layout.GetPageCount())
        manager->SetLastPg(static_cast<long>(pageNumber) + 1);
}

void PPrintAlignmentDialog::DrawGroups(const Page& page, const std::string& text, long y) const
{
    for (std::size_t group = 0; group < page.groups; ++group) {
        const std::size_t first = group * page.groupSize;
        if (first >= text.size())
            break;
        xvt_dwin_draw_text(page.port, static_cast<int>(page.GroupX(group)), static_cast<int>(y),
                           text.substr(first, page.groupSize));
    }
}

// The report's consensus is worked out afresh, leaving the alignment's own strings as they are.
void PPrintAlignmentDialog::DrawBlock(const Page& page, std::size_t firstColumn, std::size_t firstRow,
                                      std::size_t rowCount, long top) const
{
    const MSAlignmentSet& set = *doc.GetAlignmentSet();
    const std::size_t columns = page.Columns();
    const std::size_t end = std::min(firstColumn + columns, set.GetShortestLength());
    MSAlignmentSet::Consensus consensus;
    if (firstColumn + 1 <= end)
        consensus = set.ConsensusOver(firstColumn + 1, end);
    const long h = page.lineHeight;
    long y = top;
    if (page.majority) {
        xvt_dwin_draw_text(page.port, static_cast<int>(page.left), static_cast<int>(y), "Majority ");
        DrawGroups(page, Padded(consensus.majority.str(), columns), y);
    }
    if (page.minority) {
        if (page.majority)
            y += h;
        xvt_dwin_draw_text(page.port, static_cast<int>(page.left), static_cast<int>(y), "Minority ");
        DrawGroups(page, Padded(consensus.minority.str(), columns), y);
    }
    const long ruleRight = static_cast<long>(static_cast<double>(page.width) - page.width * 0.04);
    const long rule = y + h / 3;
    const CPEN black{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(page.port, &black);
    DrawLine(page.port, page.divider, rule, ruleRight, rule);
    const std::size_t shown = std::min(columns, set.GetLongestLength() - firstColumn);
    xvt_dwin_draw_text(page.port, static_cast<int>(static_cast<double>(page.letters) + page.charWidth + 20),
                       static_cast<int>(rule + 0.75 * h), RulerText(firstColumn, shown, page.groupSize));
    DrawLine(page.port, page.divider, rule + h, ruleRight, rule + h);
    long baseline = rule + h;
    for (std::size_t row = firstRow + 1; row < firstRow + 1 + rowCount; ++row) {
        baseline += h;
        xvt_dwin_draw_text(page.port, static_cast<int>(page.left), static_cast<int>(baseline),
                           set.GetRowName(row).str());
        const std::string sequence = set.GetRowSequence(row).str();
        const std::string letters = firstColumn < sequence.size() ? sequence.substr(firstColumn, columns) : "";
        DrawGroups(page, Padded(letters, columns), baseline);
    }
    DrawLine(page.port, page.divider, top - h, page.divider, baseline + h / 4);
}
