#include "shell/PDegenerateBasesWindow.h"

#include "shell/PMainApp.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "widgets/PCGlobalUser.h"

namespace {

constexpr long kDegenerateBasesHelpTopic = 39;

struct Symbol {
    const char* letter;
    const char* meaning;
};
constexpr Symbol kSymbols[] = {{"B", "not A"},      {"D", "not C"},           {"H", "not G"},
                               {"I", "Inosine"},    {"K", "G or T/ U"},       {"M", "A or C"},
                               {"N", "A, C, G or T/ U"}, {"R", "A or G"},     {"S", "C or G"},
                               {"V", "not T/ U"},   {"W", "A or T"},          {"Y", "C or T/ U"}};

void Cell(PWR_CVariableGrid& grid, const char* text, int row, int column)
{
    grid.Insert(new PWR_CText(&grid, PWR_CPoint(0, 0), text), row, column);
}

} // namespace

PDegenerateBasesWindow::PDegenerateBasesWindow(PWR_CDocument& document)
    : PWR_PCWindow(&document, PWR_CRect(10, 20, 280, 355), "Degenerate bases", WSF_CLOSE, W_DOC,
                   CommandIds::kMainMenuBar)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    const PWR_CRect frame = GetGlobalFrame();
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(5, 5, frame.right - 5, frame.bottom - 40));
    auto* grid = new PWR_CVariableGrid(panel, panel->GetLocalFrame().Inset(5, 5), 13, 2);
    grid->SetColWidth(0, 100);
    grid->SetColWidth(1, 150);
    grid->SetPlacementOffset(PWR_CPoint(20, 4));
    Cell(*grid, "Symbol", 0, 0);
    grid->SetPlacementOffset(PWR_CPoint(35, 4));
    Cell(*grid, "Definition", 0, 1);
    for (int row = 1; row <= 12; ++row)
        Cell(*grid, kSymbols[row - 1].letter, row, 0);
    grid->SetPlacementOffset(PWR_CPoint(45, 4));
    for (int row = 1; row <= 12; ++row)
        Cell(*grid, kSymbols[row - 1].meaning, row, 1);
    const UNITS buttons = panel->GetFrame().bottom + 3;
    auto* ok = new PWR_CButton(this, PWR_CPoint(40, buttons), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(163, buttons), 902, CommandIds::kHelpCommand);
    ok->SetKeyFocus();
    DrawNow();
}

PDegenerateBasesWindow::~PDegenerateBasesWindow()
{
    if (PMainApp* app = PMainApp::Get(); app != nullptr && app->GetDegenerateBasesWindow() == this) {
        app->ForgetDegenerateBasesWindow();
        app->RefreshMenus();
    }
}

void PDegenerateBasesWindow::DoCommand(long command, void*)
{
    if (command == CommandIds::kOkCommand)
        Close();
    else if (command == CommandIds::kHelpCommand)
        PCGlobalUser::Current().ShowHelpTopic(kDegenerateBasesHelpTopic);
}

void PDegenerateBasesWindow::MouseDown(const PWR_CPoint& point, short button, bool shift, bool control)
{
    const PWR_CRect frame = GetGlobalFrame();
    const bool inside = point.x >= frame.left && point.x <= frame.right && point.y >= frame.top &&
                        point.y <= frame.bottom;
    if (inside)
        PWR_PCWindow::MouseDown(point, button, shift, control);
}
