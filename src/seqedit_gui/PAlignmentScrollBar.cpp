#include "seqedit_gui/PAlignmentScrollBar.h"

#include "seqedit_gui/PAlignmentEditView.h"

#include <algorithm>

PAlignmentScrollBar::PAlignmentScrollBar(PWR_CSubview* enclosure, const PWR_CRect& region)
    : PWR_NScrollBar(enclosure, region, HORIZONTAL)
{
}

void PAlignmentScrollBar::SetPositionAndScroll(long position, PAlignmentEditView& view)
{
    SetPosition(static_cast<int>(std::clamp<long>(position, GetLow(), GetHigh())));
    view.UpdateVisibleColumns();
}
