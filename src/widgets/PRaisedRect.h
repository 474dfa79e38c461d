#pragma once

#include "platform/classlib/PWR_CView.h"

// A raised light-grey panel around a sunken well filled with one colour.
class PRaisedRect : public PWR_CView {
public:
    PRaisedRect(PWR_CSubview* enclosure, const PWR_CRect& region, float bevelWidth, COLOR color);
    // A 16 by 16 status light with a bevel of 1.
    PRaisedRect(PWR_CSubview* enclosure, const PWR_CPoint& point, COLOR color);

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;
    void Draw(const PWR_CRect& clip) override;
    // Repaints the well alone.
    void DrawColor();
    void SetColor(COLOR newColor);
    COLOR GetColor() const { return color; }
    float GetBevelWidth() const { return bevel; }
    // The well's area in window coordinates.
    RCT GetWellRect() const;

protected:
    void PaintWell() const;

private:
    float bevel;
    COLOR color;
};
