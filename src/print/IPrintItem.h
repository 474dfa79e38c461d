#pragma once
// One queued printout: a view, the rectangle it prints into and its page (from 0).
#include "platform/classlib/PWR_CRect.h"
#include "platform/collect/RWCollectable.h"

class PWR_CView;

class IPrintItem : public RWCollectable {
public:
    IPrintItem(const PWR_CView* view, const PWR_CRect& rect, long page) : view(view), rect(rect), page(page) {}
    ~IPrintItem() override;

    const PWR_CView* GetView() const { return view; }
    const PWR_CRect& GetRect() const { return rect; }
    long GetPage() const { return page; }

private:
    const PWR_CView* view;
    PWR_CRect rect;
    long page;
};
