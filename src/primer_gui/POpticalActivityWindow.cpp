/*
 * Lays out a small table of captions and figures for a primer pair and runs it as a modal dialog.
 * The constructor does all of it in one pass: it builds the grid, fills one column for each
 * primer, adds the OK and Help buttons and enters the modal loop. The buttons' commands therefore
 * reach DoCommand while the constructor is still running.
 */
#include "primer_gui/POpticalActivityWindow.h"

#include "common/CommandIds.h"
#include "common/PNumberText.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PCVariableGrid.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"


namespace {

// Commands the window lets pass without effect.
constexpr long kIgnoredCommands[] = {20002, 20003};

PWR_CText* Cell(PWR_CVariableGrid& grid, const std::string& text, int row, int column)
{
    auto* cell = new PWR_CText(&grid, PWR_CPoint(0, 0), text);
    grid.Insert(cell, row, column);
    return cell;
}

// "Activity (µg/OD)": the µ is the Symbol font's m.
PWR_CSubview* MicrogramsLabel(PWR_CVariableGrid& grid)
{
    // Each piece starts at the right edge of the one before it, so the caption stays joined
    // whatever widths the fonts give. The symbol's environment is a copy of the bracket's with
    // another font, so its other settings agree with its neighbours'.
    auto* label = new PWR_CSubview(&grid, PWR_CRect(0, 0, 100, 18));
    auto* word = new PWR_CText(label, PWR_CPoint(0, 0), "Activity");
    auto* bracket = new PWR_CText(label, PWR_CPoint(word->GetFrame().right + 5, 1), "(");
    PWR_CEnvironment symbol = bracket->GetEnvironment();
    symbol.SetFont(PCGlobalUser::Current().GetSymbol());
    auto* micro = new PWR_CText(label, PWR_CPoint(bracket->GetFrame().right, 1), "m", symbol);
    new PWR_CText(label, PWR_CPoint(micro->GetFrame().right, 1), "g/OD)");
    return label;
}

}  // namespace

POpticalActivityWindow::POpticalActivityWindow(const PPair& pair)
    : PWR_PCWindow(nullptr, MakeScreenRect(395, 185), "Activity", WSF_NO_MENUBAR, W_MODAL)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    const PWR_CRect frame = GetLocalFrame();
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(frame.left, frame.top, frame.right, frame.bottom - 3));
    // The grid's size is the sum of its parts: 150 + 95 + 125 = 370 wide and 4 rows of 30 = 120
    // high. A column width or row height changed below must be changed here too.
    auto* grid = new PWR_PCVariableGrid(panel, PWR_CRect(10, 10, 10 + 150 + 95 + 125, 10 + 4 * 30), 4, 3);
    grid->SetDefaultRowHeight(30);
    grid->SetDefaultColWidth(120);
    for (int row = 0; row < 4; ++row)
        grid->SetRowHeight(row, 30);
    grid->SetColWidth(0, 150);
    grid->SetColWidth(1, 95);
    grid->SetColWidth(2, 125);
    grid->SetPlacementOffset(PWR_CPoint(5, 8));
    AddLabels(*grid);
    grid->SetPlacementOffset(PWR_CPoint(2, 0));
    AddFigures(*grid, *pair.GetSense(), 1);
    AddFigures(*grid, *pair.GetAntisense(), 2);
    const UNITS buttons = grid->GetFrame().bottom + 8;
    auto* ok = new PWR_CButton(panel, PWR_CPoint(100, buttons), 900, CommandIds::kOkCommand);
    new PWR_CButton(panel, PWR_CPoint(220, buttons), 902, CommandIds::kHelpCommand);
    ok->SetKeyFocus();
    // Comes last because the window must be complete before it runs. C++ calls the overrides of
    // the class under construction, so a class derived from this one would not get its own
    // DoCommand or DoKey called in here.
    DoModal();
}

void POpticalActivityWindow::AddLabels(PWR_CVariableGrid& grid)
{
    Cell(grid, "Molecular Wt. (g/mol)", 1, 0);
    Cell(grid, "Activity (nmoles/OD) ", 2, 0);
    grid.Insert(MicrogramsLabel(grid), 3, 0);
    Cell(grid, "Sense Primer", 0, 1);
    Cell(grid, "Anti-sense Primer", 0, 2);
}

// The rows must match the captions that AddLabels puts in column 0.
void POpticalActivityWindow::AddFigures(PWR_CVariableGrid& grid, const PCPrimer& primer, int column)
{
    Cell(grid, Figure(primer.GetMolecularWeight()), 1, column);
    Cell(grid, Figure(primer.GetNmolesPerOD()), 2, column);
    Cell(grid, Figure(primer.GetMicrogramsPerOD()), 3, column);
}

std::string POpticalActivityWindow::Figure(float value)
{
    return PNumberText::Of("%.1f", double(value));
}

void POpticalActivityWindow::DoCommand(long command, void* data)
{
    // Checked first, so that these commands do not reach the base class either.
    for (long ignored : kIgnoredCommands)
        if (command == ignored)
            return;
    if (command == CommandIds::kOkCommand)
        Close();
    else if (command == CommandIds::kHelpCommand)
        PCGlobalUser::Current().ShowHelpTopic(kHelpTopic);
    else
        PWR_PCWindow::DoCommand(command, data);
}

void POpticalActivityWindow::DoKey(const PWR_CKey& key)
{
    DialogDoKey(*this, key);
}
