#pragma once
// The stretch of the reference the Tiling Panel map shows across its width, in whole bases,
// and where each base falls: zoomed by halves around a base, moved by a part of the stretch,
// and brought round a range of bases. The stretch never leaves the reference and never holds
// fewer bases than kLeastSpan (or the reference, when shorter).
#include <cstdint>
#include <vector>

class PTileReference;

class PTileMapLayout {
public:
    static constexpr int32_t kLeastSpan = 50;

    PTileMapLayout(int32_t referenceLength, int width);

    int32_t GetFirst() const { return first; }
    int32_t GetSpan() const { return span; }
    // The left edge of a base, from the map's left; bases outside the stretch fall outside 0..width.
    int XOf(int32_t base) const;
    // The base under a point, from the map's left, clamped to the stretch.
    int32_t BaseAt(int x) const;

    void ShowWhole();
    // Each notch in halves the stretch, each notch out doubles it, keeping `around` under its point.
    void Zoom(int notches, int32_t around);
    // Moves by a number of tenths of the stretch (negative leftwards).
    void Move(int tenths);
    // Shows the range, with a tenth of the stretch either side; widens the stretch when it must.
    void Bring(int32_t start, int32_t end);
    // Shows the bases [start, end) across the width, widened to the least stretch when fewer.
    void Show(int32_t start, int32_t end);

    // The most varied base of each column of the map: the highest minor fraction of the bases
    // the column spans, one value a column of pixels.
    std::vector<double> VariationColumns(const PTileReference& reference) const;
    // Of labels `labelWidth` wide that start at each x, in turn, whether each is shown: a label
    // that would print over one shown before is left out, so that close gaps stay readable.
    static std::vector<bool> LabelsShown(const std::vector<int>& starts, int labelWidth);

private:
    int32_t LeastSpan() const;
    void Keep();

    int32_t length;
    int width;
    int32_t first = 0;
    int32_t span = 1;
};
