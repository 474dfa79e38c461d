#pragma once
// A view that holds other views. It owns them; they follow its edges by their glue.
#include "platform/classlib/PWR_CView.h"

#include <vector>

class PWR_CSubview : public PWR_CView {
public:
    PWR_CSubview(PWR_CSubview* enclosure, const PWR_CRect& region);
    ~PWR_CSubview() override;

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;

    const std::vector<PWR_CView*>& GetSubviews() const { return subviews; }
    void AddSubview(PWR_CView* view);
    void RemoveSubview(PWR_CView* view);
    void DeleteSubviews();
    PWR_CView* FindSubview(long viewId) const;
    // The deepest shown view under the point (window coordinates), this one when no
    // subview is hit, null when the point is outside.
    virtual PWR_CView* FindHitView(const PWR_CPoint& point);

    void Size(const PWR_CRect& newFrame) override;
    // Where the subviews' coordinates start, in window coordinates; a scroller moves it.
    virtual PWR_CPoint GetContentOrigin() const { return GetGlobalFrame().TopLeft(); }
    // The part of the window the subviews may draw in; null for no limit.
    virtual bool GetContentClip(PWR_CRect* clip) const;
    // Shrinks or grows the frame to just hold the subviews.
    void SizeToFit();
    void PlacementChanged() override;
    void ActivityChanged() override;

    // Checks the validated number fields of this view and of the plain subviews in it: the
    // first bad one shows its range message, takes the focus and makes the check fail.
    virtual bool CheckValidEntry();

protected:
    // Moves and stretches the subviews by their glue after this view changed size.
    void GlueSubviews(const PWR_CRect& oldFrame, const PWR_CRect& newFrame);

private:
    std::vector<PWR_CView*> subviews;
};
