#pragma once
// A window of the class library. Document windows are sub-windows of the task window and show
// their menu bar there while in front; modal windows run through DoModal and may nest; child
// windows sit in their parent window; plain windows stand alone without a frame.
#include "platform/classlib/PWR_CNavigator.h"
#include "platform/classlib/PWR_COverlay.h"
#include "platform/classlib/PWR_CSubview.h"
#include "platform/toolkit/XvtWindowSink.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PWR_CDocument;
class PWR_CMenuBar;
class PWR_CMenuButton;
class PWR_CStatusBar;
class XvtDrawPort;
class QPainter;
class QRect;
class QWidget;

class PWR_CWindow : public PWR_CSubview, public XvtWindowSink {
public:
    PWR_CWindow(PWR_CDocument* document, const PWR_CRect& region, const std::string& title = "",
                long attributes = WSF_NONE, WIN_TYPE type = W_DOC, long menuBarId = 0,
                PWR_CWindow* parent = nullptr);
    ~PWR_CWindow() override;

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;

    PWR_CWindow* GetCWindow() const override;
    PWR_CDocument* GetDocument() const { return document; }
    WIN_TYPE GetWindowType() const { return type; }
    bool IsModal() const { return type == W_MODAL; }
    WINDOW GetPort() const { return port.get(); }
    // The frame on the screen (or in the parent window); local and global frames start at 0.
    PWR_CRect GetGlobalFrame() const override;
    void Size(const PWR_CRect& newFrame) override;
    void SetTitle(const std::string& newTitle) override;
    void Show() override;
    void Hide() override;

    // The class library's close: the window leaves the desktop and its document, a modal loop
    // ends, and the object is deleted once control is back in the event loop (or by its owner
    // before that).
    virtual void Close();
    // Whether a close the user asks for through the frame may go on: a window holding unsaved
    // work asks here. Its document closing it does not ask.
    virtual bool MayClose() { return true; }
    bool IsClosed() const { return closed; }
    // Runs the window modally; returns when it has been closed.
    virtual void DoModal();
    bool IsRunningModal() const { return runningModal; }

    virtual void DoTimer(long timerId);
    void OnTimer(long timerId) override { DoTimer(timerId); }
    // Entry for every key of the window, before the views see it.
    virtual void Key(const PWR_CKey& key);
    void DoKey(const PWR_CKey& key) override;
    virtual void SizeWindow(int width, int height);
    // Brings the menu buttons in step with the menu bar.
    virtual void UpdateMenus();

    PWR_CMenuBar* GetMenuBar() const { return menuBar.get(); }
    void SetStatusBar(PWR_CStatusBar* bar) { statusBar = bar; }
    PWR_CStatusBar* GetStatusBar() const { return statusBar; }
    void RegisterMenuButton(PWR_CMenuButton* button);
    void UnregisterMenuButton(PWR_CMenuButton* button);

    void SetMinSize(UNITS width, UNITS height);
    void GetMinSize(UNITS* width, UNITS* height) const;

    void SetKeyFocusView(PWR_CView* view);
    // A control took the focus by itself.
    void NoteKeyFocus(PWR_CView* view);
    PWR_CView* GetDeepKeyFocus() const;
    // Moves the key focus to the next (or previous) stop of the navigator, or of all the
    // controls when the navigator has none.
    void MoveFocus(bool forward);
    PWR_CNavigator* GetNavigator() { return &navigator; }
    // Feedback drawn over the views, last in every paint.
    PWR_COverlay& GetOverlay();
    void DrawNow();
    void BringToFront();
    // Grows wide enough for the frame to show the whole title (dialogs do it by themselves).
    void WidenToTitle();
    // A document window's frame takes the whole workspace of the task window.
    void FillWorkspace();
    // A view is going: the window stops pointing at it.
    void ForgetView(PWR_CView* view);

    // Used by the layer's Qt widgets.
    QWidget* GetCanvas() const { return canvas; }
    QWidget* GetFrameWidget() const { return frameWidget; }
    void PaintCanvas(QPainter& painter, const QRect& area);
    enum class MouseKind { Down, Move, Up, Double };
    void CanvasMouse(MouseKind kind, const PWR_CPoint& point, short button, bool shift, bool control);
    void CanvasWheel(const PWR_CPoint& point, int delta);
    void CanvasResized(int width, int height);
    void HandleCloseRequest();
    void HandleActivated();

    // Called for each modal window when its loop starts; tests drive dialogs through it.
    static void SetModalDriver(std::function<void(PWR_CWindow&)> driver);

protected:
    PWR_CNotifier* GetNextHandler() const override;

private:
    void BuildFrame(const PWR_CRect& region, PWR_CWindow* parent);
    void PaintView(PWR_CView& view, QPainter& painter, const PWR_CRect& clip);
    void Detach();
    // The screen's available area, or for a document window the task window's workspace; empty
    // where the window may go anywhere.
    QRect PlacementArea() const;
    // Moves the frame into its placement area.
    void KeepInsideItsArea();

    PWR_CDocument* document;
    WIN_TYPE type;
    long attributes;
    std::unique_ptr<PWR_CMenuBar> menuBar;
    PWR_CStatusBar* statusBar = nullptr;
    std::vector<PWR_CMenuButton*> menuButtons;
    QWidget* frameWidget = nullptr;
    QWidget* canvas = nullptr;
    std::unique_ptr<XvtDrawPort> port;
    std::unique_ptr<PWR_COverlay> overlay;
    PWR_CRect screenFrame;
    PWR_CNavigator navigator;
    PWR_CView* keyFocus = nullptr;
    PWR_CView* mouseTarget = nullptr;
    UNITS minWidth = 0;
    UNITS minHeight = 0;
    bool closed = false;
    bool runningModal = false;
    std::shared_ptr<bool> alive;
};
