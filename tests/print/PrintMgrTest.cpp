/*
 * Checks the print manager through its queue of views by page, then by running whole jobs, with
 * small tests of page frame margins and printer mapping beside them. Tests on the fixture start
 * with a fresh manager, fill it through Insert and read it back through GetQueue and GetLastPg. In
 * a job, DoPrint calls the view's DoPrintDraw page by page, and that callback may raise the last
 * page while the job runs. The final test ends a child process to watch the order of teardown at
 * exit.
 */
#include "GuiTest.h"
#include "support/TemporaryFolder.h"

#include "print/PWR_CPageFrame.h"
#include "print/PWR_CPrintMgr.h"

#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CUnits.h"
#include "platform/classlib/PWR_CView.h"
#include "platform/toolkit/XvtPrintRecord.h"

#include <cstdlib>

namespace {

// A view that prints on each page and makes the job as long as it is told.
class PagedView : public PWR_CView {
public:
    PagedView(PWR_CPrintMgr& manager, long pages)
        : PWR_CView(nullptr, PWR_CRect(0, 0, 100, 100)), manager(manager), pages(pages)
    {
    }
    // With pages at 4, the draws of pages 0, 1 and 2 raise the last page to 1, 2 and 3, and the
    // draw of page 3 leaves it. With pages at 1 the last page is never touched.
    void DoPrintDraw(const PWR_CRect&) override
    {
        printed.push_back(manager.GetPgNum());
        if (manager.GetPgNum() + 1 < pages)
            manager.SetLastPg(manager.GetPgNum() + 1);
    }
    PWR_CPrintMgr& manager;
    long pages;
    std::vector<long> printed;
};

class PrintMgrTest : public GuiTest {
protected:
    PWR_CPrintMgr manager;
    PWR_CView first{nullptr, PWR_CRect(0, 0, 10, 10)};
    PWR_CView second{nullptr, PWR_CRect(0, 0, 10, 10)};
    TemporaryFolder output;
};

TEST_F(PrintMgrTest, InsertAfterTheLastPageAndKeepTheHighest)
{
    // Page -2 means a new page after the last: page 0 on an empty queue, then page 1.
    manager.Insert(&first, PWR_CRect(), -2);
    manager.Insert(&second, PWR_CRect(), -2);
    EXPECT_EQ(manager.GetQueue(0), std::vector<const PWR_CView*>{&first});
    EXPECT_EQ(manager.GetQueue(1), std::vector<const PWR_CView*>{&second});
    manager.Insert(&first, PWR_CRect(), 0);
    EXPECT_EQ(manager.GetLastPg(), 1);
    // When reading, -2 names the last page and -1 the whole queue, which comes back in order of
    // insertion and not of page.
    EXPECT_EQ(manager.GetQueue(-2), std::vector<const PWR_CView*>{&second});
    EXPECT_EQ(manager.GetQueue(-1), (std::vector<const PWR_CView*>{&first, &second, &first}));
}

TEST_F(PrintMgrTest, RemoveTakesEveryPageOfTheViewOrOne)
{
    for (long page = 0; page < 3; ++page)
        manager.Insert(&first, PWR_CRect(), page);
    manager.Insert(&second, PWR_CRect(), 1);
    // The second view stands on page 1, so asking for page 0 removes nothing.
    EXPECT_EQ(manager.Remove(&second, 0), 0);
    EXPECT_EQ(manager.Remove(&first, -1), 3);
    EXPECT_EQ(manager.GetQueue(-1), std::vector<const PWR_CView*>{&second});
    // Removal does not pull the last page back: it stays 2 though page 1 alone still has a view.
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
    // A width of 100 starts at 4508 and ends at 4608, which is 4800 less the margin of 192.
    EXPECT_EQ(frame.RightAlignedX(100) + 100, 4608);
}

TEST(PrinterMapping, LowResolutionPrintersStillMap)
{
    EXPECT_FLOAT_EQ(PWR_CUnits::PrinterMappingFor(150), 1.5f);
    EXPECT_FLOAT_EQ(PWR_CUnits::PrinterMappingFor(600), 6.0f);
    // Dividing by 100 in whole numbers would give 0 here.
    EXPECT_GT(PWR_CUnits::PrinterMappingFor(72), 0.0f);
}

TEST_F(PrintMgrTest, ViewsExtendTheJobPageByPageAndTheManagerEndsIdle)
{
    const std::string pdf = output.PathOf("print-manager-test.pdf");
    XvtPrintRecord record;
    record.SetOutputFile(pdf);
    PagedView view(manager, 4);
    manager.Insert(&view, PWR_CRect(), -2);
    ASSERT_TRUE(manager.DoPrint(&record, "paged"));
    EXPECT_EQ(view.printed, (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(manager.GetLastPg(), -1);
    EXPECT_TRUE(manager.GetQueue(-1).empty());
    EXPECT_EQ(PWR_CPrintMgr::GetPrintWindow(), nullptr);
}

TEST_F(PrintMgrTest, AViewThatNeverExtendsPrintsOnlyItsQueuedPages)
{
    XvtPrintRecord record;
    record.SetOutputFile(output.PathOf("print-manager-single.pdf"));
    PagedView view(manager, 1);
    manager.Insert(&view, PWR_CRect(), 2);
    ASSERT_TRUE(manager.DoPrint(&record, "single"));
    // Queued at page 2 alone, the view is still drawn from page 0 on.
    EXPECT_EQ(view.printed, (std::vector<long>{0, 1, 2}));
}

TEST_F(PrintMgrTest, NoPrintRecordPrintsNothingAndKeepsTheQueue)
{
    PagedView view(manager, 1);
    manager.Insert(&view, PWR_CRect(), -2);
    EXPECT_FALSE(manager.DoPrint(nullptr, "none"));
    EXPECT_EQ(manager.GetQueue(-1).size(), 1u);
    EXPECT_TRUE(view.printed.empty());
}

} // namespace

// The application's print manager is an object of static storage that leaves the controllers'
// registry as it goes. An exit while documents still hold their controllers (an exit from
// inside the event loop leaves them all alive) must end the process, not walk a registry that
// is gone.
TEST(PrintMgrAtExitTest, AnExitWithControllersStillRegisteredEndsTheProcess)
{
    // This style runs the test binary anew for the child, so its static objects are built and
    // destroyed there.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            PWR_CPrintMgr::ConstructPrintMgr();
            for (int held = 0; held < 3; ++held)
                new PWR_CController(nullptr);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
