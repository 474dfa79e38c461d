/*
 * Draws the letters and the ruler over the site labels in columns of a fixed width. ShowFrom cuts
 * the visible letters out of the sequence and keeps them, and Draw paints only that kept stretch.
 * After a change of width ShowFrom must therefore be called again, or the old number of letters
 * stays.
 */
#include "enzyme_gui/PSitesSequenceStrip.h"

#include "store/PNumberLine.h"
#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PPositionRuler.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kRulerHeight = 12;
// The ruler writes its numbers above itself.
constexpr int kNumberHeight = 11;

} // namespace

PSitesSequenceStrip::PSitesSequenceStrip(PWR_CSubview* enclosure, const PWR_CRect& region, std::string sequence,
                                         long firstBaseNumber, int letterWidth, int firstLetterX)
    : PWR_CSubview(enclosure, region), sequence(std::move(sequence)), firstBaseNumber(firstBaseNumber),
      letterWidth(letterWidth), firstLetterX(firstLetterX)
{
}

long PSitesSequenceStrip::GetVisibleLetters() const
{
    // A part of a column does not count: a width of 570 with the first letter at 11 and columns of
    // 8 gives 559 / 8, so 69 letters. The result is at least 1 even when the strip is too narrow,
    // and letterWidth must not be 0.
    return std::max(1L, static_cast<long>((GetFrame().Width() - static_cast<float>(firstLetterX)) / letterWidth));
}

void PSitesSequenceStrip::ShowFrom(long newFirst)
{
    first = newFirst;
    letters = PNumberLine::Stretch(sequence, first, GetVisibleLetters());
    Invalidate();
}

void PSitesSequenceStrip::Draw(const PWR_CRect& clip)
{
    WINDOW win = GetXVTWindow();
    const RCT frame = GetGlobalFrame().ToRCT();
    xvt_dwin_set_clip(win, &frame);
    // The largest letters that still fit their column.
    PWR_CFont font = PCGlobalUser::Current().GetCourier();
    font.SetStyle(XVT_FS_BOLD);
    // Sizes 10 down to 7 are tried; if even 7 is too wide, 7 stays.
    for (int size = 10; size > 6; --size) {
        font.SetSize(size);
        if (font.GetTextWidth("W") <= letterWidth)
            break;
    }
    xvt_dwin_set_font(win, font);
    xvt_dwin_set_fore_color(win, COLOR_BLACK);
    xvt_dwin_set_opaque_text(win, false);
    const auto count = static_cast<long>(letters.size());
    // The ruler's tick of a letter stands at the letter's left edge.
    xvt_dwin_set_font(win, PCGlobalUser::Current().GetSmallBoldHelvetica());
    PPositionRuler::PrintRuler(
        win, PWR_CPoint(static_cast<UNITS>(frame.left + firstLetterX - letterWidth), frame.top + kNumberHeight), first,
        count, true, static_cast<float>(letterWidth), kRulerHeight, firstBaseNumber);
    // The ruler's numbers needed the small font, so the letters' font is set again here.
    xvt_dwin_set_font(win, font);
    const int baseline = frame.bottom - 4;
    // Letters are drawn one at a time, so that the column width sets their places and not the
    // font's own advance. With columns of 8, letter 5 stands at 11 + 40 = 51 from the left edge.
    for (long i = 0; i < count; ++i)
        xvt_dwin_draw_text(win, frame.left + firstLetterX + static_cast<int>(i) * letterWidth, baseline,
                           std::string(1, letters[static_cast<std::size_t>(i)]));
    xvt_dwin_set_clip(win, nullptr);
    PWR_CSubview::Draw(clip);
}
