#pragma once
// The alignment view's horizontal scroll bar: its position is a cell index, blank group cells
// included. Setting it keeps the view's visible columns in step.
#include "platform/classlib/PWR_NScrollBar.h"

class PAlignmentEditView;

class PAlignmentScrollBar : public PWR_NScrollBar {
public:
    PAlignmentScrollBar(PWR_CSubview* enclosure, const PWR_CRect& region);

    // Clamped to the bar's range; the view is not repainted.
    void SetPositionAndScroll(long position, PAlignmentEditView& view);
};
