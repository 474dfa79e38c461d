#pragma once

#include "platform/classlib/PWR_CSubview.h"

#include <vector>

class PEnzymeSites2;
class PWR_NScrollBar;

// The sites map label panel: a scrolling map of site labels, each name on its row, tied by a
// leader line and an arrow to its position along the sequence, with a vertical bar over the rows
// and an optional horizontal bar along the sequence (5 positions a bar unit).
class PScrollPanel : public PWR_CSubview {
public:
    static constexpr int kPositionsPerUnit = 5;
    static constexpr UNITS kBarWidth = 16;

    // pitch: how far apart, in pixels, the letters of the row that the labels point at stand.
    PScrollPanel(PWR_CSubview* enclosure, const PWR_CRect& region, bool withHorizontalBar, bool offset, float pitch);
    ~PScrollPanel() override;

    // The labels belong to the caller and come sorted, largest position first. Mode 0 stands
    // them above a baseline at the bottom and renumbers their levels from there.
    void SetItems(const std::vector<PEnzymeSites2*>& items, bool hanging, long span);
    // The length of the sequence the map stands for.
    void SetSequenceLength(unsigned long length) { sequenceLength = length; }
    void Draw(const PWR_CRect& clip) override;
    void VScroll(int event, UNITS position) override;
    void HScroll(int event, UNITS position) override;

    PWR_NScrollBar* GetVScrollBar() const { return verticalBar; }
    PWR_NScrollBar* GetHScrollBar() const { return horizontalBar; }
    // The first sequence position shown; only for a panel with a horizontal bar.
    float GetHScrollOffset() const;
    long GetRowCount() const { return rows; }
    // How often the panel asked to be drawn again after a scroll.
    int GetScrollRedraws() const { return scrollRedraws; }

private:
    void SetHorizontalRange(long span);
    void SetVerticalRange(long maxLevel);
    void DrawLabel(WINDOW win, const PEnzymeSites2& label, bool sameAsPrevious, int p5) const;
    int BaselineY() const;

    std::vector<PEnzymeSites2*> items;
    bool hanging = false;
    bool offset;
    PWR_NScrollBar* verticalBar;
    PWR_NScrollBar* horizontalBar = nullptr;
    float pitch;
    int lineHeight;
    long rows = 0;
    unsigned long sequenceLength = 0;
    // Each panel keeps the positions it last handled, so panels do not hide each other's scrolls.
    int lastVertical = -1;
    int lastHorizontal = -1;
    int scrollRedraws = 0;
};
