#include "DemoWindow.h"
#include "GuiTest.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CCircle.h"
#include "platform/classlib/PWR_CPolygon.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_CVariableGrid.h"

#include <QWidget>

#include <memory>
#include <set>

namespace {

bool IsDecoration(const PWR_CView* view)
{
    return dynamic_cast<const PWR_CCircle*>(view) != nullptr || dynamic_cast<const PWR_CPolygon*>(view) != nullptr;
}

bool Overlap(const PWR_CRect& a, const PWR_CRect& b)
{
    return !a.Intersection(b).IsEmpty();
}

// Every view lies inside its enclosure (or its grid cell), and no two views side by side
// overlap, except the marks drawn on a curve.
void ExpectTidy(const PWR_CSubview& holder)
{
    const auto& views = holder.GetSubviews();
    const auto* grid = dynamic_cast<const PWR_CVariableGrid*>(&holder);
    for (std::size_t i = 0; i < views.size(); ++i) {
        const PWR_CView* view = views[i];
        const PWR_CRect frame = view->GetGlobalFrame();
        const PWR_CRect room = grid != nullptr && grid->GetPosition(view)
                                   ? grid->GetCellGlobalRect(grid->GetPosition(view)->row, grid->GetPosition(view)->column)
                                   : holder.GetGlobalFrame();
        EXPECT_EQ(frame.Intersection(room), frame) << "a view of " << holder.GetTitle() << " is cut off";
        for (std::size_t j = i + 1; j < views.size(); ++j) {
            if (IsDecoration(view) && IsDecoration(views[j]))
                continue;
            EXPECT_FALSE(Overlap(frame, views[j]->GetGlobalFrame()))
                << "views " << i << " and " << j << " of " << holder.GetTitle() << " overlap";
        }
        if (const auto* inner = dynamic_cast<const PWR_CSubview*>(view))
            ExpectTidy(*inner);
    }
}

class DemoWindowTest : public GuiTest {};

TEST_F(DemoWindowTest, ShowsEachNewViewAndControlWithNothingCutOffOrOverlapping)
{
    auto window = std::make_unique<DemoWindow>();
    window->Show();
    WindowProbe::Settle();
    ExpectTidy(*window);
    EXPECT_GT(window->GetPanelDraws(), 0);
    EXPECT_TRUE(window->GetIndicators()[1]->IsDown());
    EXPECT_EQ(window->GetTable()->GetRowTextColor(1), XvtMakeColor(128, 0, 0));

    const auto buttons = WindowProbe::FindAll<PWR_CButton>(*window);
    std::set<long> pictures;
    for (const PWR_CButton* button : buttons)
        pictures.insert(button->GetImageId());
    for (long id : {915, 919, 920, 921, 922, 932, 933, 946, 947, 948, 949, 950, 951, 952, 953, 954, 955, 2006, 2007,
                    2009, 2019})
        EXPECT_EQ(pictures.count(id), 1u) << id;
}

} // namespace
