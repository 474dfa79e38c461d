/*
 * Holds the frame, the flags and the default event behaviour that views share. Questions about the
 * window, the global frame and whether a view is shown or active are answered by walking up the
 * enclosures, and unhandled keys and wheel turns climb the same way. Changes do not draw: they
 * call Invalidate, which marks the view's area on the port, and the window paints the view from
 * its state later.
 */
#include "platform/classlib/PWR_CView.h"

#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CSubview.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/XvtDrawPort.h"

PWR_CView::PWR_CView(PWR_CSubview* enclosure, const PWR_CRect& region)
    : enclosure(enclosure), frame(region), id(PWR_CGlobalClassLib::GetId())
{
    if (enclosure != nullptr) {
        environment = enclosure->GetEnvironment();
        // The object is still just a PWR_CView here, so virtual calls made on it from AddSubview
        // reach the base versions.
        enclosure->AddSubview(this);
    }
}

PWR_CView::~PWR_CView()
{
    // The window may still hold this view as key focus, mouse target or tab stop, and those
    // pointers have to go before the view does.
    if (PWR_CWindow* window = GetCWindow(); window != nullptr && window != this)
        window->ForgetView(this);
    if (enclosure != nullptr)
        enclosure->RemoveSubview(this);
}

const PWR_CTypeInfo& PWR_CView::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20000, "CView");
    return info;
}

const PWR_CTypeInfo* PWR_CView::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

PWR_CWindow* PWR_CView::GetCWindow() const
{
    return enclosure != nullptr ? enclosure->GetCWindow() : nullptr;
}

WINDOW PWR_CView::GetXVTWindow() const
{
    // While a print window is set it wins for every view, so Invalidate and DrawNow go to it as
    // well.
    if (WINDOW printWindow = PWR_CGlobalClassLib::GetPrintWindow())
        return printWindow;
    PWR_CWindow* window = GetCWindow();
    return window != nullptr ? window->GetPort() : nullptr;
}

PWR_CRect PWR_CView::GetGlobalFrame() const
{
    if (enclosure == nullptr)
        return frame;
    const PWR_CPoint origin = enclosure->GetContentOrigin();
    // A frame at 10, 10 in an enclosure whose content starts at 100, 50 stands at 110, 60 in the
    // window.
    return frame.Offset(origin.x, origin.y);
}

void PWR_CView::Size(const PWR_CRect& newFrame)
{
    // Marked once before and once after the change, so that both the area left behind and the new
    // one are painted.
    Invalidate();
    frame = newFrame;
    PlacementChanged();
    Invalidate();
}

void PWR_CView::Move(const PWR_CPoint& topLeft)
{
    Size(PWR_CRect(topLeft.x, topLeft.y, topLeft.x + frame.Width(), topLeft.y + frame.Height()));
}

void PWR_CView::Draw(const PWR_CRect&)
{
}

void PWR_CView::DoPrintDraw(const PWR_CRect& clip)
{
    Draw(clip);
}

void PWR_CView::Invalidate()
{
    const RCT area = GetGlobalFrame().ToRCT();
    if (WINDOW port = GetXVTWindow())
        port->Invalidate(&area);
}

void PWR_CView::DrawNow()
{
    Invalidate();
    if (WINDOW port = GetXVTWindow())
        port->UpdateNow();
}

void PWR_CView::Show()
{
    visible = true;
    PlacementChanged();
    Invalidate();
}

void PWR_CView::Hide()
{
    Invalidate();
    visible = false;
    PlacementChanged();
}

bool PWR_CView::IsShown() const
{
    return visible && (enclosure == nullptr || enclosure->IsShown());
}

void PWR_CView::Enable()
{
    enabled = true;
    ActivityChanged();
    Invalidate();
}

void PWR_CView::Disable()
{
    enabled = false;
    ActivityChanged();
    Invalidate();
}

bool PWR_CView::IsActive() const
{
    return enabled && (enclosure == nullptr || enclosure->IsActive());
}

void PWR_CView::SetTitle(const std::string& newTitle)
{
    title = newTitle;
    Invalidate();
}

void PWR_CView::SetEnvironment(const PWR_CEnvironment& newEnvironment)
{
    environment = newEnvironment;
    Invalidate();
}

void PWR_CView::DoKey(const PWR_CKey& key)
{
    // The climb ends at the window, whose DoKey may turn the key into a focus move or a close
    // request.
    if (enclosure != nullptr)
        enclosure->DoKey(key);
}

void PWR_CView::MouseDown(const PWR_CPoint&, short, bool, bool)
{
}

void PWR_CView::MouseMove(const PWR_CPoint&, short, bool, bool)
{
}

void PWR_CView::MouseUp(const PWR_CPoint&, short, bool, bool)
{
}

void PWR_CView::MouseWheel(const PWR_CPoint& point, int delta)
{
    if (enclosure != nullptr)
        enclosure->MouseWheel(point, delta);
}

void PWR_CView::MouseDouble(const PWR_CPoint&, short, bool, bool)
{
}

void PWR_CView::VScroll(int, UNITS)
{
}

void PWR_CView::HScroll(int, UNITS)
{
}

void PWR_CView::SetKeyFocus()
{
    if (PWR_CWindow* window = GetCWindow())
        window->SetKeyFocusView(this);
}

bool PWR_CView::HasKeyFocus() const
{
    const PWR_CWindow* window = GetCWindow();
    return window != nullptr && window->GetDeepKeyFocus() == this;
}

void PWR_CView::PlacementChanged()
{
}

void PWR_CView::ActivityChanged()
{
}

PWR_CNotifier* PWR_CView::GetNextHandler() const
{
    // What this view does not handle goes to its enclosure; PWR_CWindow overrides this to go on to
    // the document or the application.
    return enclosure;
}
