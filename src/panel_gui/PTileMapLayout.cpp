/*
 * Converts between bases of the reference and pixel columns of the map, and changes which stretch
 * is shown. The state is the first base and the span, and XOf and BaseAt both read it with the
 * fixed width. Zoom, Bring and Show set a new stretch and then pass through Keep, which pulls it
 * back inside the reference.
 */
#include "panel_gui/PTileMapLayout.h"

#include "panel/PTileReference.h"

#include <algorithm>

PTileMapLayout::PTileMapLayout(int32_t referenceLength, int mapWidth)
    : length(std::max<int32_t>(referenceLength, 1)),
      width(std::max(mapWidth, 1))
{
    ShowWhole();
}

int PTileMapLayout::XOf(int32_t base) const
{
    // Widened to 64 bits because base times width can pass 32 bits. With first 1000, span 2000 and
    // width 500, base 1500 falls at 500 * 500 / 2000 = 125.
    return static_cast<int>(static_cast<int64_t>(base - first) * width / span);
}

int32_t PTileMapLayout::BaseAt(int x) const
{
    const int64_t base = first + static_cast<int64_t>(std::clamp(x, 0, width - 1)) * span / width;
    return static_cast<int32_t>(std::min<int64_t>(base, first + span - 1));
}

void PTileMapLayout::ShowWhole()
{
    first = 0;
    span = length;
}

void PTileMapLayout::Zoom(int notches, int32_t around)
{
    // Taken before the span changes, since the new first base is worked back from this column.
    const int x = XOf(around);
    int64_t newSpan = span;
    for (int step = 0; step < notches; ++step)
        newSpan /= 2;
    // Stopping at the reference length keeps many notches from overflowing the doubled span.
    for (int step = 0; step > notches && newSpan < length; --step)
        newSpan *= 2;
    span = static_cast<int32_t>(std::clamp<int64_t>(newSpan, LeastSpan(), length));
    first = static_cast<int32_t>(around - static_cast<int64_t>(x) * span / width);
    Keep();
}

void PTileMapLayout::Move(int tenths)
{
    first = static_cast<int32_t>(std::clamp<int64_t>(first + static_cast<int64_t>(span) * tenths / 10, 0,
                                                     length - span));
}

void PTileMapLayout::Bring(int32_t start, int32_t end)
{
    const int32_t bases = std::max(end - start, 1);
    // A fifth more bases gives a tenth on either side: 1000 to 1100 needs 120 bases and starts at
    // 990. A wider stretch keeps its span.
    span = std::clamp<int32_t>(std::max(span, bases + bases / 5), LeastSpan(), length);
    first = start + bases / 2 - span / 2;
    Keep();
}

void PTileMapLayout::Show(int32_t start, int32_t end)
{
    span = end - start;
    first = start;
    Keep();
}

std::vector<double> PTileMapLayout::VariationColumns(const PTileReference& reference) const
{
    std::vector<double> columns(static_cast<std::size_t>(width), 0.0);
    if (!reference.HasVariation())
        return columns;
    const int32_t last = std::min(first + span, reference.GetLength());
    for (int32_t base = first; base < last; ++base) {
        const auto column = static_cast<std::size_t>(std::clamp(XOf(base), 0, width - 1));
        columns[column] = std::max(columns[column], reference.MinorFraction(base));
    }
    return columns;
}

int32_t PTileMapLayout::LeastSpan() const
{
    return std::min(kLeastSpan, length);
}

void PTileMapLayout::Keep()
{
    // The span comes first, because the limit for the first base depends on it.
    span = std::clamp(span, LeastSpan(), length);
    first = std::clamp(first, 0, length - span);
}

std::vector<bool> PTileMapLayout::LabelsShown(const std::vector<int>& starts, int labelWidth)
{
    std::vector<bool> shown(starts.size(), false);
    std::vector<int> taken;
    for (std::size_t label = 0; label < starts.size(); ++label) {
        const int x = starts[label];
        // Labels left out don't block later ones: starts 0, 30 and 60 at width 50 show the first
        // and third.
        const bool clear = std::none_of(taken.begin(), taken.end(),
                                        [&](int other) { return x < other + labelWidth && other < x + labelWidth; });
        if (clear) {
            shown[label] = true;
            taken.push_back(x);
        }
    }
    return shown;
}
