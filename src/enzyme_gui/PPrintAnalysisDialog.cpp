#include "enzyme_gui/PPrintAnalysisDialog.h"

#include "enzyme/ArrangeSiteLabels.h"
#include "enzyme/FirstBaseNumber.h"
#include "enzyme/PAnalysisReportLayout.h"

#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PNRadioButton.h"
#include "widgets/PPositionRuler.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Layout = PAnalysisReportLayout;

} // namespace

PPrintAnalysisDialog::PPrintAnalysisDialog(PSiteSearchResult shown, std::string sequenceName)
    : PReportDialog(nullptr, MakeScreenRect(250, 130),
                    shown.kind == PEnzymeList::motifs ? "Print Motif Analysis" : "Print Restriction Enzyme Analysis",
                    WSF_NO_MENUBAR, W_MODAL),
      result(std::move(shown)), kind(result.kind), sequenceName(std::move(sequenceName))
{
    BuildControls();
    DoModal();
}

void PPrintAnalysisDialog::BuildControls()
{
    sectionGroup = new PCRadioGroup(this, PWR_CPoint(10, 5), true, "Analysis:");
    tableButton = sectionGroup->AddButton(PWR_CPoint(8, 5), "Table", NULLcmd);
    sequenceButton = sectionGroup->AddButton(PWR_CPoint(8, 35), "Sequence", NULLcmd);
    absentButton = sectionGroup->AddButton(PWR_CPoint(8, 65), kind == PEnzymeList::motifs ? "Motifs Absent" : "Non-cutters",
                                           NULLcmd);
    // Room between the buttons and the frame.
    sectionGroup->SetBorderSpace(8);
    sectionGroup->SetSelectedButton(tableButton);
    const UNITS buttonsX = sectionGroup->GetFrame().Right() + 20;
    new PWR_CButton(this, PWR_CPoint(buttonsX, 25), 936, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(buttonsX, 70), 901, CommandIds::kCancelCommand);
    if (result.hits.empty()) {
        sectionGroup->GetButton(tableButton)->Disable();
        sectionGroup->GetButton(sequenceButton)->Disable();
        sectionGroup->SetSelectedButton(absentButton);
    }
    if (result.absent.empty())
        sectionGroup->GetButton(absentButton)->Disable();
}

void PPrintAnalysisDialog::PrintReport()
{
    overflowAsked = false;
    PReportDialog::PrintReport();
}

void PPrintAnalysisDialog::DrawPage(const Page& page)
{
    DrawTitle(page, kind == PEnzymeList::motifs ? "Motif Analysis" : "Restriction Enzyme Analysis", sequenceName);
    const long chosen = sectionGroup->GetSelectedButton();
    if (chosen == sequenceButton)
        DrawSequenceSection(page.port, page, page.number);
    else if (chosen == tableButton)
        DrawTableSection(page.port, page, page.number);
    else
        DrawNonCutterSection(page.port, page, page.number);
}

bool PPrintAnalysisDialog::ContinueWithoutLabels()
{
    if (overflowAsked)
        return true;
    if (xvt_dm_post_ask("Continue", "Cancel", nullptr,
                        "All %s do not fit on page. Only those that fit on page will be printed.",
                        kind == PEnzymeList::motifs ? "motifs" : "enzymes") != RESP_DEFAULT)
        return false;
    overflowAsked = true;
    return true;
}

void PPrintAnalysisDialog::DrawSequenceSection(WINDOW port, const Page& page, long p)
{
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    const long h = LineHeight(port);
    const long top = 3 * page.step;
    const long bottom = page.height - page.step / 2;
    const std::string& text = result.sequence;
    const std::size_t lineCount = (text.size() + Layout::basesPerLine - 1) / Layout::basesPerLine;
    const std::vector<PEnzymeSites2> labels =
        ArrangeSiteLabels(result.hits, static_cast<std::int32_t>(Layout::basesPerLine));
    std::vector<long> lineLevels(lineCount, 0);
    for (const PEnzymeSites2& label : labels) {
        const std::size_t line = label.GetPosition() / Layout::basesPerLine;
        if (line < lineCount)
            lineLevels[line] = std::max(lineLevels[line], label.GetLevel());
    }
    const auto pages = Layout::SequencePages(lineLevels, top, bottom, h);
    if (p >= static_cast<long>(pages.size()))
        return;
    const long firstBase = GetCurrentFirstBaseNumber();
    for (const Layout::SequenceBlock& block : pages[static_cast<std::size_t>(p)]) {
        // Cancel ends the report with what this page holds so far.
        if (block.shortened && !ContinueWithoutLabels())
            return;
        const std::size_t start = block.line * Layout::basesPerLine;
        const std::string letters = text.substr(start, Layout::basesPerLine);
        const double c = static_cast<double>(xvt_dwin_get_text_width(port, letters)) /
                         static_cast<double>(std::max<std::size_t>(1, letters.size()));
        xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
        PPositionRuler::PrintRuler(port, PWR_CPoint(static_cast<UNITS>(page.margin - c), static_cast<UNITS>(block.top - h / 2)),
                                   static_cast<long>(start), static_cast<long>(letters.size()), true,
                                   static_cast<float>(c), static_cast<float>(h), firstBase);
        const long baseline = block.top + 2 * h;
        DrawText(port, page.margin, baseline, letters);
        long markedPosition = -1;
        // Labels run from the highest position down; the first at a position draws the mark.
        for (const PEnzymeSites2& label : labels) {
            const auto position = static_cast<long>(label.GetPosition());
            if (position < static_cast<long>(start) || position >= static_cast<long>(start + Layout::basesPerLine) ||
                label.GetLevel() > block.levels)
                continue;
            const long x = page.margin + static_cast<long>(static_cast<double>(position - static_cast<long>(start)) * c);
            if (position != markedPosition) {
                const long wing = static_cast<long>(0.2 * c);
                DrawLine(port, x - wing, baseline + h / 2, x, baseline);
                DrawLine(port, x, baseline, x + wing, baseline + h / 2);
                DrawLine(port, x, baseline, x, baseline + label.GetLevel() * h);
                markedPosition = position;
            }
            DrawText(port, x, baseline + (label.GetLevel() + 1) * h, label.GetName());
        }
    }
    if (p + 1 < static_cast<long>(pages.size()))
        page.AskForNext();
}

void PPrintAnalysisDialog::DrawTableSection(WINDOW port, const Page& page, long p) const
{
    xvt_dwin_set_font(port, BoldHelvetica());
    const long h = LineHeight(port);
    const std::string siteHeader = kind == PEnzymeList::motifs ? "Motif" : "Recognition Site";
    const long c = std::max(1, xvt_dwin_get_text_width(port, siteHeader.substr(0, 1)));
    const long r = 3 * h / 2;
    const long headerY = 5 * page.step / 2 + h / 2;
    const long x0 = page.margin + c / 2;
    const long entryWidth = std::max(1, xvt_dwin_get_text_width(port, "50000  "));
    const long perRow = std::max(1L, (page.width - 2 * page.margin - 46 * c) / entryWidth);
    const long firstRowY = headerY + r;
    const long rowsPerPage = std::max(1L, (page.height - page.step / 2 - firstRowY) / r);
    const std::vector<PEnzymeSites>& hits = result.hits;
    std::vector<std::size_t> counts;
    for (const PEnzymeSites& hit : hits)
        counts.push_back(hit.positions.size());
    const auto pages = Layout::TablePages(counts, static_cast<std::size_t>(perRow), rowsPerPage);

    DrawText(port, x0, headerY, " # ");
    DrawText(port, x0 + 4 * c, headerY, "Name");
    DrawText(port, x0 + 20 * c, headerY, siteHeader);
    DrawText(port, x0 + 41 * c, headerY, "No");
    DrawText(port, x0 + 44 * c, headerY, "Position(s)");
    if (p >= static_cast<long>(pages.size()))
        return;
    const long firstBase = GetCurrentFirstBaseNumber();
    long lastRule = headerY + h / 2;
    for (const Layout::TableRows& rows : pages[static_cast<std::size_t>(p)]) {
        const PEnzymeSites& hit = hits[rows.item];
        const long y = firstRowY + rows.firstRow * r;
        DrawText(port, x0, y, std::to_string(rows.item + 1));
        DrawText(port, x0 + 4 * c, y, hit.itemName);
        DrawText(port, x0 + 20 * c, y, hit.itemSite);
        DrawText(port, x0 + 41 * c, y, std::to_string(hit.positions.size()));
        for (std::size_t entry = 0; entry < hit.positions.size(); ++entry) {
            const long row = static_cast<long>(entry) / perRow;
            if (row >= rowsPerPage)
                break;
            const long x = x0 + 44 * c + (static_cast<long>(entry) % perRow) * entryWidth;
            const bool last = entry + 1 == hit.positions.size();
            DrawText(port, x, y + row * r,
                     std::to_string(PSeqNumbering::NumberOf(firstBase, hit.positions[entry])) + (last ? "." : ","));
        }
        lastRule = y + (std::min(rows.rows, rowsPerPage) - 1) * r + h / 2;
        DrawLine(port, page.margin, lastRule, page.width - page.margin, lastRule);
    }
    const long headerTop = headerY - h;
    DrawLine(port, page.margin, headerTop, page.width - page.margin, headerTop);
    for (const long x : {page.margin, page.margin + 4 * c, page.margin + 20 * c, page.margin + 41 * c,
                         page.margin + 44 * c, page.width - page.margin})
        DrawLine(port, x, headerTop, x, lastRule);
    if (p + 1 < static_cast<long>(pages.size()))
        page.AskForNext();
}

void PPrintAnalysisDialog::DrawNonCutterSection(WINDOW port, const Page& page, long p) const
{
    xvt_dwin_set_font(port, BoldHelvetica());
    const long h = LineHeight(port);
    const std::string heading = kind == PEnzymeList::motifs ? "Motifs which do NOT cut the sequence:"
                                                            : "Enzymes which do NOT cut the sequence:";
    const long headingY = 5 * page.step / 2;
    DrawText(port, page.margin, headingY, heading);
    const long c = std::max(1, xvt_dwin_get_text_width(port, heading.substr(0, 1)));
    const long columnWidth = (page.width - 2 * page.margin) / static_cast<long>(Layout::nonCutterColumns);
    const long firstY = headingY + 3 * h / 2;
    const long perColumn = std::max(1L, (page.height - page.step / 2 - h - firstY) / h + 1);
    const std::vector<std::string>& absent = result.absent;
    const std::size_t perPage = Layout::nonCutterColumns * static_cast<std::size_t>(perColumn);
    const std::size_t first = static_cast<std::size_t>(p) * perPage;
    for (std::size_t entry = first; entry < absent.size() && entry < first + perPage; ++entry) {
        const long slot = static_cast<long>(entry - first);
        const long x = page.margin + (slot / perColumn) * columnWidth;
        const long y = firstY + (slot % perColumn) * h;
        DrawText(port, x, y, std::to_string(entry + 1) + ".");
        DrawText(port, x + 6 * c, y, absent[entry]);
    }
    if (p + 1 < static_cast<long>(Layout::NonCutterPages(absent.size(), static_cast<std::size_t>(perColumn))))
        page.AskForNext();
}
