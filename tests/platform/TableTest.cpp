/*
 * Drives a table in a shown window with simulated clicks and header resizes, then checks the
 * selection, the look of the cells and the events that reach the window. The window feeds the
 * table from a fixed source of six rows, notes each table event and denies it until a test says
 * otherwise. Tests read the outcome from the table itself or from the pixels of a grabbed cell.
 * Each test gets a window of its own.
 */
#include "GuiTest.h"

#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_CTableEvent.h"
#include "platform/classlib/PWR_CTableSource.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLOR kDarkBlue = XvtMakeColor(0, 0, 128);
constexpr COLOR kDarkRed = XvtMakeColor(128, 0, 0);

class Rows : public PWR_CTableSource {
public:
    int GetNumRows() const override { return static_cast<int>(cells.size()); }
    int GetNumCols() const override { return 2; }
    std::string GetCellText(int row, int column) const override { return column == 0 ? cells[row] : "x"; }
    // The tests rely on these places: rows 0 and 3 hold the same text, and row 2 holds the line
    // break.
    std::vector<std::string> cells = {"ACGTACGT", "TTTT", "GGGG\nCCCC", "ACGTACGT", "AAAA", "CCCC"};
};

// Refuses the resizes it is told to and notes every table event.
class TableWindow : public PWR_PCWindow {
public:
    // The window is shown and settled here so that tests can click and grab cells at once. These
    // sizes leave no event behind, as the resize test counts its events from zero.
    TableWindow() : PWR_PCWindow(nullptr, PWR_CRect(0, 0, 320, 260), "Table", WSF_NONE, W_PLAIN)
    {
        table = new PWR_CTable(this, PWR_CRect(5, 5, 315, 255));
        table->SetSource(&rows);
        table->SetDefaultRowHeight(30);
        table->SetColWidth(0, 150);
        Show();
        WindowProbe::Settle();
    }
    // The data is a table event only for TABLEcmd, so other commands return before the cast. The
    // event is noted before it is denied, so refused requests are recorded too.
    void DoCommand(long command, void* data) override
    {
        if (command != TABLEcmd)
            return;
        auto* event = static_cast<PWR_CTableEvent*>(data);
        events.push_back({event->GetType(), event->GetIndex(), event->GetSize()});
        if (refuse)
            event->Deny();
    }
    QTableView* View() const { return static_cast<QTableView*>(table->GetWidget()); }
    // visualRect answers in the coordinates of the viewport, so the click must go to the viewport
    // and not to the view around it.
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        const QRect cell = View()->visualRect(View()->model()->index(row, 0));
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // The pixels of one cell as shown.
    QImage Cell(int row, int column) const
    {
        const QRect cell = View()->visualRect(View()->model()->index(row, column));
        return View()->viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
    }
    struct Noted {
        PWR_CTableEvent::Type type;
        int index;
        UNITS size;
    };
    Rows rows;
    PWR_CTable* table;
    std::vector<Noted> events;
    // While true, every table event is denied. A test clears it to let resizes through.
    bool refuse = true;
};

int InkCount(const QImage& image, const std::function<bool(QColor)>& isInk)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += isInk(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Lightness is the mean of the largest and smallest channel, so the dark blue (0, 0, 128) gives 64
// and counts as dark, while white gives 255.
bool Dark(QColor c)
{
    return c.lightness() < 128;
}

class TableTest : public GuiTest {
protected:
    void TearDown() override
    {
        // The window goes before the base fixture tears down; as a member it would otherwise live
        // until after that.
        window.reset();
        GuiTest::TearDown();
    }
    std::unique_ptr<TableWindow> window = std::make_unique<TableWindow>();
};

TEST_F(TableTest, ShiftExtendsAndControlAddsOrDropsRows)
{
    window->table->SetSelectionPolicy(PWR_CTable::Selection::SeveralRows);
    struct Click {
        int row;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> selected;
    };
    // The clicks build on one another. Shift on 3 extends from the plain click on 1, Control on 2
    // drops a selected row, and the plain click on 0 starts over as the new anchor for Shift on 4.
    const std::vector<Click> clicks = {
        {1, Qt::NoModifier, {1}},
        {3, Qt::ShiftModifier, {1, 2, 3}},
        {5, Qt::ControlModifier, {1, 2, 3, 5}},
        {2, Qt::ControlModifier, {1, 3, 5}},
        {0, Qt::NoModifier, {0}},
        {4, Qt::ShiftModifier, {0, 1, 2, 3, 4}},
    };
    for (const Click& click : clicks) {
        window->Click(click.row, click.modifiers);
        EXPECT_EQ(window->table->GetSelectedRows(), click.selected) << "after row " << click.row;
    }
    EXPECT_EQ(window->table->GetSelectedRow(), 0);
}

TEST_F(TableTest, OneRowPolicyKeepsASingleRowWhateverTheKeys)
{
    window->table->SetSelectionPolicy(PWR_CTable::Selection::OneRow);
    window->Click(1);
    // With several rows allowed this would select 1, 2 and 3; here the new row replaces the old
    // one.
    window->Click(3, Qt::ShiftModifier);
    EXPECT_EQ(window->table->GetSelectedRows(), std::vector<int>{3});
    window->Click(4, Qt::ControlModifier);
    EXPECT_EQ(window->table->GetSelectedRows(), std::vector<int>{4});
}

TEST_F(TableTest, RowsShowTheirOwnTextColourAndFont)
{
    window->table->SetRow(0, PWR_CFont("helvetica", XVT_FS_BOLD, 8), kDarkBlue);
    window->table->SetRow(1, PWR_CFont("helvetica", XVT_FS_NONE, 8), kDarkRed);
    EXPECT_EQ(window->table->GetRowTextColor(0), kDarkBlue);
    EXPECT_EQ(window->table->GetRowTextColor(1), kDarkRed);
    EXPECT_EQ(window->table->GetRowTextColor(4), COLOR_BLACK) << "a row without a look of its own";
    EXPECT_EQ(window->table->GetRowFont(0).GetStyle(), XVT_FS_BOLD);
    WindowProbe::Settle();

    // A lead of 60 over both other channels accepts the dark blue (0, 0, 128) but no grey, so
    // black text and its smoothed edges count for neither colour.
    const auto blue = [](QColor c) { return c.blue() > c.red() + 60 && c.blue() > c.green() + 60; };
    const auto red = [](QColor c) { return c.red() > c.blue() + 60 && c.red() > c.green() + 60; };
    EXPECT_GT(InkCount(window->Cell(0, 0), blue), 10);
    EXPECT_EQ(InkCount(window->Cell(0, 0), red), 0);
    EXPECT_GT(InkCount(window->Cell(1, 0), red), 10);
    EXPECT_EQ(InkCount(window->Cell(4, 0), red) + InkCount(window->Cell(4, 0), blue), 0);
    // Rows 0 and 3 hold the same text; the bold one is inked more heavily.
    EXPECT_GT(InkCount(window->Cell(0, 0), Dark), InkCount(window->Cell(3, 0), Dark) * 11 / 10);
}

TEST_F(TableTest, ALineBreakShowsACellOnTwoLines)
{
    EXPECT_EQ(window->table->GetShownText(2, 0), "GGGG\nCCCC");
    const QImage cell = window->Cell(2, 0);
    // Bands of rows with ink, top to bottom.
    int bands = 0;
    // A band is counted where ink follows a clear row. Clear, ink, ink, clear, ink makes two
    // bands.
    bool inBand = false;
    for (int y = 0; y < cell.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < cell.width() && !ink; ++x)
            ink = Dark(cell.pixelColor(x, y));
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    EXPECT_EQ(bands, 2);
}

TEST_F(TableTest, WindowMayRefuseRowAndColumnResizes)
{
    QHeaderView* columns = window->View()->horizontalHeader();
    // Resizing through the Qt header goes past the table's own methods, yet the window is still
    // asked. The event carries the requested 90, although the column returns to its default width.
    columns->resizeSection(1, 90);
    EXPECT_EQ(window->table->GetColWidth(1), columns->defaultSectionSize()) << "refused";
    ASSERT_EQ(window->events.size(), 1u);
    EXPECT_EQ(window->events[0].type, PWR_CTableEvent::ColumnResized);
    EXPECT_EQ(window->events[0].index, 1);
    EXPECT_EQ(window->events[0].size, 90);

    window->table->SetRow(2, 32);
    EXPECT_EQ(window->table->GetRowHeight(2), 30) << "the program's own request is refused as well";
    ASSERT_EQ(window->events.size(), 2u);
    EXPECT_EQ(window->events[1].type, PWR_CTableEvent::RowResized);

    window->refuse = false;
    window->table->SetRow(2, 32);
    EXPECT_EQ(window->table->GetRowHeight(2), 32);
    columns->resizeSection(1, 90);
    EXPECT_EQ(window->table->GetColWidth(1), 90);
    // Two refused and two accepted resizes make four events; this call adds none.
    window->table->SetColWidth(0, 120);
    EXPECT_EQ(window->table->GetColWidth(0), 120);
    EXPECT_EQ(window->events.size(), 4u) << "the program's own column widths ask no one";
}

} // namespace
