#include "GuiTest.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PCVariableGrid.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/classlib/PWR_PShadowRect.h"

#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

namespace {

constexpr long kStructureCommand = 264;
constexpr long kPanelDrawn = 257;

class GridsHolder : public PWR_PCWindow {
public:
    GridsHolder() : PWR_PCWindow(nullptr, PWR_CRect(0, 0, 300, 200), "GridsHolder", WSF_NONE, W_PLAIN) {}
    void DoCommand(long command, void* data) override
    {
        commands.push_back(command);
        lastData = data;
        if (command == kStructureCommand)
            Choose(static_cast<PWR_CButton*>(data));
    }
    // The program's side of indicator buttons: the one chosen stays down, the others go up.
    void Choose(PWR_CButton* chosen)
    {
        for (PWR_CButton* button : indicators)
            button == chosen ? button->DoDown() : button->DoUp();
    }
    std::vector<PWR_CButton*> indicators;
    std::vector<long> commands;
    void* lastData = nullptr;
};

class ButtonsAndGridsTest : public GuiTest {
protected:
    void TearDown() override
    {
        window.reset();
        GuiTest::TearDown();
    }
    std::unique_ptr<GridsHolder> window = std::make_unique<GridsHolder>();
};

QPushButton* PushButtonOf(const PWR_CButton* button)
{
    return static_cast<QPushButton*>(button->GetWidget());
}

TEST_F(ButtonsAndGridsTest, LatchedButtonStaysDownUntilTheProgramReleasesIt)
{
    for (int i = 0; i < 3; ++i) {
        auto* button = new PWR_CButton(window.get(), PWR_CPoint(10 + 70 * i, 10), 2007, kStructureCommand);
        window->indicators.push_back(button);
    }
    window->Show();
    PWR_CButton* hairpin = window->indicators[0];
    PWR_CButton* dimer = window->indicators[1];
    hairpin->DoDown();
    EXPECT_TRUE(hairpin->IsDown());
    EXPECT_TRUE(window->commands.empty()) << "latching sends nothing";
    window->GetCanvas()->repaint();
    WindowProbe::Settle();
    EXPECT_TRUE(hairpin->IsDown());
    EXPECT_TRUE(PushButtonOf(hairpin)->isChecked()) << "shown pushed in";

    QTest::mouseClick(PushButtonOf(dimer), Qt::LeftButton);
    EXPECT_EQ(window->commands, std::vector<long>{kStructureCommand});
    EXPECT_EQ(window->lastData, dimer);
    EXPECT_TRUE(dimer->IsDown());
    EXPECT_FALSE(hairpin->IsDown());
    EXPECT_FALSE(PushButtonOf(hairpin)->isChecked());

    // A click on the button that is down leaves it down: the program decides.
    QTest::mouseClick(PushButtonOf(dimer), Qt::LeftButton);
    EXPECT_TRUE(dimer->IsDown());
    EXPECT_TRUE(PushButtonOf(dimer)->isChecked());
}

// A mark with nothing to show: the size of its picture, no picture, the title as its tooltip
// (never its text), and it still sends its command.
TEST_F(ButtonsAndGridsTest, BlankedPictureButtonKeepsItsSizeAndTooltipAndCommand)
{
    auto* mark = new PWR_CButton(window.get(), PWR_CPoint(10, 10), 2007, kStructureCommand);
    const PWR_CRect pictured = mark->GetFrame();
    mark->BlankPicture();
    mark->SetTitle("Not looked for.");
    window->Show();
    EXPECT_EQ(mark->GetImageId(), 0);
    EXPECT_EQ(mark->GetFrame(), pictured);
    EXPECT_EQ(pictured.Width(), 24);
    EXPECT_EQ(pictured.Height(), 20);
    EXPECT_TRUE(PushButtonOf(mark)->icon().isNull());
    EXPECT_EQ(PushButtonOf(mark)->toolTip().toStdString(), "Not looked for.");
    EXPECT_TRUE(PushButtonOf(mark)->text().isEmpty());
    QTest::mouseClick(PushButtonOf(mark), Qt::LeftButton);
    EXPECT_EQ(window->commands, std::vector<long>{kStructureCommand});
}

TEST_F(ButtonsAndGridsTest, ButtonThatIsNotLatchedPopsBackUpAfterAClick)
{
    auto* button = new PWR_CButton(window.get(), PWR_CRect(10, 10, 80, 35), "Go", 5);
    window->Show();
    QTest::mouseClick(PushButtonOf(button), Qt::LeftButton);
    EXPECT_EQ(window->commands, std::vector<long>{5});
    EXPECT_FALSE(button->IsDown());
    EXPECT_FALSE(PushButtonOf(button)->isChecked());
}

TEST_F(ButtonsAndGridsTest, PanelSendsItsDrawCommandEachTimeItIsDrawn)
{
    auto* panel = new PWR_PShadowRect(window.get(), PWR_CRect(10, 10, 200, 150), "Direct Select:");
    window->GetCanvas()->grab();
    EXPECT_TRUE(window->commands.empty()) << "no draw command asked for";
    panel->SetDrawCommand(kPanelDrawn);
    window->GetCanvas()->grab();
    EXPECT_EQ(window->commands, std::vector<long>{kPanelDrawn});
    EXPECT_EQ(window->lastData, panel);
    window->GetCanvas()->grab();
    EXPECT_EQ(window->commands.size(), 2u);
}

TEST_F(ButtonsAndGridsTest, GridFindsTheCellOfAViewAndGivesUpACellsView)
{
    auto* grid = new PWR_PCVariableGrid(window.get(), PWR_CRect(10, 10, 250, 150), 3, 4);
    auto* field = new PWR_CText(grid, PWR_CPoint(0, 0), "ACGT");
    auto* label = new PWR_CText(grid, PWR_CPoint(0, 0), "4");
    grid->Insert(field, 1, 2);
    grid->Insert(label, 2, 3);
    EXPECT_EQ(grid->GetPosition(field), (PWR_CVariableGrid::Position{1, 2}));
    EXPECT_EQ(grid->GetPosition(label), (PWR_CVariableGrid::Position{2, 3}));
    EXPECT_EQ(grid->GetPosition(grid), std::nullopt) << "not in a cell";
    EXPECT_EQ(grid->GetPosition(nullptr), std::nullopt);

    EXPECT_EQ(grid->Remove(1, 2), field);
    EXPECT_EQ(grid->GetCell(1, 2), nullptr);
    EXPECT_EQ(grid->GetPosition(field), std::nullopt);
    EXPECT_EQ(grid->Remove(0, 0), nullptr) << "an empty cell";
    // The view survives its removal and can go into another cell; the cell it leaves does not
    // delete it when refilled.
    grid->Insert(field, 0, 1);
    EXPECT_EQ(grid->GetPosition(field), (PWR_CVariableGrid::Position{0, 1}));
    EXPECT_EQ(field->GetFrame().TopLeft(), grid->GetCellGlobalRect(0, 1).TopLeft() - grid->GetGlobalFrame().TopLeft() +
                                               PWR_CPoint(2, 2));
    EXPECT_EQ(field->GetText(), "ACGT");
    EXPECT_THROW(grid->Remove(3, 0), std::out_of_range);
}

} // namespace
