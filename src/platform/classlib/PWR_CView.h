#pragma once
// A view: a rectangle of a window that draws itself from its state in Draw and takes mouse,
// key and scroll events. Frames are in the enclosure's coordinates; drawing and mouse points
// are in the window's coordinates (the global frame).
#include "platform/classlib/PWR_CEnvironment.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CNotifier.h"
#include "platform/classlib/PWR_CRect.h"
#include "platform/classlib/PWR_CTypeInfo.h"

#include <string>

class PWR_CSubview;
class PWR_CWindow;

class PWR_CView : public PWR_CNotifier {
public:
    PWR_CView(PWR_CSubview* enclosure, const PWR_CRect& region);
    ~PWR_CView() override;

    static const PWR_CTypeInfo& StaticTypeInfo();
    virtual const PWR_CTypeInfo* GetRunTimeTypeInfo() const;

    PWR_CSubview* GetEnclosure() const { return enclosure; }
    virtual PWR_CWindow* GetCWindow() const;
    // The window's drawing port, or the print job's while one prints.
    WINDOW GetXVTWindow() const;

    PWR_CRect GetFrame() const { return frame; }
    PWR_CRect GetLocalFrame() const { return {0, 0, frame.Width(), frame.Height()}; }
    virtual PWR_CRect GetGlobalFrame() const;
    // newFrame is in the enclosure's coordinates.
    virtual void Size(const PWR_CRect& newFrame);
    // The enclosure changed size and its glue gives this view the new frame; a view that lays
    // itself out overrides it.
    virtual void DoSize(const PWR_CRect& newFrame) { Size(newFrame); }
    void Move(const PWR_CPoint& topLeft);

    virtual void Draw(const PWR_CRect& clip);
    virtual void DoPrintDraw(const PWR_CRect& clip);
    // Asks for the view's area to be drawn again from its state.
    void Invalidate();
    void DoDraw() { Invalidate(); }
    // Draws the view's area at once.
    void DrawNow();

    virtual void Show();
    virtual void Hide();
    bool IsVisible() const { return visible; }
    // Visible itself and inside visible enclosures.
    bool IsShown() const;
    virtual void Enable();
    virtual void Disable();
    bool IsEnabled() const { return enabled; }
    bool IsActive() const;

    void SetGlue(GLUETYPE newGlue) { glue = newGlue; }
    GLUETYPE GetGlue() const { return glue; }
    void SetCommand(long newCommand) { command = newCommand; }
    long GetCommand() const { return command; }
    void SetId(long newId) { id = newId; }
    long GetId() const { return id; }
    virtual void SetTitle(const std::string& newTitle);
    virtual std::string GetTitle() const { return title; }
    virtual void SetEnvironment(const PWR_CEnvironment& newEnvironment);
    const PWR_CEnvironment& GetEnvironment() const { return environment; }

    virtual void DoKey(const PWR_CKey& key);
    virtual void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control);
    virtual void MouseMove(const PWR_CPoint& point, short button, bool shift, bool control);
    virtual void MouseUp(const PWR_CPoint& point, short button, bool shift, bool control);
    virtual void MouseDouble(const PWR_CPoint& point, short button, bool shift, bool control);
    // The mouse wheel turned over the view by the delta (120 a notch, positive away from the
    // user); a view that does not scroll hands it to its enclosure.
    virtual void MouseWheel(const PWR_CPoint& point, int delta);
    virtual void VScroll(int event, UNITS position);
    virtual void HScroll(int event, UNITS position);

    virtual bool ClassCanGetKeyFocus() const { return false; }
    // Gives the key focus to this view.
    void SetKeyFocus();
    // The window's focus moved here: a native control takes the system's focus.
    virtual void TakeFocus() {}
    bool HasKeyFocus() const;
    // Whether the view is a native control that draws itself.
    virtual bool IsNative() const { return false; }

    // Called when the frame or visibility of the view or of an enclosure changed.
    virtual void PlacementChanged();
    virtual void ActivityChanged();

protected:
    PWR_CNotifier* GetNextHandler() const override;
    void SetFrameOnly(const PWR_CRect& newFrame) { frame = newFrame; }

private:
    PWR_CSubview* enclosure;
    PWR_CRect frame;
    bool visible = true;
    bool enabled = true;
    GLUETYPE glue = LEFTSTICKY | TOPSTICKY;
    long command = 0;
    long id;
    std::string title;
    PWR_CEnvironment environment;
};
