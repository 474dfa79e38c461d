/*
 * Draws a PCR product to scale between two strand bars and writes the pair's figures into a table
 * row. BuildProductMap makes the views once for a template; PlaceOnProductMap then finds them by
 * their index, asks Place for the coordinates and moves or hides them. Place only computes, from
 * the strand's present left and right edges, so the map has to be placed again after its width
 * changes. ShowPairInfo is independent of the map views.
 */
#include "primer_gui/PProductMap.h"

#include "common/PNumberText.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CLine.h"
#include "platform/classlib/PWR_CRectangle.h"
#include "platform/classlib/PWR_CText.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PColours.h"

#include <cstdio>
#include <vector>

namespace {

// A product narrower than this on the map is widened to it.
constexpr UNITS kNarrowest = 0.5f;
// The start label's arrow stands 5 left of its right edge, the end label's 6 right of its left.
constexpr UNITS kStartArrow = 5;
// These two offsets must agree with the arrow positions drawn in MakeStartLabel and MakeEndLabel,
// or the arrows miss the product's ends.
constexpr UNITS kEndArrow = 6;

PWR_CEnvironment Bar(COLOR color)
{
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    environment.SetBrushColor(color);
    environment.SetBrushPattern(PAT_SOLID);
    environment.SetPenPattern(PAT_HOLLOW);
    return environment;
}

PWR_CEnvironment Small(COLOR color)
{
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    environment.SetFont(PCGlobalUser::Current().GetSmallBoldHelvetica());
    environment.SetPenPattern(PAT_SOLID);
    environment.SetPenColor(color);
    return environment;
}

void MakeBar(PWR_CSubview& view, const PWR_CRect& region, COLOR color)
{
    auto* bar = new PWR_CRectangle(&view, region);
    bar->SetEnvironment(Bar(color));
}

PWR_CLine* MakeLine(PWR_CSubview& label, PWR_CPoint from, PWR_CPoint to, COLOR color)
{
    auto* line = new PWR_CLine(&label, from, to);
    line->SetEnvironment(Small(color));
    return line;
}

// The label is 51 wide with its arrow at 46, which is 5 from the right edge as kStartArrow says.
// The arrow's line ends at 20 inside a label that starts at 3, so it meets the top strand's upper
// edge at 23. SetLabel replaces the digits.
void MakeStartLabel(PWR_CSubview& view)
{
    auto* label = new PWR_CSubview(&view, PWR_CRect(0, 3, 51, 23));
    new PWR_CText(label, PWR_CPoint(10, 0), "12345", Small(COLOR_BLACK));
    MakeLine(*label, PWR_CPoint(46, 5), PWR_CPoint(46, 20), kNavy)->SetArrows(false, true);
    MakeLine(*label, PWR_CPoint(43, 5), PWR_CPoint(46, 5), kNavy);
}

void MakeEndLabel(PWR_CSubview& view)
{
    auto* label = new PWR_CSubview(&view, PWR_CRect(0, 40, 50, 65));
    new PWR_CText(label, PWR_CPoint(13, 7), "12345", Small(COLOR_BLACK));
    MakeLine(*label, PWR_CPoint(6, 0), PWR_CPoint(6, 15), kMaroon)->SetArrows(true, false);
    MakeLine(*label, PWR_CPoint(6, 15), PWR_CPoint(9, 15), kMaroon);
}

// Relies on the subviews being listed in the order they were made. Gives null for a view that
// holds too few children, as before BuildProductMap has run.
PWR_CView* ChildAt(PWR_CSubview& view, PProductMap::Child child)
{
    const auto& children = view.GetSubviews();
    return std::size_t(child) < children.size() ? children[std::size_t(child)] : nullptr;
}

// Writes into the first text among the label's parts, passing over the arrow's lines. A null
// label, or one that is no subview, is left alone.
void SetLabel(PWR_CView* label, long number)
{
    auto* holder = dynamic_cast<PWR_CSubview*>(label);
    if (holder == nullptr)
        return;
    for (PWR_CView* part : holder->GetSubviews()) {
        if (auto* text = dynamic_cast<PWR_CText*>(part)) {
            text->SetText(PProductMap::LabelText(number));
            return;
        }
    }
}

// Keeps the view's width and its vertical place.
void MoveTo(PWR_CView* view, UNITS left)
{
    const PWR_CRect frame = view->GetFrame();
    view->Size(PWR_CRect(left, frame.top, left + frame.Width(), frame.bottom));
}

void Show(PWR_CText* item, const std::string& text)
{
    item->SetText(text);
    item->DrawNow();
}

}  // namespace

// Seven is a least width, not a limit: 1 gives "   (1) ", while 12345 gives the nine characters of
// " (12345) " uncut.
std::string PProductMap::EndNumberText(long number)
{
    char inner[24];
    std::snprintf(inner, sizeof inner, " (%ld) ", number);
    char text[32];
    std::snprintf(text, sizeof text, "%7s", inner);
    return text;
}

std::string PProductMap::LabelText(long number)
{
    char text[24];
    std::snprintf(text, sizeof text, "%5ld ", number);
    return text;
}

void PProductMap::BuildProductMap(PWR_CSubview& view, int32_t templateLength, int32_t firstBaseNumber)
{
    view.DeleteSubviews();
    // From here to the end label, the views must be made in the order of the Child enum, since
    // ChildAt finds them by that index. The three bars touch: navy from 23 to 27, the product from
    // 27 to 36, maroon from 36 to 40.
    MakeBar(view, PWR_CRect(50, 23, 200, 27), kNavy);
    MakeBar(view, PWR_CRect(50, 27, 200, 36), COLOR_BLACK);
    MakeBar(view, PWR_CRect(50, 36, 200, 40), kMaroon);
    new PWR_CText(&view, PWR_CPoint(5, 24), EndNumberText(PSeqNumbering::NumberOf(firstBaseNumber, 0)),
                  Small(COLOR_BLACK));
    new PWR_CText(&view, PWR_CPoint(205, 24),
                  EndNumberText(PSeqNumbering::LastNumber(firstBaseNumber, templateLength)), Small(COLOR_BLACK));
    MakeStartLabel(view);
    MakeEndLabel(view);
    // A wider map stretches the strands; the last number stays at their right end.
    for (const Child strand : {kTopStrand, kBottomStrand})
        ChildAt(view, strand)->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    // The product and its labels get no glue here; PlaceOnProductMap works out their places from
    // the strand's frame.
    ChildAt(view, kLastNumber)->SetGlue(TOPSTICKY | RIGHTSTICKY);
}

// Scales template positions, counted from 0, linearly onto the bars. With bars from 50 to 200, a
// template of 3000, a sense primer at 600 and a 20-base anti-sense primer at 1180, the product
// ends at 1200 and spans 80 to 110. The start label's right edge is then 85 and the end label's
// left edge 104, which puts their arrows at 80 and 110.
PProductMap::Placement PProductMap::Place(const PPair& pair, UNITS x0, UNITS x3, int32_t templateLength,
                                          int32_t firstBaseNumber)
{
    Placement placement;
    const PCPrimer* sense = pair.GetSense();
    const PCPrimer* antisense = pair.GetAntisense();
    // Tested before the division by the template length, so an empty template gives a hidden
    // product too.
    if (sense == nullptr || antisense == nullptr || sense->GetPosition() > antisense->GetPosition() ||
        templateLength <= 0)
        return placement;
    placement.shown = true;
    const double width = double(x3 - x0);
    const double length = double(templateLength);
    const int32_t productEnd = antisense->GetPosition() + int32_t(antisense->GetSequence().length());
    const UNITS x1 = UNITS(x0 + width * sense->GetPosition() / length);
    UNITS x2 = UNITS(x0 + width * productEnd / length);
    placement.productLeft = x1;
    // The least width is added to the right end, so a product from 80 to 80.02 is drawn from 80 to
    // 80.52.
    placement.productRight = x2 - x1 < kNarrowest ? x2 + kNarrowest : x2;
    placement.startLabelRight = x1 + kStartArrow;
    // Applies to a product narrower than 5.5 and moves the end label alone, by half a unit;
    // productRight is already settled.
    if (x2 - (x1 + kStartArrow) < kNarrowest)
        x2 += kNarrowest;
    placement.endLabelLeft = x2 - kEndArrow;
    placement.firstNumber = PSeqNumbering::NumberOf(firstBaseNumber, sense->GetPosition());
    // productEnd is one past the product's last base, hence the - 1.
    placement.lastNumber = PSeqNumbering::NumberOf(firstBaseNumber, productEnd - 1);
    return placement;
}

void PProductMap::PlaceOnProductMap(PWR_CSubview& view, const PPair& pair, int32_t templateLength,
                                    int32_t firstBaseNumber)
{
    PWR_CView* strand = ChildAt(view, kTopStrand);
    PWR_CView* product = ChildAt(view, kProduct);
    PWR_CView* start = ChildAt(view, kStartLabel);
    PWR_CView* end = ChildAt(view, kEndLabel);
    if (strand == nullptr || product == nullptr || start == nullptr || end == nullptr)
        return;
    const PWR_CRect bar = strand->GetFrame();
    // The strand's frame is read afresh at each call, so a stretched map gets the right scale.
    const Placement placement = Place(pair, bar.left, bar.right, templateLength, firstBaseNumber);
    for (PWR_CView* view : {product, start, end}) {
        if (placement.shown)
            view->Show();
        else
            view->Hide();
    }
    if (placement.shown) {
        const PWR_CRect productFrame = product->GetFrame();
        product->Size(PWR_CRect(placement.productLeft, productFrame.top, placement.productRight, productFrame.bottom));
        // The placement gives this label's right edge, while MoveTo wants the left one: 85 - 51 =
        // 34.
        MoveTo(start, placement.startLabelRight - start->GetFrame().Width());
        SetLabel(start, placement.firstNumber);
        MoveTo(end, placement.endLabelLeft);
        SetLabel(end, placement.lastNumber);
    }
    view.DrawNow();
}

// The rating is written even for a pair that is incomplete or reversed; the length, GC%, Tm and
// annealing temperature then show "--". With a mode other than 0 no item is touched, but the
// product figures of a proper pair are still computed and kept in the pair. The row's other four
// items are not written here in either mode.
void PProductMap::ShowPairInfo(const PairItems& items, PPair& pair, int mode)
{
    // A pair of the same primers rates them afresh; the pair's own rating stays.
    const std::string rating = PPair(pair.GetSense(), pair.GetAntisense()).FormattedRating();
    const bool write = mode == 0;
    if (write)
        Show(items[kRating], rating);
    const PCPrimer* sense = pair.GetSense();
    const PCPrimer* antisense = pair.GetAntisense();
    if (sense == nullptr || antisense == nullptr || sense->GetPosition() > antisense->GetPosition()) {
        if (write) {
            for (PairItem item : {kLength, kGcPercent, kTm, kAnnealing})
                Show(items[item], "--");
        }
        return;
    }
    pair.CalcProductProperties();
    if (!write)
        return;
    Show(items[kLength], std::to_string(pair.GetProductLength()));
    Show(items[kGcPercent], PNumberText::Of("%.1f ", double(pair.GetProductGcPercent())));
    Show(items[kTm], PNumberText::Of("%.1f ", double(pair.GetProductTm())));
    Show(items[kAnnealing], PNumberText::Of("%.1f ", double(pair.GetAnnealingTemp())));
}
