/*
 * Builds, fills and prints a scrolling report of one primer's structures or of cross dimers. Both
 * opening functions go through Open, which brings forward the window registered with the owner or
 * makes a new one, and then call Fill. Fill rebuilds the panel from the owner's current pair or a
 * given list and stores the same entries as text in printBlocks. The screen shows the panel's
 * child views while printing reads only printBlocks, so each fill has to renew both. Refresh fills
 * again, or closes the window when that is not possible.
 */
#include "primer_gui/PStructureReportWindow.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CScroller.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CUnits.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dwin.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PReportPages.h"
#include "primer/ThermodynamicModelNote.h"
#include "primer_gui/PStructurePanel.h"
#include "print/PWR_CPrintMgr.h"
#include "print/PWR_CViewPrinter.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPrintPage.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

constexpr int kWidth = 350;
constexpr int kHeight = 325;
// Entries are 78 high and start 70 apart, 40 in from the numbers.
constexpr UNITS kEntryHeight = 78;
// Less than the entry height, so neighbours overlap by 8: the first entry covers 0 to 78, the
// second 70 to 148.
constexpr UNITS kEntryStep = 70;
constexpr UNITS kEntryLeft = 40;
constexpr UNITS kEntryRight = 1200;
constexpr UNITS kNumberLeft = 10;
// Measured up from an entry's bottom, which puts the number 17 below the entry's top.
constexpr UNITS kNumberLift = 61;
constexpr UNITS kNoteLineStep = 18;
// Room for the scroller's vertical bar and a margin when the window widens to its entries.
constexpr UNITS kBarAndMargin = 16 + 10;
// A widened window keeps this far from the screen's sides.
constexpr UNITS kScreenMargin = 40;

// Indexed by kind, then 0 for sense and 1 for anti-sense. Cross dimers (kind 3) have no row and
// must not be looked up here.
const PReportOwner::Report kReports[3][2] = {
    {PReportOwner::kSenseHairpinReport, PReportOwner::kAntisenseHairpinReport},
    {PReportOwner::kSenseDimerReport, PReportOwner::kAntisenseDimerReport},
    {PReportOwner::kSenseFalsePrimingReport, PReportOwner::kAntisenseFalsePrimingReport},
};

// Indexed by kind 0 to 2 only; TitleOf catches cross dimers before they get here.
const char* const kTitles[3] = {"Hairpin Report", "Dimer Report", "False Priming Sites Report"};

// Items of the design menu bar that mean nothing in a report window.
constexpr long kForeignItems[] = {
    CommandIds::kFindItem,          CommandIds::kFindNextItem,          CommandIds::kGoToItem,
    CommandIds::kTmGraphItem,       CommandIds::kGcGraphItem,           CommandIds::kStabilityGraphItem,
    CommandIds::kMinorityConsensusItem, CommandIds::kMajorityConsensusItem, CommandIds::kAntisensePrimerItem,
    CommandIds::kSensePrimerItem,   CommandIds::kCopyPrimerMenu,
};

PCPrimer* PrimerOf(const PPair* pair, bool sense)
{
    // Null both when there is no pair and when the pair lacks that primer, so callers need a
    // single test.
    return pair == nullptr ? nullptr : sense ? pair->GetSense() : pair->GetAntisense();
}

}  // namespace

PStructureReportWindow::PStructureReportWindow(PReportOwner& owner, PReportOwner::Report report,
                                               const std::string& title, bool sense, int kind)
    : PDependentWindow(&owner.GetReportDocument(), MakeScreenRect(kWidth, kHeight), title, WSF_SIZE | WSF_CLOSE, W_DOC,
                       CommandIds::kDesignMenuBar),
      owner(owner),
      sense(sense),
      kind(kind)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    // Registers the window under its report, which is how Open finds it again instead of making a
    // second one.
    owner.SetReportWindow(report, this);
}

std::string PStructureReportWindow::Title(bool sense, int kind)
{
    return std::string(kTitles[kind]) + (sense ? " (Sense Primer)" : " (Anti-sense Primer)");
}

std::string PStructureReportWindow::TitleOf(bool sense, int kind)
{
    return kind == kCrossDimers ? "Cross Dimer Report" : Title(sense, kind);
}

PStructureReportWindow* PStructureReportWindow::OpenStructureReport(PReportOwner& owner, bool sense, int kind)
{
    // Tested before Open, so that no window appears for a primer that is not there.
    if (PrimerOf(owner.GetCurrentPair(), sense) == nullptr)
        return nullptr;
    PStructureReportWindow* window = Open(owner, kReports[kind][sense ? 0 : 1], sense, kind);
    window->Fill(nullptr);
    return window;
}

PStructureReportWindow* PStructureReportWindow::OpenCrossDimerReport(PReportOwner& owner, const RWSortedVector* list,
                                                                     std::vector<std::string> uncheckedNotes)
{
    if (owner.GetCurrentPair() == nullptr && list == nullptr)
        return nullptr;
    PStructureReportWindow* window = Open(owner, PReportOwner::kCrossDimerReport, true, kCrossDimers);
    // A given list is not kept, so only a window on the pair's own cross dimers can be filled
    // again by Refresh.
    window->ownList = list == nullptr;
    // Has to be set before Fill, which puts the notes both into the scroller and into the printed
    // blocks.
    window->uncheckedNotes = std::move(uncheckedNotes);
    window->Fill(list);
    return window;
}

PStructureReportWindow* PStructureReportWindow::Open(PReportOwner& owner, PReportOwner::Report report, bool sense,
                                                     int kind)
{
    auto* window = dynamic_cast<PStructureReportWindow*>(owner.GetReportWindow(report));
    if (window != nullptr && owner.IsWindowOpen(window)) {
        owner.BringToFront(window);
        return window;
    }
    window = new PStructureReportWindow(owner, report, WithThermodynamicModel(TitleOf(sense, kind)), sense, kind);
    window->Show();
    owner.BringToFront(window);
    return window;
}

void PStructureReportWindow::Refresh()
{
    // For a given list the first test already closes the window and Fill is not called.
    if (!ownList || !Fill(nullptr))
        Close();
}

bool PStructureReportWindow::Fill(const RWSortedVector* crossDimers)
{
    const PPair* pair = owner.GetCurrentPair();
    PCPrimer* primer = kind == kCrossDimers ? nullptr : PrimerOf(pair, sense);
    // Cross dimers need a pair or a list, the other kinds need their primer. Returning here leaves
    // the old panel and printed blocks untouched.
    if (kind == kCrossDimers ? pair == nullptr && crossDimers == nullptr : primer == nullptr)
        return false;
    // Filled again when the preferences change, so the title follows the model.
    const bool retitled = NameTheModelInForce(TitleOf(sense, kind));
    SetMinSize(kMinWidth, kMinHeight);
    DisableForeignItems();
    // A fresh list replaces the old one.
    delete std::exchange(panel, nullptr);
    const int firstBase = owner.GetFirstBaseNumber();
    if (kind == kCrossDimers) {
        // A given list is not the current pair's: its members' notes say what was not looked for.
        const PPair emptyPair;
        // The draw function below holds this by reference. Both the pair and emptyPair outlive it,
        // because AddEntries makes its calls before returning.
        const PPair& source = pair != nullptr && crossDimers == nullptr ? *pair : emptyPair;
        const RWSortedVector* list = crossDimers != nullptr ? crossDimers : source.GetCrossDimers();
        const std::size_t count = list ? std::min(list->entries(), PReportPrintLines::kMaxEntries) : 0;
        PWR_CScroller& scroller = MakeScroller(5);
        // With an empty list one entry is still drawn, without a number, to say that none was
        // found. The height returned by AddNotes is where the first entry starts.
        AddEntries(scroller, AddNotes(scroller), std::max<std::size_t>(count, 1), count > 0,
                   [&source, list](PWR_CSubview& entry, std::size_t index) {
                       PStructurePanel::Items items{};
                       PStructurePanel::DrawStructureReportText(entry, items);
                       PStructurePanel::DrawCrossDimers(items, source, list, index);
                   });
        printBlocks = PReportPrintLines::CrossDimerBlocks(source, list);
        // PrintWhyNone may replace all the blocks, so the notes go in front only after it.
        if (count == 0)
            PrintWhyNone(PStructurePanel::Unaligned({source.GetSense(), source.GetAntisense()}));
        if (!uncheckedNotes.empty())
            printBlocks.insert(printBlocks.begin(), uncheckedNotes);
    } else {
        const RWSortedVector* list = primer->GetStructures(kind);
        const std::size_t count = list ? std::min(list->entries(), PReportPrintLines::kMaxEntries) : 0;
        PWR_CScroller& scroller = MakeScroller(2);
        AddEntries(scroller, 0, std::max<std::size_t>(count, 1), count > 0,
                   [this, primer, pair, firstBase](PWR_CSubview& entry, std::size_t index) {
                       PStructurePanel::Items items{};
                       PStructurePanel::DrawStructureReportText(entry, items);
                       PStructurePanel::DrawStructures(items, *primer, kind, int(index), pair, firstBase);
                   });
        printBlocks = PReportPrintLines::StructureBlocks(*primer, kind, pair, firstBase);
        if (count == 0)
            PrintWhyNone(PStructurePanel::Unaligned({primer}));
    }
    // Entries are measured on the first fill only. A later fill does not widen to them again, and
    // considers the title only when the model has changed it.
    if (!widened) {
        WidenToEntries();
        WidenToTitle();
        widened = true;
    } else if (retitled) {
        WidenToTitle();
    }
    DrawNow();
    return true;
}

void PStructureReportWindow::PrintWhyNone(const std::string& reason)
{
    // An empty reason keeps the blocks already made; otherwise the reason becomes the only block,
    // with one line.
    if (!reason.empty())
        printBlocks = {{reason}};
}

void PStructureReportWindow::WidenToEntries()
{
    // MakeScroller makes the scroller as a child of the panel, and this relies on it being the
    // first.
    const auto* scroller = dynamic_cast<const PWR_CScroller*>(panel->GetSubviews().front());
    UNITS contentRight = 0;
    for (const PWR_CView* view : scroller->GetSubviews()) {
        const auto* entry = dynamic_cast<const PWR_CSubview*>(view);
        if (entry == nullptr)
            continue;
        // Every entry frame reaches to kEntryRight whatever it holds, so the items are measured
        // instead. Their frames are relative to the entry: an item ending at 500 in an entry at 40
        // reaches 540.
        for (const PWR_CView* item : entry->GetSubviews())
            contentRight = std::max(contentRight, entry->GetFrame().left + item->GetFrame().right);
    }
    // The width the window needs around the scroller, to be added to that of the content.
    const UNITS chrome = GetLocalFrame().Width() - scroller->GetFrame().Width();
    const PWR_CUnits* units = PWR_CUnits::GetGlobalUnits();
    const UNITS screen = units->PhysicalToLogicalH(int(xvt_vobj_get_attr(nullptr, ATTR_SCREEN_WIDTH)));
    // Content to 540 with 14 around it asks for 540 + 14 + 26 = 580; a screen 1024 wide would cap
    // it at 944.
    const UNITS wanted = std::min(contentRight + chrome + kBarAndMargin, screen - 2 * kScreenMargin);
    if (wanted > GetLocalFrame().Width())
        Size(MakeScreenRect(int(wanted), kHeight));
}

void PStructureReportWindow::DisableForeignItems()
{
    PWR_CMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    for (long item : kForeignItems)
        if (bar->HasItem(item))
            bar->SetEnabled(item, false);
    // The design menu bar keeps its print item for the windows that print their list.
    bar->SetEnabled(CommandIds::kPrintItem, true);
    bar->DoUpdate();
}

PWR_CScroller& PStructureReportWindow::MakeScroller(UNITS panelInset)
{
    const PWR_CRect frame = GetLocalFrame();
    // Kept in the member so that the next Fill can delete it before building another.
    panel = new PWR_PShadowRect(this, PWR_CRect(frame.left + panelInset, frame.top + panelInset,
                                                frame.right - panelInset, frame.bottom - panelInset));
    panel->SetGlue(ALLSTICKY);
    const PWR_CRect inside = panel->GetLocalFrame();
    auto* scroller = new PWR_CScroller(
        panel, PWR_CRect(inside.left + 5, inside.top + 5, inside.right - 5, inside.bottom - 5), 0, 0);
    // Starts small, as AddNotes and AddEntries enlarge it for each frame they add.
    scroller->SetVirtualSize(100, 10);
    scroller->IScroller(true, true, false, 10, 150);
    scroller->SetGlue(ALLSTICKY);
    return *scroller;
}

UNITS PStructureReportWindow::AddNotes(PWR_CScroller& scroller) const
{
    UNITS top = 0;
    for (const std::string& note : uncheckedNotes) {
        auto* line = new PWR_CText(&scroller, PWR_CPoint(kNumberLeft, top), note);
        scroller.EnlargeToFit(line->GetFrame());
        top += kNoteLineStep;
    }
    // Half a line more keeps the first entry's title clear of the last note.
    return uncheckedNotes.empty() ? 0 : top + kNoteLineStep / 2;
}

void PStructureReportWindow::AddEntries(PWR_CScroller& scroller, UNITS top, std::size_t count, bool numbered,
                                        const std::function<void(PWR_CSubview&, std::size_t)>& draw)
{
    for (std::size_t i = 0; i < count; ++i) {
        // From top 0 the bottoms are 78, 148, 218 and so on.
        const UNITS bottom = top + kEntryHeight + kEntryStep * UNITS(i);
        if (numbered) {
            char number[16];
            std::snprintf(number, sizeof number, "%i.", int(i + 1));
            new PWR_CText(&scroller, PWR_CPoint(kNumberLeft, bottom - kNumberLift), number);
        }
        auto* entry = new PWR_CSubview(&scroller, PWR_CRect(kEntryLeft, bottom - kEntryHeight, kEntryRight, bottom));
        draw(*entry, i);
        scroller.EnlargeToFit(entry->GetFrame());
    }
}

void PStructureReportWindow::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem == CommandIds::kPrintItem) {
        // Without an application nothing prints, but the command still counts as handled and is
        // not passed on.
        if (PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication())
            PWR_CViewPrinter::Print(*this, application->GetPrintRecord(), GetTitle());
        return;
    }
    PDependentWindow::DoMenuCommand(menuItem, shift, control);
}

void PStructureReportWindow::DoKey(const PWR_CKey& key)
{
    if (key.GetVirtualKey() == K_ESC)
        HandleCloseRequest();
    else
        PDependentWindow::DoKey(key);
}

void PStructureReportWindow::DoPrintDraw(const PWR_CRect&)
{
    PWR_CPrintMgr* manager = PWR_CGlobalClassLib::GetPrintMgr();
    WINDOW port = GetXVTWindow();
    if (port == nullptr || manager == nullptr)
        return;
    // Pages count from 0, and a negative number from the manager is taken as the first page.
    PPrintPage::DrawInPrinterUnits([&] { PrintPage(port, std::max(0L, manager->GetPgNum())); });
}

void PStructureReportWindow::PrintPage(WINDOW port, long pageNumber)
{
    const PPrintPage page = PPrintPage::Query();
    const long left = page.Margin();
    const long top = page.Step();
    PWR_CFont heading = PCGlobalUser::Current().GetBoldHelvetica();
    // The enlarged size is cut to a whole number: 12 becomes 14.
    heading.SetSize(int(1.2 * heading.GetSize()));
    xvt_dwin_set_font(port, heading);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    xvt_dwin_draw_text(port, int((page.width - xvt_dwin_get_text_width(port, GetTitle())) / 2), int(top), GetTitle());

    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(port, &leading, &ascent, &descent);
    // At least 1, since the rows per page are found by dividing by it.
    const long rowHeight = std::max(1, leading + ascent + descent);
    const long firstRow = 5 * top / 2;
    // With a step of 100, a page height of 3300 and rows of 40, text starts at 250 and (3300 - 50
    // - 250) / 40 = 75 rows fit.
    const long rowsPerPage = std::max(1L, (page.height - top / 2 - firstRow) / rowHeight);
    std::vector<std::size_t> blockRows;
    // The extra row is the blank one drawn after each block below; the two must agree or the page
    // breaks drift from what is drawn.
    for (const auto& block : printBlocks)
        blockRows.push_back(block.size() + 1);
    const PReportPages pages(blockRows, std::size_t(rowsPerPage));
    const PReportPages::Page content = pages.GetPage(std::size_t(pageNumber));
    long y = firstRow;
    // Goes by whole blocks, so an entry's lines are not divided between pages.
    for (std::size_t block = content.firstBlock; block < content.firstBlock + content.blockCount; ++block) {
        for (const std::string& line : printBlocks[block]) {
            xvt_dwin_draw_text(port, int(left), int(y), line);
            y += rowHeight;
        }
        y += rowHeight;
    }
    // The page count is worked out only while drawing, so each page extends the run by one. Of
    // three pages, page 0 sets the last to 1, page 1 sets it to 2, and page 2 leaves it.
    if (std::size_t(pageNumber) + 1 < pages.GetPageCount())
        PWR_CGlobalClassLib::GetPrintMgr()->SetLastPg(pageNumber + 1);
}
