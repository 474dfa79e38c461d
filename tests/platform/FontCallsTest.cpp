#include "GuiTest.h"

#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/toolkit/XvtDrawPort.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_font.h"
#include "platform/toolkit/xvt_str.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

TEST(FontCallsTest, SizeAndStyleAreReadAndSet)
{
    XvtFont font("helvetica", XVT_FS_NONE, 8);
    EXPECT_EQ(xvt_font_get_size(font), 8);
    // The title font of the database report: bold, at 1.3 times the size, truncated.
    xvt_font_set_style(&font, XVT_FS_BOLD);
    xvt_font_set_size(&font, static_cast<long>(xvt_font_get_size(font) * 1.3));
    EXPECT_EQ(font.GetStyle(), XVT_FS_BOLD);
    EXPECT_EQ(xvt_font_get_size(font), 10);
    EXPECT_EQ(font.GetFamily(), "helvetica");
    xvt_font_set_size(nullptr, 12);
    xvt_font_set_style(nullptr, XVT_FS_ITALIC);
}

TEST(FontCallsTest, UpperCaseOfEveryScript)
{
    struct Case {
        wchar_t in;
        wchar_t out;
    };
    const Case cases[] = {{L'a', L'A'}, {L'z', L'Z'}, {L'A', L'A'}, {L'n', L'N'}, {L'1', L'1'},  {L' ', L' '},
                          {L'\0', L'\0'}, {L'é', L'É'}, {L'ω', L'Ω'},  {L'µ', L'Μ'}, {L'ß', L'ß'}};
    for (const Case& c : cases)
        EXPECT_EQ(xvt_str_convert_wchar_to_upper(c.in), c.out) << static_cast<int>(c.in);
}

class FontMapTest : public GuiTest {};

TEST_F(FontMapTest, MappedFontIsTheOneTheWindowMeasuresWith)
{
    auto window = std::make_unique<PWR_PCWindow>(nullptr, PWR_CRect(0, 0, 100, 100), "Fonts", WSF_NONE, W_PLAIN);
    WINDOW win = window->GetPort();
    XvtFont font("helvetica", XVT_FS_NONE, 8);
    xvt_font_map(font, win);
    const int small = xvt_dwin_get_text_width(win, "GGGGGGGGGG");
    xvt_font_set_size(&font, 16);
    xvt_font_map(font, win);
    const int large = xvt_dwin_get_text_width(win, "GGGGGGGGGG");
    EXPECT_NEAR(static_cast<double>(large) / small, 2.0, 0.25);
    xvt_font_set_style(&font, XVT_FS_BOLD);
    xvt_font_map(font, win);
    EXPECT_GT(xvt_dwin_get_text_width(win, "GGGGGGGGGG"), large);
    EXPECT_EQ(xvt_dwin_get_font(win), font);
}

// The columns of the image in which some pixel of the rows is dark.
std::vector<int> DarkColumns(const QImage& image, int top, int bottom)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = top; y < bottom; ++y) {
            if (qGray(image.pixel(x, y)) < 100) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

TEST_F(FontMapTest, AFixedPitchFontSetsItsLettersItsPitchApart)
{
    // Two bars 40 letters apart, written as the windows write their texts.
    auto window = std::make_unique<PWR_PCWindow>(nullptr, PWR_CRect(0, 0, 400, 40), "Fonts", WSF_NONE, W_PLAIN);
    const PWR_CFont courier("courier", XVT_FS_NONE, 8);
    PWR_CEnvironment environment;
    environment.SetFont(courier);
    new PWR_CText(window.get(), PWR_CPoint(10, 10), "|" + std::string(39, ' ') + "|", environment);
    window->Show();
    const QImage image = window->GetPort()->GetWidget()->grab().toImage();
    const std::vector<int> bars = DarkColumns(image, 10, 30);
    ASSERT_GE(bars.size(), 2u);
    EXPECT_NEAR(bars.back() - bars.front(), 40 * courier.GetPitch(), 1.0);
}

} // namespace
