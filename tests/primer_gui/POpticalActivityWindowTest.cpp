/*
 * Opens the activity window on a pair of known primers and compares the figures it shows with ones
 * worked out by hand. Constructing the window runs it modally, so each window test first gives the
 * responder a handler, which reads or operates the window and then closes it. The assertions after
 * the constructor use what the handler copied out.
 */
#include "GuiTest.h"
#include "PTestDesignDocument.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"
#include "primer/PCPrimer.h"
#include "primer_gui/POpticalActivityWindow.h"
#include "primer/PPair.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string CellText(PWR_CVariableGrid& grid, int row, int column)
{
    // A missing cell or one of another kind gives the marker, which keeps it distinct from a text
    // that is empty.
    auto* text = dynamic_cast<PWR_CText*>(grid.GetCell(row, column));
    return text ? text->GetText() : std::string("<no text>");
}

std::vector<std::string> Texts(PWR_CSubview& holder)
{
    std::vector<std::string> texts;
    for (PWR_CText* text : WindowProbe::FindAll<PWR_CText>(holder))
        texts.push_back(text->GetText());
    return texts;
}

class ActivityWindowTest : public GuiTest {
protected:
    // 5 x (A 313.21 + C 289.19 + G 329.21 + T 304.2) + 18.02 = 6197.07 g/mol. Its extinction:
    // 2 x (5 AC 10.6 + 5 CG 9.0 + 5 GT 10.0 + 4 TA 11.7) - (5 C 7.4 + 5 G 11.5 + 4 T 8.7 +
    // 4 A 15.4) = 389.6 - 190.9 = 198.7, so 5.03 nmoles/OD and 6197.07 x 5.0327 / 1000 = 31.19 ug/OD.
    const PTestDesignDocument document{""};
    PCPrimer sense{RWCString("ACGTACGTACGTACGTACGT"), 0, 1, 0, 0};
    // 10 x 313.21 + 18.02 = 3150.12 g/mol; 1000 / 123.4 = 8.10 nmoles/OD; 25.53 ug/OD.
    PCPrimer antisense{RWCString("AAAAAAAAAA"), 40, 0, 0, 0};
    // Members are built in the order declared, so both primers exist before their addresses are
    // taken here.
    PPair pair{&sense, &antisense};
};

TEST_F(ActivityWindowTest, ShowsEachPrimersWeightAndActivitiesUnderTheirLabels)
{
    std::vector<std::vector<std::string>> shown;
    std::vector<std::string> texts;
    responder.DriveModal([&](PWR_CWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Activity");
        PWR_CVariableGrid& grid = *WindowProbe::FindAll<PWR_CVariableGrid>(window).at(0);
        for (int row = 0; row < 4; ++row)
            shown.push_back({CellText(grid, row, 0), CellText(grid, row, 1), CellText(grid, row, 2)});
        texts = Texts(window);
        // The click comes last, after the texts are copied, because the handler has to end the
        // dialog for the constructor to return.
        WindowProbe::ClickImage(window, 900);
    });
    new POpticalActivityWindow(pair);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"<no text>", "Sense Primer", "Anti-sense Primer"}));
    EXPECT_EQ(shown[1][0], "Molecular Wt. (g/mol)");
    EXPECT_EQ(shown[2][0], "Activity (nmoles/OD) ");
    EXPECT_EQ(shown[1][1], "6197.1");
    EXPECT_EQ(shown[1][2], "3150.1");
    EXPECT_EQ(shown[2][2], "8.1");
    EXPECT_EQ(shown[3][2], "25.5");
    EXPECT_EQ(shown[2][1], "5.0");
    EXPECT_EQ(shown[3][1], "31.2");
    // This label is made of four separate texts, so it is looked for as an unbroken run in the
    // order the texts are found.
    const std::vector<std::string> microLabel = {"Activity", "(", "m", "g/OD)"};
    EXPECT_NE(std::search(texts.begin(), texts.end(), microLabel.begin(), microLabel.end()), texts.end());
}

TEST_F(ActivityWindowTest, EnterClosesLikeOk)
{
    responder.DriveModal([](PWR_CWindow& window) { WindowProbe::PressKey(window, "Return"); });
    new POpticalActivityWindow(pair);
    // Reaching this line is the check: the constructor has returned, so the key closed the window.
    SUCCEED();
}

TEST_F(ActivityWindowTest, HelpLeavesTheWindowOpen)
{
    bool shownAfterHelp = false;
    responder.DriveModal([&](PWR_CWindow& window) {
        WindowProbe::ClickImage(window, 902);
        // Lets the effects of the help click arrive before the window is asked whether it is still
        // shown.
        WindowProbe::Settle();
        shownAfterHelp = window.IsShown();
        WindowProbe::ClickImage(window, 900);
    });
    new POpticalActivityWindow(pair);
    EXPECT_TRUE(shownAfterHelp);
}

// Figure is called without a window, so this needs no fixture. Zero keeps its decimal.
TEST(ActivityFigures, OneDecimal)
{
    EXPECT_EQ(POpticalActivityWindow::Figure(6102.27f), "6102.3");
    EXPECT_EQ(POpticalActivityWindow::Figure(0.0f), "0.0");
}

}  // namespace
