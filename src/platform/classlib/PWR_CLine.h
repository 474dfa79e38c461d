#pragma once
// A line between two points of the enclosure, with optional arrowheads at either end.
#include "platform/classlib/PWR_CView.h"

class PWR_CLine : public PWR_CView {
public:
    PWR_CLine(PWR_CSubview* enclosure, const PWR_CPoint& from, const PWR_CPoint& to);

    void SetArrows(bool atStart, bool atEnd);
    void Draw(const PWR_CRect& clip) override;

private:
    void DrawArrowhead(WINDOW win, PNT tip, PNT tail) const;

    PWR_CPoint from;
    PWR_CPoint to;
    bool arrowAtStart = false;
    bool arrowAtEnd = false;
};
