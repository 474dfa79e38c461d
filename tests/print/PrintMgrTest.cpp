#include "GuiTest.h"

#include "print/PWR_CPageFrame.h"
#include "print/PWR_CPrintMgr.h"

#include "platform/classlib/PWR_CUnits.h"
#include "platform/classlib/PWR_CView.h"


namespace {

class PrintMgrTest : public GuiTest {
protected:
    PWR_CPrintMgr manager;
    PWR_CView first{nullptr, PWR_CRect(0, 0, 10, 10)};
    PWR_CView second{nullptr, PWR_CRect(0, 0, 10, 10)};
};

TEST_F(PrintMgrTest, InsertAfterTheLastPageAndKeepTheHighest)
{
    manager.Insert(&first, PWR_CRect(), -2);
    manager.Insert(&second, PWR_CRect(), -2);
    EXPECT_EQ(manager.GetQueue(0), std::vector<const PWR_CView*>{&first});
    EXPECT_EQ(manager.GetQueue(1), std::vector<const PWR_CView*>{&second});
    manager.Insert(&first, PWR_CRect(), 0);
    EXPECT_EQ(manager.GetLastPg(), 1);
    EXPECT_EQ(manager.GetQueue(-2), std::vector<const PWR_CView*>{&second});
    EXPECT_EQ(manager.GetQueue(-1), (std::vector<const PWR_CView*>{&first, &second, &first}));
}

TEST_F(PrintMgrTest, RemoveTakesEveryPageOfTheViewOrOne)
{
    for (long page = 0; page < 3; ++page)
        manager.Insert(&first, PWR_CRect(), page);
    manager.Insert(&second, PWR_CRect(), 1);
    EXPECT_EQ(manager.Remove(&second, 0), 0);
    EXPECT_EQ(manager.Remove(&first, -1), 3);
    EXPECT_EQ(manager.GetQueue(-1), std::vector<const PWR_CView*>{&second});
    EXPECT_EQ(manager.GetLastPg(), 2);
    manager.ClearQueue();
    EXPECT_EQ(manager.GetLastPg(), -1);
    EXPECT_FALSE(manager.DoPrint(nullptr, "empty"));
}

TEST(PageFrame, MarginsAndRuleOfTheFrame)
{
    const PWR_CPageFrame frame(4800, 6600);
    EXPECT_EQ(frame.GetHorizontalMargin(), 192);
    EXPECT_EQ(frame.GetVerticalMargin(), 198);
    EXPECT_EQ(frame.GetRuleY(), 6501);
    EXPECT_EQ(frame.RightAlignedX(100) + 100, 4608);
}

TEST(PrinterMapping, LowResolutionPrintersStillMap)
{
    EXPECT_FLOAT_EQ(PWR_CUnits::PrinterMappingFor(150), 1.5f);
    EXPECT_FLOAT_EQ(PWR_CUnits::PrinterMappingFor(600), 6.0f);
    EXPECT_GT(PWR_CUnits::PrinterMappingFor(72), 0.0f);
}

} // namespace
