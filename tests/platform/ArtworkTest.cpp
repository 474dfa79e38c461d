#include "GuiTest.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CResources.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/toolkit/xvt_app.h"

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <memory>

namespace {

// Every picture the windows show by number.
constexpr long kImages[] = {900, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911, 912, 913, 915, 916, 917,
                            918, 919, 920, 921, 922, 927, 928, 929, 931, 932, 933, 936, 938, 939, 943, 944, 945,
                            946, 947, 948, 949, 950, 951, 952, 953, 954, 955, 957, 2000, 2001, 2002, 2003, 2004,
                            2005, 2006, 2007, 2008, 2009, 2010, 2012, 2013, 2014, 2015, 2016, 2017, 2018, 2019, 2020};

struct CursorCase {
    int id;
    QPoint hotSpot;
};
// The codon-cell drag arrow points with its tip; the map pick and the hands act at their centre.
constexpr CursorCase kCursors[] = {{20100, {1, 1}}, {20101, {15, 15}}, {20103, {15, 15}}, {20104, {15, 15}}};

TEST(ArtworkTest, EveryImageTheWindowsNameLoads)
{
    for (long id : kImages) {
        const std::string path = PWR_CResources::ImagePath(id);
        ASSERT_FALSE(path.empty()) << "image " << id << " is missing";
        const QImage image(QString::fromStdString(path));
        EXPECT_FALSE(image.isNull()) << "image " << id << " does not load";
        EXPECT_GE(image.width(), 16) << id;
        EXPECT_GE(image.height(), 14) << id;
    }
}

TEST(ArtworkTest, AMissingImageIsReportedAsMissing)
{
    EXPECT_EQ(PWR_CResources::ImagePath(914), "");
}

class CursorTest : public GuiTest {};

TEST_F(CursorTest, EveryCursorTheWindowsNameLoadsWithItsHotSpot)
{
    auto window = std::make_unique<PWR_PCWindow>(nullptr, PWR_CRect(0, 0, 100, 100), "Cursors", WSF_NONE, W_PLAIN);
    for (const CursorCase& cursor : kCursors) {
        SCOPED_TRACE(cursor.id);
        const QImage image(QString(":/res/cursors/%1.png").arg(cursor.id));
        ASSERT_FALSE(image.isNull()) << "cursor " << cursor.id << " does not load";
        EXPECT_EQ(image.size(), QSize(32, 32));
        xvt_win_set_cursor(window->GetPort(), cursor.id);
        EXPECT_EQ(xvt_win_get_cursor(window->GetPort()), cursor.id);
        const QCursor shown = window->GetCanvas()->cursor();
        EXPECT_EQ(shown.shape(), Qt::BitmapCursor) << "the program's own picture, not a stand-in";
        EXPECT_EQ(shown.hotSpot(), cursor.hotSpot);
    }
}

} // namespace
