#pragma once
// A raised light-grey panel that holds other views, with an optional caption on its top edge.
// Its owner may ask for a draw command, sent with the panel as data each time the panel has
// been drawn, so that it can forget feedback the drawing covered.
#include "platform/classlib/PWR_CSubview.h"

class PWR_PShadowRect : public PWR_CSubview {
public:
    PWR_PShadowRect(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& caption = "");

    // The caption takes the panel's top; its contents start this far below it.
    static constexpr UNITS kCaptionRoom = 16;
    // Sizes the panel to end a little right of and below its last view.
    void FitAround(const PWR_CView& last);

    void SetDrawCommand(long command) { drawCommand = command; }
    long GetDrawCommand() const { return drawCommand; }
    void Draw(const PWR_CRect& clip) override;

private:
    void DrawCaption(WINDOW win, const RCT& r) const;

    long drawCommand = 0;
};
