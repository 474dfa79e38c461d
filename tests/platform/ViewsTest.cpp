/*
 * Exercises panels, scrollers, grids, tables, trees, text fields and buttons inside a small
 * window, and the way key presses reach that window. A test builds its views with new, passing the
 * window or an enclosing view first, and never deletes them itself. It then acts through the
 * views' methods, the window's canvas widget or Qt key events, and reads back frames, focus, texts
 * or what the window recorded. ViewsHolder records commands and KeyRecorder adds keys, so a test
 * can tell what arrived at the window and in what order.
 */
#include "GuiTest.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CScroller.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_CTableSource.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CTreeSource.h"
#include "platform/classlib/PWR_CTreeView.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/classlib/PWR_PCVariableGrid.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_cb.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

namespace {

// A 400 by 300 window where a command's path ends: what reaches it is stored in order of arrival
// and not passed on to the base class.
class ViewsHolder : public PWR_PCWindow {
public:
    ViewsHolder() : PWR_PCWindow(nullptr, PWR_CRect(0, 0, 400, 300), "ViewsHolder", WSF_SIZE, W_PLAIN) {}
    void DoCommand(long command, void* data) override
    {
        commands.push_back(command);
        lastData = data;
    }
    std::vector<long> commands;
    void* lastData = nullptr;
};

// Googletest builds a new fixture object for each test, so the member initializer gives each one a
// fresh window before its body runs.
class ViewsTest : public GuiTest {
protected:
    void TearDown() override
    {
        // The window goes first, while what GuiTest set up is still there; left to the member's
        // destructor, it would outlive GuiTest::TearDown.
        window.reset();
        GuiTest::TearDown();
    }
    std::unique_ptr<ViewsHolder> window = std::make_unique<ViewsHolder>();
};

TEST_F(ViewsTest, GlueKeepsViewsOnTheEdgesTheyStickTo)
{
    auto* panel = new PWR_PShadowRect(window.get(), PWR_CRect(10, 10, 390, 290));
    panel->SetGlue(ALLSTICKY);
    auto* fixed = new PWR_CText(panel, PWR_CPoint(5, 5), "fixed");
    auto* right = new PWR_CText(panel, PWR_CPoint(300, 5), "right");
    // Stuck to the right, the text keeps its distance from that edge: with the panel 100 wider,
    // its left goes from 300 to 400.
    right->SetGlue(RIGHTSTICKY | TOPSTICKY);
    auto* bottomBar = new PWR_CText(panel, PWR_CPoint(5, 250), "bar");
    bottomBar->SetGlue(LEFTSTICKY | RIGHTSTICKY | BOTTOMSTICKY);
    // A text is given a point and no size, so the bar is compared with its own earlier frame: 50
    // lower and 100 wider.
    const PWR_CRect barBefore = bottomBar->GetFrame();
    window->GetCanvas()->resize(500, 350);
    EXPECT_EQ(panel->GetFrame(), PWR_CRect(10, 10, 490, 340));
    EXPECT_EQ(fixed->GetFrame().TopLeft(), PWR_CPoint(5, 5));
    EXPECT_EQ(right->GetFrame().left, 400);
    EXPECT_EQ(bottomBar->GetFrame().top, barBefore.top + 50);
    EXPECT_EQ(bottomBar->GetFrame().Width(), barBefore.Width() + 100);
}

TEST_F(ViewsTest, ScrollerMovesItsViewsAndHidesControlsScrolledAway)
{
    auto* scroller = new PWR_CScroller(window.get(), PWR_CRect(10, 10, 210, 110), 200, 600);
    scroller->IScroller(false, true, false, 10, 50);
    auto* text = new PWR_CText(scroller, PWR_CPoint(5, 300), "deep");
    auto* field = new PWR_NLineText(scroller, PWR_CRect(5, 10, 100, 30), "top");
    EXPECT_EQ(text->GetGlobalFrame().top, 310);
    // isVisibleTo asks whether the field would show if the canvas did, so it gives an answer
    // though this test never shows the window.
    EXPECT_TRUE(field->GetWidget()->isVisibleTo(window->GetCanvas()));

    auto* bar = WindowProbe::FindAll<PWR_NScrollBar>(*scroller).front();
    // The range ends where the last page begins: 600 of content less the 100 that the frame shows.
    EXPECT_EQ(bar->GetHigh(), 600 - 100);
    bar->Scroll(SC_PAGE_DOWN);
    EXPECT_EQ(scroller->GetOrigin().y, 50);
    scroller->VScroll(SC_THUMBTRACK, 120);
    EXPECT_EQ(scroller->GetOrigin().y, 50) << "thumb tracking is off";
    scroller->VScroll(SC_THUMB, 280);
    // The frame's top at 10, plus 300 within the content, less 280 scrolled, gives 30. The field,
    // at 10 to 30 in the content, is by then wholly above the frame, so its widget has to be
    // hidden.
    EXPECT_EQ(text->GetGlobalFrame().top, 30);
    EXPECT_FALSE(field->GetWidget()->isVisibleTo(window->GetCanvas()));
    EXPECT_EQ(bar->GetPosition(), 280);
    // A position past the range is cut to its end, 500.
    scroller->VScroll(SC_THUMB, 5000);
    EXPECT_EQ(scroller->GetOrigin().y, 500);
    scroller->ShrinkToFit();
    EXPECT_EQ(scroller->GetVirtualHeight(), text->GetFrame().bottom);
}

TEST_F(ViewsTest, VariableGridPlacesCellViewsAndDeletesThemWithTheirRows)
{
    auto* grid = new PWR_PCVariableGrid(window.get(), PWR_CRect(10, 10, 310, 210), 3, 2);
    auto* wide = new PWR_CText(grid, PWR_CPoint(0, 0), "a rather wide cell");
    grid->Insert(wide, 1, 1);
    EXPECT_EQ(grid->GetCell(1, 1), wide);
    // Cell (1, 1) begins one default column and one default row in, and the view sits 2 inside
    // that corner.
    EXPECT_EQ(wide->GetFrame().TopLeft(), PWR_CPoint(PWR_CVariableGrid::kDefaultColWidth + 2,
                                                     PWR_CVariableGrid::kDefaultRowHeight + 2));
    grid->AdjustCol(1, 0, 4.0f);
    // The margin of 4 counts on both sides of the view, hence 8.
    EXPECT_EQ(grid->GetColWidth(1), wide->GetFrame().Width() + 8);
    EXPECT_EQ(grid->FindRow(PWR_CPoint(10 + 25, 10 + 45)), 2);
    EXPECT_EQ(grid->FindRow(PWR_CPoint(10 + 25, 10 + 75)), -1);
    // The text lies in row 1 and only row 0 stays, so it is deleted here. The pointer wide must
    // not be used from now on, which is why the check searches the grid instead.
    grid->SetNumRows(1);
    EXPECT_TRUE(WindowProbe::FindAll<PWR_CText>(*grid).empty()) << "rows taken away delete their views";
}

TEST_F(ViewsTest, TableShowsItsReadOnlySourceAndReportsTheChosenRow)
{
    // Cells are computed when asked for; the largest, 999 * 999 = 998001, still fits an int.
    struct Squares : PWR_CTableSource {
        int GetNumRows() const override { return 1000; }
        int GetNumCols() const override { return 2; }
        std::string GetCellText(int row, int column) const override
        {
            return column == 0 ? std::to_string(row) : std::to_string(row * row);
        }
        std::string GetColumnTitle(int column) const override { return column == 0 ? "n" : "n*n"; }
    } source;
    auto* table = new PWR_CTable(window.get(), PWR_CRect(5, 5, 300, 200));
    table->SetCommand(777);
    table->SetSource(&source);
    EXPECT_EQ(table->GetShownText(12, 1), "144");
    table->SelectRow(7);
    EXPECT_EQ(table->GetSelectedRow(), 7);
    // Exactly one command: setting the source and reading a cell's text send none.
    EXPECT_EQ(window->commands, (std::vector<long>{777}));
    // The source is a local that ends with this body, while the table lives until TearDown
    // destroys the window, so the table has to let go of it first.
    table->SetSource(nullptr);
}

TEST_F(ViewsTest, TreeLoadsChildrenWhenExpandedAndReportsTheFocus)
{
    struct Folders : PWR_CTreeSource {
        std::vector<PWR_CTreeItemInfo> ListChildren(const PWR_CTreeNodeItem& node) override
        {
            ++calls;
            // Only the root has no parent, which tells the two levels apart: the root lists a
            // folder and a file, the folder a single leaf.
            if (node.GetParent() != nullptr)
                return {{"leaf.seq", true, 0}};
            return {{"data", false, 0}, {"notes.txt", true, 0}};
        }
        int calls = 0;
    } source;
    auto* tree = new PWR_CTreeView(window.get(), PWR_CRect(5, 5, 200, 200));
    tree->SetSource(&source);
    PWR_CTreeNodeItem* root = tree->SetRoot("/\tsorted");
    EXPECT_EQ(root->GetTabField(0), "/");
    EXPECT_EQ(root->GetTabField(1), "sorted");
    // Setting the root reads nothing; the children are asked for on the first Expand.
    EXPECT_EQ(source.calls, 0);
    tree->Expand(root);
    ASSERT_EQ(root->GetChildren().size(), 2u);
    EXPECT_TRUE(root->GetChildren()[1]->IsTerminal());
    PWR_CTreeNodeItem* data = root->GetChildren()[0].get();
    EXPECT_FALSE(data->IsLoaded());
    tree->FocusItem(data);
    ASSERT_FALSE(window->commands.empty());
    EXPECT_EQ(window->commands.back(), TREEcmd);
    EXPECT_EQ(tree->GetFocusItem(), data);
    tree->Expand(data);
    EXPECT_EQ(data->GetChildren().size(), 1u);
    tree->Expand(root);
    EXPECT_EQ(source.calls, 3) << "expanding again reads the children afresh";
}

TEST_F(ViewsTest, TabFollowsTheNavigatorAndBackTabGoesBack)
{
    auto* first = new PWR_NLineText(window.get(), PWR_CRect(5, 5, 100, 25));
    auto* second = new PWR_NLineText(window.get(), PWR_CRect(5, 35, 100, 55));
    auto* third = new PWR_NLineText(window.get(), PWR_CRect(5, 65, 100, 85));
    // The stops are entered against the order of creation and without the second field, so the
    // focus shows that the navigator's list decides.
    window->GetNavigator()->InsertTabStop(third);
    window->GetNavigator()->InsertTabStop(first);
    window->GetNavigator()->InitFocus();
    EXPECT_EQ(window->GetDeepKeyFocus(), third);
    window->Key(PWR_CKey(K_TAB, K_TAB));
    EXPECT_EQ(window->GetDeepKeyFocus(), first);
    window->Key(PWR_CKey(0, K_BTAB, true));
    EXPECT_EQ(window->GetDeepKeyFocus(), third);
    window->GetNavigator()->DefineMovement(K_DOWN, PWR_CNavigator::FORWARD);
    window->Key(PWR_CKey(0, K_DOWN));
    EXPECT_EQ(window->GetDeepKeyFocus(), first);
    window->GetNavigator()->ClearTabStops();
    // With the list empty, Tab goes by the views themselves: from the second field, which was
    // never a stop, on to the third.
    second->SetKeyFocus();
    window->Key(PWR_CKey(K_TAB, K_TAB));
    EXPECT_EQ(window->GetDeepKeyFocus(), third);
}

// How many pixels of the widget as drawn are as dark as normal text.
int DarkPixels(QWidget* widget)
{
    // grab renders the widget itself, so other windows on the screen do not affect the count.
    // Lightness runs from 0 to 255, and grey of 80 or more is not counted.
    const QImage image = widget->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += QColor(image.pixel(x, y)).lightness() < 80 ? 1 : 0;
    return dark;
}

TEST_F(ViewsTest, DisabledButtonIsDrawnGreyedOut)
{
    auto* enabled = new PWR_CButton(window.get(), PWR_CRect(10, 10, 150, 34), "Label", 1);
    // Same size and label as the other button, so that once enabled again its dark pixels must
    // match that button's count exactly.
    auto* disabled = new PWR_CButton(window.get(), PWR_CRect(10, 40, 150, 64), "Label", 2);
    window->Show();
    const int enabledDark = DarkPixels(enabled->GetWidget());
    ASSERT_GT(enabledDark, 0) << "the label is drawn in the text colour";
    disabled->Disable();
    EXPECT_EQ(DarkPixels(disabled->GetWidget()), 0) << "the disabled label is grey";
    disabled->Enable();
    EXPECT_EQ(DarkPixels(disabled->GetWidget()), enabledDark);
}

// Keeps the keys that reach the window and does not hand them to the base class, so they have no
// further effect there.
class KeyRecorder : public ViewsHolder {
public:
    void DoKey(const PWR_CKey& key) override { keys.push_back(key); }
    std::vector<PWR_CKey> keys;
};

// Platforms send Ctrl with a letter as the letter or as its control character; either way the
// window sees the control character and the letter, never Backspace or Tab.
TEST(KeyMapping, ControlLettersArriveAsControlCharactersWhateverTextCameWithThem)
{
    KeyRecorder recorder;
    QWidget* canvas = recorder.GetCanvas();
    const struct {
        Qt::Key key;
        const char* text;
        int character;
        int virtualKey;
    } cases[] = {{Qt::Key_H, "h", 8, 'H'},    {Qt::Key_H, "\x08", 8, 'H'}, {Qt::Key_I, "\x09", 9, 'I'},
                 {Qt::Key_C, "c", 3, 'C'},    {Qt::Key_V, "\x16", 22, 'V'}, {Qt::Key_X, "x", 24, 'X'},
                 {Qt::Key_M, "\x0d", 13, 'M'}};
    for (const auto& c : cases) {
        recorder.keys.clear();
        QTest::sendKeyEvent(QTest::Press, canvas, c.key, QString::fromLatin1(c.text), Qt::ControlModifier);
        ASSERT_FALSE(recorder.keys.empty()) << c.text;
        const PWR_CKey& key = recorder.keys.back();
        EXPECT_EQ(key.GetChar(), c.character) << c.text;
        EXPECT_EQ(key.GetVirtualKey(), c.virtualKey) << c.text;
        EXPECT_TRUE(key.IsControl()) << c.text;
    }
    recorder.keys.clear();
    // The same text as in the second case but without Ctrl: this one has to stay Backspace.
    QTest::sendKeyEvent(QTest::Press, canvas, Qt::Key_Backspace, QString::fromLatin1("\x08"), Qt::NoModifier);
    ASSERT_FALSE(recorder.keys.empty());
    EXPECT_EQ(recorder.keys.back().GetVirtualKey(), K_BS);
    EXPECT_FALSE(recorder.keys.back().IsControl());
}

TEST(KeyMapping, AFieldCanLeaveTheClipboardKeysToItsWindow)
{
    KeyRecorder recorder;
    auto* own = new PWR_NLineText(&recorder, PWR_CRect(5, 5, 100, 25));
    auto* left = new PWR_NLineText(&recorder, PWR_CRect(5, 35, 100, 55));
    left->LeaveClipboardKeysToWindow();
    ASSERT_TRUE(xvt_cb_put_text("42"));
    for (PWR_NLineText* field : {own, left}) {
        recorder.keys.clear();
        QTest::sendKeyEvent(QTest::Click, field->GetWidget(), Qt::Key_V, QString::fromLatin1("\x16"),
                            Qt::ControlModifier);
        ASSERT_FALSE(recorder.keys.empty());
        // Both fields let the window see Ctrl+V; they differ in whether the field pastes as well,
        // which the texts after the loop show.
        EXPECT_EQ(recorder.keys.back().GetChar(), 22);
    }
    EXPECT_EQ(own->GetText(), "42");
    EXPECT_EQ(left->GetText(), "");
}

} // namespace
