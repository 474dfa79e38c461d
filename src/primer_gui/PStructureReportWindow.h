#pragma once
// A report window of the design document: every hairpin, dimer or false priming site of one
// primer of the current pair, or the pair's cross dimers, most stable first, each drawn as a
// structure panel under its number. It keeps no pointer to a primer or pair: it reads the
// owner's current pair whenever it is filled, and keeps only texts for printing.
#include "primer_gui/PDependentWindow.h"
#include "primer_gui/PReportOwner.h"
#include "primer/PReportPrintLines.h"

#include <functional>
#include <string>
#include <vector>

class PWR_CScroller;
class PWR_PShadowRect;
class RWSortedVector;

class PStructureReportWindow : public PDependentWindow {
public:
    static constexpr int kCrossDimers = 3;
    static constexpr int kMinWidth = 360;
    static constexpr int kMinHeight = 240;

    // Opens the report of a kind (0 hairpin, 1 dimer, 2 false priming site) for the sense or the
    // anti-sense primer of the owner's current pair, or brings the open one forward, and fills
    // it; none when the pair lacks that primer.
    static PStructureReportWindow* OpenStructureReport(PReportOwner& owner, bool sense, int kind);
    // The same for the cross dimers of a list, or of the current pair when list is null; a list's
    // report shows the notes of members whose cross dimers were not looked for above them.
    static PStructureReportWindow* OpenCrossDimerReport(PReportOwner& owner, const RWSortedVector* list,
                                                        std::vector<std::string> uncheckedNotes = {});
    static std::string Title(bool sense, int kind);

    // Shows the owner's current pair anew; a window whose primer or list is gone closes.
    void Refresh();
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    // Esc closes the report, as the title bar's close button does.
    void DoKey(const PWR_CKey& key) override;
    void DoPrintDraw(const PWR_CRect& clip) override;
    // The texts it prints, one block for each entry.
    const std::vector<PReportPrintLines::Block>& GetPrintBlocks() const { return printBlocks; }

private:
    PStructureReportWindow(PReportOwner& owner, PReportOwner::Report report, const std::string& title, bool sense,
                           int kind);
    static PStructureReportWindow* Open(PReportOwner& owner, PReportOwner::Report report, bool sense, int kind);
    // The title before the model is named after it.
    static std::string TitleOf(bool sense, int kind);
    // False when the pair lacks what the window shows.
    bool Fill(const RWSortedVector* crossDimers);
    // What prints when the list is empty because the model in force cannot align a primer.
    void PrintWhyNone(const std::string& reason);
    void DisableForeignItems();
    // A new window opens wide enough for its longest strand, within the screen, and its title.
    void WidenToEntries();
    PWR_CScroller& MakeScroller(UNITS panelInset);
    // The unchecked notes, a line each, at the scroller's top; the height they take.
    UNITS AddNotes(PWR_CScroller& scroller) const;
    // The entries from top down.
    void AddEntries(PWR_CScroller& scroller, UNITS top, std::size_t count, bool numbered,
                    const std::function<void(PWR_CSubview&, std::size_t)>& draw);
    void PrintPage(WINDOW port, long pageNumber);

    PReportOwner& owner;
    bool sense;
    int kind;
    bool ownList = true;
    bool widened = false;
    PWR_PShadowRect* panel = nullptr;
    std::vector<PReportPrintLines::Block> printBlocks;
    std::vector<std::string> uncheckedNotes;
};
