#pragma once
// A virtual frame with its own scroll bars.
#include "platform/classlib/PWR_CVirtualFrame.h"

class PWR_NScrollBar;

class PWR_CScroller : public PWR_CVirtualFrame {
public:
    PWR_CScroller(PWR_CSubview* enclosure, const PWR_CRect& region, UNITS virtualWidth, UNITS virtualHeight);

    // Which bars show and how far a line and a page move (units); the last two values are
    // taken for the record only.
    void IScroller(bool horizontalBar, bool verticalBar, bool trackThumb, UNITS lineStep, UNITS pageStep,
                   bool = true, bool = false);
    void VScroll(int event, UNITS position) override;
    void HScroll(int event, UNITS position) override;
    void ScrollTo(const PWR_CPoint& point) override;
    void Size(const PWR_CRect& newFrame) override;
    // The whole view: the bars are native and stay above what scrolls under them.
    bool GetContentClip(PWR_CRect* clip) const override;

protected:
    PWR_CRect GetViewArea() const override;
    void VirtualSizeChanged() override;
    bool IsFrameControl(const PWR_CView* view) const override;

private:
    void PlaceBars();
    UNITS Step(int event, UNITS position, UNITS current, UNITS page) const;

    PWR_NScrollBar* horizontal = nullptr;
    PWR_NScrollBar* vertical = nullptr;
    bool trackThumb = true;
    UNITS lineStep = 10;
    UNITS pageStep = 50;
    static constexpr UNITS barSize = 16;
};
