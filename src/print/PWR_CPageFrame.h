#pragma once
// The measures of the printed page frame, in printer dots: margins of 4 % of the width and
// 3 % of the height, and the footer rule half a margin above the bottom.
class PWR_CPageFrame {
public:
    PWR_CPageFrame(long pageWidth, long pageHeight);

    long GetHorizontalMargin() const { return horizontalMargin; }
    long GetVerticalMargin() const { return verticalMargin; }
    long GetRuleY() const { return pageHeight - verticalMargin / 2; }
    // Where right-aligned text of that width starts so that it ends at the right margin.
    long RightAlignedX(long textWidth) const { return pageWidth - horizontalMargin - textWidth; }

private:
    long pageWidth;
    long pageHeight;
    long horizontalMargin;
    long verticalMargin;
};
