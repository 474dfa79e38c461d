#include "DemoWindow.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CCircle.h"
#include "platform/classlib/PWR_CPolygon.h"
#include "platform/classlib/PWR_CRectangle.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PCVariableGrid.h"
#include "platform/classlib/PWR_PShadowRect.h"

namespace {
constexpr COLOR kSense = XvtMakeColor(0, 0, 128);
constexpr COLOR kAntiSense = XvtMakeColor(128, 0, 0);

PWR_CEnvironment Colours(COLOR pen, XvtPattern brushPattern, COLOR brush)
{
    PWR_CEnvironment environment;
    environment.SetPenColor(pen);
    environment.SetBrushPattern(brushPattern);
    environment.SetBrushColor(brush);
    return environment;
}
} // namespace

DemoWindow::DemoWindow() : PWR_PCWindow(nullptr, PWR_CRect(0, 0, 640, 455), "Platform demo", WSF_NONE, W_PLAIN)
{
    BuildShapes();
    BuildTable();
    BuildIndicators();
    BuildPictures();
    ShowFeedback();
}

DemoWindow::~DemoWindow()
{
    // The table goes with the window's views; it must not ask the source after this.
    DeleteSubviews();
}

void DemoWindow::DoCommand(long command, void* data)
{
    if (command == kPanelDrawn) {
        ++panelDraws;
        return;
    }
    if (command != kIndicatorCommand)
        return;
    for (PWR_CButton* button : indicators)
        button == data ? button->DoDown() : button->DoUp();
}

void DemoWindow::BuildShapes()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(5, 5, 390, 200), "Shapes:");
    panel->SetDrawCommand(kPanelDrawn);
    auto* framed = new PWR_CRectangle(panel, PWR_CRect(10, 25, 150, 70));
    framed->SetEnvironment(Colours(kSense, PAT_HOLLOW, COLOR_WHITE));
    new PWR_CText(framed, PWR_CPoint(8, 12), "framed rectangle");
    auto* filled = new PWR_CRectangle(panel, PWR_CRect(160, 25, 300, 70));
    filled->SetEnvironment(Colours(COLOR_BLACK, PAT_SOLID, COLOR_WHITE));
    new PWR_CText(filled, PWR_CPoint(8, 12), "filled rectangle");

    const std::vector<PWR_CPoint> curve = {{15, 170}, {45, 120}, {75, 150}, {105, 95}, {135, 140}};
    auto* line = new PWR_CPolygon(panel, curve);
    line->SetEnvironment(Colours(COLOR_BLACK, PAT_SOLID, COLOR_BLACK));
    for (const PWR_CPoint& point : curve) {
        auto* marker = new PWR_CCircle(panel, point, 2);
        marker->SetEnvironment(Colours(COLOR_BLACK, PAT_SOLID, COLOR_BLACK));
    }
    const std::vector<PWR_CPoint> open = {{165, 95}, {165, 120}, {185, 108}, {165, 95}};
    auto* chosen = new PWR_CPolygon(panel, open);
    chosen->SetEnvironment(Colours(kSense, PAT_SOLID, kSense));
    chosen->SetFilled(true);
    const std::vector<PWR_CPoint> unchosen = {{195, 95}, {195, 120}, {215, 108}, {195, 95}};
    (new PWR_CPolygon(panel, unchosen))->SetEnvironment(Colours(kSense, PAT_SOLID, kSense));
    auto* circle = new PWR_CCircle(panel, PWR_CPoint(300, 140), 40);
    circle->SetEnvironment(Colours(kAntiSense, PAT_SOLID, XvtMakeColor(255, 220, 220)));
}

std::string DemoWindow::Primers::GetCellText(int row, int column) const
{
    return rows.at(row).at(column);
}

std::string DemoWindow::Primers::GetColumnTitle(int column) const
{
    static const char* titles[] = {"Seq No", "Length", "Primer Sequence"};
    return titles[column];
}

void DemoWindow::BuildTable()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(5, 205, 635, 340), "Table:");
    primers.rows = {{"12", "20", "  5' ACGTACGTACGTACGTACGT 3'"},
                    {"340", "20", "  3' TTGACCATGGCATGCAAGTC 5'"},
                    {"95", "36", "  5' ACGTACGTACGTACGTACGTACGTACGTACGTACG\n T 3'"},
                    {"501", "18", "  3' GGCATGCAAGTCTTGACC 5'"}};
    table = new PWR_CTable(panel, PWR_CRect(5, 22, 625, 130));
    table->SetDefaultRowHeight(30);
    table->SetSource(&primers);
    table->SetColWidth(0, 50);
    table->SetColWidth(1, 50);
    table->SetColWidth(2, 460);
    table->SetSelectionPolicy(PWR_CTable::Selection::SeveralRows);
    const PWR_CFont font("helvetica", XVT_FS_NONE, 8);
    for (int row = 0; row < primers.GetNumRows(); ++row)
        table->SetRow(row, font, row % 2 == 0 ? kSense : kAntiSense);
    table->SelectRow(2);
}

void DemoWindow::BuildIndicators()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(395, 5, 635, 200), "Structures:");
    auto* grid = new PWR_PCVariableGrid(panel, PWR_CRect(10, 22, 230, 76), 2, 4);
    grid->SetDefaultRowHeight(30);
    for (int column = 0; column < 4; ++column)
        grid->SetColWidth(column, 55);
    grid->SetRowHeight(0, 22);
    grid->SetRowHeight(1, 32);
    const char* captions[] = {"Hairpin", "Dimer", "False", "Cross"};
    for (int column = 0; column < 4; ++column) {
        grid->Insert(new PWR_CText(grid, PWR_CPoint(0, 0), captions[column]), 0, column);
        auto* button = new PWR_CButton(grid, PWR_CPoint(0, 0), column == 1 ? 2006 : 2007, kIndicatorCommand);
        grid->Insert(button, 1, column);
        indicators.push_back(button);
    }
    indicators[1]->DoDown();
}

void DemoWindow::BuildPictures()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(5, 345, 635, 450), "Pictures:");
    const std::vector<std::vector<long>> rows = {{920, 921, 922, 919, 2019, 915, 932, 933},
                                                 {946, 947, 948, 949, 950, 951, 952, 953, 954, 955, 2009}};
    UNITS top = 22;
    for (const auto& row : rows) {
        UNITS left = 8;
        UNITS bottom = top;
        for (long image : row) {
            auto* button = new PWR_CButton(panel, PWR_CPoint(left, top), image);
            left = button->GetFrame().right + 4;
            bottom = std::max(bottom, button->GetFrame().bottom);
        }
        top = bottom + 6;
    }
}

void DemoWindow::ShowFeedback()
{
    // A cross-hair over the curve and a highlighted stretch of the framed rectangle.
    GetOverlay().Show(1, {PWR_COverlay::Line(PNT{85, 95}, PNT{85, 195}), PWR_COverlay::Line(PNT{15, 160}, PNT{150, 160})});
    GetOverlay().Show(2, {PWR_COverlay::Fill(RCT{50, 95, 80, 195})});
    GetOverlay().Show(3, {PWR_COverlay::Frame(RCT{168, 96, 222, 130})});
}
