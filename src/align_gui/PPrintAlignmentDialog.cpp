#include "align_gui/PPrintAlignmentDialog.h"

#include "align/MSAlignmentSet.h"
#include "align/PAlignmentReportLayout.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>

namespace {

constexpr std::size_t kRulerLength = 130;

std::string Padded(std::string text, std::size_t length)
{
    text.resize(std::max(text.size(), length), ' ');
    return text;
}

} // namespace

// What every block of a page is drawn with, in the print window's device units.
struct PPrintAlignmentDialog::Grid : Page {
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
    : PReportDialog(nullptr, MakeScreenRect(205, 170), "Print Alignment", WSF_NO_MENUBAR, W_MODAL, 0,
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
        if (AnyConsensus())
            printButton->Enable();
        else
            printButton->Disable();
        return;
    case CommandIds::kOkCommand:
        // Enter comes here whether or not Print is enabled.
        if (AnyConsensus())
            PReportDialog::DoCommand(command, data);
        return;
    default:
        PReportDialog::DoCommand(command, data);
    }
}

bool PPrintAlignmentDialog::AnyConsensus() const
{
    return majorityBox->IsChecked() || minorityBox->IsChecked();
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

void PPrintAlignmentDialog::DrawPage(const Page& page)
{
    const MSAlignmentSet* set = doc.GetAlignmentSet();
    Grid grid;
    static_cast<Page&>(grid) = page;
    DrawTitle(page, "Multiple Sequence Alignment Report", doc.GetCurrentName());
    grid.lineHeight = LineHeight(page.port);
    const long firstTop = 5 * page.step / 2 + grid.lineHeight;

    xvt_dwin_set_font(page.port, PCGlobalUser::Current().GetCourier());
    const long nameWidth = xvt_dwin_get_text_width(page.port, "WWWWWWWWWWWWWWW");
    grid.charWidth = static_cast<double>(nameWidth) / 15.0;
    grid.letters = grid.margin + nameWidth;
    grid.divider = static_cast<long>(static_cast<double>(grid.letters) + grid.charWidth);
    grid.groupSize = doc.GetGroupSize() == 3 ? 3 : 10;
    grid.groups = grid.groupSize == 10 ? 7 : 20;
    grid.groupPitch = xvt_dwin_get_text_width(page.port, grid.groupSize == 10 ? "GGGGGGGGGGG" : "GGGG");
    grid.majority = majorityBox->IsChecked();
    grid.minority = minorityBox->IsChecked();
    if (set == nullptr || set->GetLongestLength() == 0)
        return;

    const PAlignmentReportLayout layout(set->GetRowCount(), set->GetLongestLength(), grid.Columns(),
                                        grid.majority && grid.minority, page.height, firstTop, grid.lineHeight);
    const auto pageNumber = static_cast<std::size_t>(page.number);
    for (const PAlignmentReportLayout::Block& block : layout.GetPage(pageNumber))
        DrawBlock(grid, block.firstColumn, block.firstRow, block.rowCount, block.top);
    if (pageNumber + 1 < layout.GetPageCount())
        page.AskForNext();
}

void PPrintAlignmentDialog::DrawGroups(const Grid& grid, const std::string& text, long y) const
{
    for (std::size_t group = 0; group < grid.groups; ++group) {
        const std::size_t first = group * grid.groupSize;
        if (first >= text.size())
            break;
        DrawText(grid.port, grid.GroupX(group), y, text.substr(first, grid.groupSize));
    }
}

// The report's consensus is worked out afresh, leaving the alignment's own strings as they are.
void PPrintAlignmentDialog::DrawBlock(const Grid& grid, std::size_t firstColumn, std::size_t firstRow,
                                      std::size_t rowCount, long top) const
{
    const MSAlignmentSet& set = *doc.GetAlignmentSet();
    const std::size_t columns = grid.Columns();
    const std::size_t end = std::min(firstColumn + columns, set.GetShortestLength());
    MSAlignmentSet::Consensus consensus;
    if (firstColumn + 1 <= end)
        consensus = set.ConsensusOver(firstColumn + 1, end);
    const long h = grid.lineHeight;
    long y = top;
    if (grid.majority) {
        DrawText(grid.port, grid.margin, y, "Majority ");
        DrawGroups(grid, Padded(consensus.majority.str(), columns), y);
    }
    if (grid.minority) {
        if (grid.majority)
            y += h;
        DrawText(grid.port, grid.margin, y, "Minority ");
        DrawGroups(grid, Padded(consensus.minority.str(), columns), y);
    }
    const long ruleRight = static_cast<long>(static_cast<double>(grid.width) - grid.width * 0.04);
    const long rule = y + h / 3;
    const CPEN black{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(grid.port, &black);
    DrawLine(grid.port, grid.divider, rule, ruleRight, rule);
    const std::size_t shown = std::min(columns, set.GetLongestLength() - firstColumn);
    xvt_dwin_draw_text(grid.port, static_cast<int>(static_cast<double>(grid.letters) + grid.charWidth + 20),
                       static_cast<int>(rule + 0.75 * h), RulerText(firstColumn, shown, grid.groupSize));
    DrawLine(grid.port, grid.divider, rule + h, ruleRight, rule + h);
    long baseline = rule + h;
    for (std::size_t row = firstRow + 1; row < firstRow + 1 + rowCount; ++row) {
        baseline += h;
        DrawText(grid.port, grid.margin, baseline, set.GetRowName(row).str());
        const std::string sequence = set.GetRowSequence(row).str();
        const std::string letters = firstColumn < sequence.size() ? sequence.substr(firstColumn, columns) : "";
        DrawGroups(grid, Padded(letters, columns), baseline);
    }
    DrawLine(grid.port, grid.divider, top - h, grid.divider, baseline + h / 4);
}
