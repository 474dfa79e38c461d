#pragma once

#include "enzyme/PEnzymeSites.h"
#include "platform/classlib/PWR_CSubview.h"

#include <vector>

class PWR_NScrollBar;

// The map of all sites along the whole sequence: a ruler of six steps over a row for each
// item, its name on the left and a blue line at each of its positions.
class PSitesMapView : public PWR_CSubview {
public:
    static constexpr int nameColumn = 150;
    static constexpr int mapColumn = 350;
    static constexpr int rulerHeight = 24;
    static constexpr int rowHeight = 16;

    PSitesMapView(PWR_CSubview* enclosure, const PWR_CRect& region, const std::vector<PEnzymeSites>& hits,
                  long sequenceLength, long firstBaseNumber);

    // The x of a 0-based position within a map column of that width.
    static int MapX(long position, long rulerStep, int mapWidth);
    // The map column's width: what the view leaves beside the names, the scroll bar and the
    // last ruler number, and never less than mapColumn.
    int MapWidth() const;
    long GetRulerStep() const { return rulerStep; }
    void Draw(const PWR_CRect& clip) override;
    void VScroll(int event, UNITS position) override;
    void Size(const PWR_CRect& newFrame) override;

private:
    void DrawRuler(WINDOW win, int left, int top) const;
    void DrawRows(WINDOW win, int left, int top, int bottom) const;
    void SetScrollRange();

    const std::vector<PEnzymeSites>& hits;
    long rulerStep;
    long firstBaseNumber;
    PWR_NScrollBar* scrollBar;
};
