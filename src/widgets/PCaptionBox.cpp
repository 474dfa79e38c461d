#include "widgets/PCaptionBox.h"

#include "platform/classlib/PWR_CWindow.h"

#include <cstdint>

PCaptionBox::PCaptionBox(PWR_CWindow* window, PWR_CSubview* parent, const PWR_CRect& frame, const std::string& caption)
    : PWR_PShadowRect(parent, frame, caption), drawingWindow(window)
{
}

PCaptionBox::~PCaptionBox()
{
    if (drawingWindow != nullptr)
        drawingWindow->GetOverlay().Hide(MarkOwner());
}

long PCaptionBox::MarkOwner() const
{
    return static_cast<long>(reinterpret_cast<std::intptr_t>(this));
}

void PCaptionBox::DrawMark()
{
    if (drawingWindow == nullptr)
        return;
    markShown = !markShown;
    // An empty rectangle marks nothing.
    if (!markShown || markRect.IsEmpty()) {
        drawingWindow->GetOverlay().Hide(MarkOwner());
        return;
    }
    // Two inverted rectangles, one inside the other: only the band between them changes.
    const PWR_CRect outer = markRect.Inset(-kMarkBand, -kMarkBand);
    drawingWindow->GetOverlay().Show(MarkOwner(),
                                     {PWR_COverlay::Fill(markRect.ToRCT()), PWR_COverlay::Fill(outer.ToRCT())});
}
