#pragma once
// Feedback shown over a window's drawing (cross-hairs, carets, marks, highlights). The marks
// are state: each owner's set replaces its earlier one, only the area that changed is drawn
// again, and every paint draws the marks last, inverting what lies under them. So the picture
// depends on the marks alone, never on the order in which paints arrive.
#include "platform/toolkit/XvtTypes.h"

#include <map>
#include <vector>

class PWR_COverlay {
public:
    struct Mark {
        enum class Kind { Line, Frame, Fill };
        Kind kind = Kind::Frame;
        // A line runs from (left, top) to (right, bottom); a frame or fill covers the rectangle.
        RCT area;
        int penWidth = 1;
        // A dotted line or frame inverts every other stretch of its length.
        XvtPenStyle style = P_SOLID;
    };
    static Mark Line(PNT from, PNT to, int penWidth = 1, XvtPenStyle style = P_SOLID);
    static Mark Frame(const RCT& rect, int penWidth = 1);
    static Mark Fill(const RCT& rect);

    explicit PWR_COverlay(WINDOW port) : port(port) {}

    // Replaces the marks of the owner (any number the caller names).
    void Show(long owner, std::vector<Mark> marks);
    void Hide(long owner);
    bool IsShown(long owner) const { return marks.count(owner) != 0; }
    const std::vector<Mark>* GetMarks(long owner) const;
    // Draws every mark onto the window's paint in progress.
    void Paint(WINDOW win) const;
    // The pixels a mark may change.
    static RCT Bounds(const Mark& mark);

private:
    void InvalidateMarks(const std::vector<Mark>& shown) const;
    static void PaintMark(WINDOW win, const Mark& mark);

    WINDOW port;
    std::map<long, std::vector<Mark>> marks;
};
