/*
 * Ties a window of views to the Qt widget that frames it and the canvas it paints on. BuildFrame
 * creates canvas, port and frame by window type; after that, mouse, wheel, key, resize and close
 * events are passed on to views by hit test, focus or glue, and painting runs from PaintCanvas
 * down the view tree. Closing has two steps: Close detaches the window at once and leaves its
 * deletion to the event loop. Code that runs later or across an event loop tests the alive token
 * before it touches the window again.
 */
#include "platform/classlib/PWR_CWindow.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CDocument.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_QtCanvas.h"
#include "platform/classlib/PWR_QtFrame.h"
#include "platform/toolkit/XvtDrawPort.h"
#include "platform/toolkit/XvtQt.h"
#include "platform/toolkit/xvt_app.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// When set, DoModal runs it inside the dialog's own event loop; when empty, the dialog waits for
// its user.
std::function<void(PWR_CWindow&)> modalDriver;

QWidget* TopLevelParent()
{
    PWR_CTaskWindow* task = PWR_CGlobalClassLib::GetTaskWindow();
    return task != nullptr ? task->GetFrameWidget() : nullptr;
}

void HoldCanvas(QWidget* frame, QWidget* canvas)
{
    // Without margins the frame and the canvas have the same size, which Size counts on when it
    // resizes such a frame.
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas);
}

// Window managers centre a title between the icon and the buttons of the frame, keeping the
// same room on both sides, and some show minimise and maximise buttons whatever a dialog asks:
// an icon and three buttons of about 24 pixels each side.
int WidthForTitle(const std::string& title)
{
    // Comes to 192 pixels, added to the width of the title in bold.
    constexpr int kFrameRoom = 2 * (24 + 3 * 24);
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(XvtToQString(title)) + kFrameRoom;
}

void ReleaseFrame(QWidget* frame)
{
    // Tries the frame types that BuildFrame creates; a null frame matches none. A child window's
    // frame is its canvas, which the destructor releases itself.
    if (auto* dialog = dynamic_cast<PWR_QtDialog*>(frame))
        dialog->Release();
    else if (auto* sub = dynamic_cast<PWR_QtFrame<QMdiSubWindow>*>(frame))
        sub->Release();
    else if (auto* plain = dynamic_cast<PWR_QtFrame<QWidget>*>(frame))
        plain->Release();
    else if (auto* main = dynamic_cast<PWR_QtFrame<QMainWindow>*>(frame))
        main->Release();
}

} // namespace

PWR_CWindow::PWR_CWindow(PWR_CDocument* document, const PWR_CRect& region, const std::string& title,
                         long attributes, WIN_TYPE type, long menuBarId, PWR_CWindow* parent)
    : PWR_CSubview(nullptr, region), document(document), type(type), attributes(attributes),
      alive(std::make_shared<bool>(true))
{
    if (document != nullptr)
        SetEnvironment(document->GetEnvironment());
    else if (PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication())
        SetEnvironment(application->GetEnvironment());
    if (menuBarId != 0 && (attributes & WSF_NO_MENUBAR) == 0)
        menuBar = std::make_unique<PWR_CMenuBar>(menuBarId, this);
    // The frame has to exist before SetTitle, which otherwise stores the text without showing it.
    BuildFrame(region, parent);
    SetTitle(title);
    if (document != nullptr)
        document->AddWindow(this);
    PWR_CGlobalClassLib::GetDesktop()->AddWindow(this);
    // A modal window is noted as active when DoModal starts it, not when it is built.
    if (type != W_MODAL && type != W_CHILD)
        HandleActivated();
}

PWR_CWindow::~PWR_CWindow()
{
    // A window deleted without Close still has to leave the desktop and its document. The flag is
    // set first, so that a Close or an activation arriving during Detach does nothing.
    if (!closed) {
        closed = true;
        Detach();
    }
    // From here on, delayed calls that hold the token find it expired.
    alive.reset();
    // The subviews must go while this is still a whole PWR_CWindow, because each view's destructor
    // reaches ForgetView through its enclosures.
    DeleteSubviews();
    if (auto* surface = dynamic_cast<PWR_QtCanvas*>(canvas))
        surface->Release();
    ReleaseFrame(frameWidget);
    if (frameWidget != nullptr) {
        frameWidget->hide();
        // The widget lives until the event loop handles this, after the window object is gone.
        frameWidget->deleteLater();
    }
}

void PWR_CWindow::BuildFrame(const PWR_CRect& region, PWR_CWindow* parent)
{
    const QSize size(static_cast<int>(region.Width()), static_cast<int>(region.Height()));
    canvas = new PWR_QtCanvas(this, size);
    port = std::make_unique<XvtDrawPort>(canvas, this);
    const QPoint origin(static_cast<int>(region.left), static_cast<int>(region.top));
    // Without a task window or its workspace this is null, and a W_DOC window then falls to the
    // last branch and becomes a free window.
    QMdiArea* area = PWR_CGlobalClassLib::GetTaskWindow() != nullptr ? PWR_CGlobalClassLib::GetTaskWindow()->GetMdiArea() : nullptr;
    if (type == W_TASK) {
        auto* main = new PWR_QtFrame<QMainWindow>(this);
        main->setCentralWidget(new QMdiArea);
        canvas->setParent(main);
        canvas->hide();
        // The task window shows a workspace in place of its canvas, so the port made above is
        // replaced by one on the main window.
        port = std::make_unique<XvtDrawPort>(main, this);
        main->resize(size);
        main->move(origin);
        frameWidget = main;
    } else if (type == W_CHILD && parent != nullptr && parent->GetCanvas() != nullptr) {
        canvas->setParent(parent->GetCanvas());
        canvas->setGeometry(QRect(origin, size));
        // A child window has no frame of its own: its canvas sits in the parent's canvas and is
        // the frame widget too, placed in the parent's coordinates.
        frameWidget = canvas;
        canvas->show();
    } else if (type == W_MODAL) {
        auto* dialog = new PWR_QtDialog(this, TopLevelParent());
        // Only a close button beside the title: a dialog is neither maximised nor minimised.
        dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        dialog->setModal(true);
        HoldCanvas(dialog, canvas);
        dialog->resize(size);
        dialog->move(origin);
        // Not shown yet; exec in DoModal does that.
        frameWidget = dialog;
    } else if (type == W_DOC && area != nullptr) {
        auto* sub = new PWR_QtFrame<QMdiSubWindow>(this);
        sub->setWidget(canvas);
        area->addSubWindow(sub);
        sub->move(origin);
        sub->adjustSize();
        frameWidget = sub;
        sub->show();
    } else {
        const Qt::WindowFlags flags =
            type == W_PLAIN ? Qt::Window | Qt::FramelessWindowHint : Qt::WindowFlags(Qt::Window);
        auto* plain = new PWR_QtFrame<QWidget>(this, TopLevelParent(), flags);
        HoldCanvas(plain, canvas);
        plain->resize(size);
        plain->move(origin);
        frameWidget = plain;
        plain->show();
    }
    // Without WSF_SIZE a dialog or free window gets a fixed size, no smaller than the region asks
    // for. Equal minimum and maximum sizes are how Size and WidenToTitle later recognise such a
    // window.
    if ((attributes & WSF_SIZE) == 0 && type != W_DOC && type != W_CHILD && type != W_TASK)
        frameWidget->setFixedSize(frameWidget->sizeHint().expandedTo(size));
    KeepInsideItsArea();
}

// Gives the workspace for a sub-window and the primary screen for dialogs and free windows. An
// empty rectangle means there is nothing to keep to, and the callers then leave the window where
// it is.
QRect PWR_CWindow::PlacementArea() const
{
    if (auto* sub = dynamic_cast<QMdiSubWindow*>(frameWidget); sub != nullptr && sub->mdiArea() != nullptr) {
        // A hidden workspace has not been laid out, so it has no size yet.
        return sub->mdiArea()->isVisible() ? sub->mdiArea()->viewport()->rect() : QRect();
    }
    if (type == W_CHILD || type == W_TASK || QGuiApplication::primaryScreen() == nullptr)
        return {};
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void PWR_CWindow::KeepInsideItsArea()
{
    const QRect area = PlacementArea();
    if (area.isEmpty())
        return;
    // QRect's right and bottom are the last pixels inside, hence the added 1 below. In an area
    // from 0 to 1919, a frame 400 wide at 1700 moves to 1520.
    const QRect frame = frameWidget->frameGeometry();
    // A frame larger than the area keeps its top left corner in it.
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (left != frame.left() || top != frame.top())
        frameWidget->move(left, top);
}

const PWR_CTypeInfo& PWR_CWindow::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20002, "CWindow", {&PWR_CSubview::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PWR_CWindow::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

PWR_CWindow* PWR_CWindow::GetCWindow() const
{
    // Ends the climb that PWR_CView::GetCWindow makes through the enclosures.
    return const_cast<PWR_CWindow*>(this);
}

PWR_CRect PWR_CWindow::GetGlobalFrame() const
{
    // Window coordinates start at the canvas corner, so the position held in the frame must not
    // count here.
    return GetLocalFrame();
}

void PWR_CWindow::Size(const PWR_CRect& newFrame)
{
    // Takes over the position alone. CanvasResized needs the old size to work out how the
    // subviews' glue moves them, and it stores the new size itself.
    SetFrameOnly(PWR_CRect(newFrame.left, newFrame.top, newFrame.left + GetFrame().Width(),
                           newFrame.top + GetFrame().Height()));
    if (frameWidget == nullptr)
        return;
    frameWidget->move(static_cast<int>(newFrame.left), static_cast<int>(newFrame.top));
    const QSize wanted(static_cast<int>(newFrame.Width()), static_cast<int>(newFrame.Height()));
    // Only a sub-window's frame adds its own edges to the canvas; the task window's canvas is
    // hidden and has no part in its size, and the other frames hold the canvas edge to edge.
    const bool framed = qobject_cast<QMdiSubWindow*>(frameWidget) != nullptr && type != W_TASK;
    // A sub-window of 410 by 330 around a canvas of 400 by 300 becomes 510 by 430 when 500 by 400
    // is wanted.
    const QSize frame = framed ? frameWidget->size() - canvas->size() + wanted : wanted;
    // A window the user cannot size still takes the size its program gives it.
    if (frameWidget->minimumSize() == frameWidget->maximumSize())
        frameWidget->setFixedSize(frame);
    else
        frameWidget->resize(frame);
    KeepInsideItsArea();
}

void PWR_CWindow::SetTitle(const std::string& newTitle)
{
    PWR_CView::SetTitle(newTitle);
    if (frameWidget == nullptr)
        return;
    frameWidget->setWindowTitle(XvtToQString(newTitle));
    if (type == W_MODAL)
        WidenToTitle();
}

// Widens but does not narrow: a dialog already wide enough keeps its size. A fixed width has to be
// raised itself, since resize is held to it, and the wider frame may then need moving back into
// its area.
void PWR_CWindow::WidenToTitle()
{
    const int needed = WidthForTitle(GetTitle());
    if (frameWidget->width() >= needed)
        return;
    if (frameWidget->minimumWidth() == frameWidget->maximumWidth())
        frameWidget->setFixedWidth(needed);
    else
        frameWidget->resize(needed, frameWidget->height());
    KeepInsideItsArea();
}

void PWR_CWindow::Show()
{
    PWR_CView::Show();
    // A closed window waiting for its deletion must not come back on the screen.
    if (frameWidget != nullptr && !closed)
        frameWidget->show();
}

void PWR_CWindow::Hide()
{
    PWR_CView::Hide();
    if (frameWidget != nullptr)
        frameWidget->hide();
}

// Shared by Close and the destructor, both of which set closed before they call it.
void PWR_CWindow::Detach()
{
    PWR_CGlobalClassLib::GetDesktop()->RemoveWindow(this);
    if (document != nullptr)
        document->RemoveWindow(this);
    // A closed window waits for the event loop to delete it; until then it hears nothing of the
    // models it followed, which may be gone with their documents.
    PWR_CController::ForgetDependent(this);
    xvt_timer_destroy_all(port.get());
    if (runningModal) {
        // Makes the exec call in DoModal return.
        if (auto* dialog = dynamic_cast<QDialog*>(frameWidget))
            dialog->done(0);
    }
    if (frameWidget != nullptr)
        frameWidget->hide();
}

// May be called from a handler of the window or of one of its views, since the objects stay alive
// until control is back in the event loop. A second call does nothing.
void PWR_CWindow::Close()
{
    if (closed)
        return;
    closed = true;
    Detach();
    // Deleted once control is back in the event loop that was running when it closed.
    auto* reaper = new QObject;
    std::weak_ptr<bool> living = alive;
    // The window may be deleted directly before the reaper goes; the expired token then prevents a
    // second delete.
    QObject::connect(reaper, &QObject::destroyed, [living, this] {
        if (!living.expired())
            delete this;
    });
    reaper->deleteLater();
}

// Returns once the dialog has ended. A closed window, a window without a dialog frame and a nested
// call are turned away at the start.
void PWR_CWindow::DoModal()
{
    auto* dialog = dynamic_cast<QDialog*>(frameWidget);
    if (closed || dialog == nullptr || runningModal)
        return;
    runningModal = true;
    PWR_CGlobalClassLib::GetDesktop()->NoteActivated(this);
    std::weak_ptr<bool> living = alive;
    if (modalDriver) {
        // The zero timer fires once exec below is running its loop, so the driver meets a dialog
        // that is already open. With the dialog as context, the call is dropped if the dialog goes
        // first.
        QTimer::singleShot(0, dialog, [this, living] {
            if (living.expired() || closed)
                return;
            modalDriver(*this);
            // A driver that leaves the dialog open would keep exec waiting, so the window is
            // closed for it.
            if (!living.expired() && !closed)
                Close();
        });
    }
    dialog->exec();
    // The window may have been deleted while exec ran, so the member is written just when the
    // token still lives.
    if (!living.expired())
        runningModal = false;
}

void PWR_CWindow::SetModalDriver(std::function<void(PWR_CWindow&)> driver)
{
    modalDriver = std::move(driver);
}

void PWR_CWindow::DoTimer(long)
{
}

void PWR_CWindow::Key(const PWR_CKey& key)
{
    // The focus view gets the key first; what it does not handle climbs its enclosures back to
    // DoKey.
    if (keyFocus != nullptr && keyFocus != this)
        keyFocus->DoKey(key);
    else
        DoKey(key);
}

void PWR_CWindow::DoKey(const PWR_CKey& key)
{
    bool forward = true;
    // Movement keys come before escape, and escape asks for closing in modal windows alone.
    if (navigator.FindMovement(key.GetVirtualKey(), &forward))
        MoveFocus(forward);
    else if (key.GetVirtualKey() == K_ESC && IsModal())
        HandleCloseRequest();
}

void PWR_CWindow::SizeWindow(int, int)
{
}

void PWR_CWindow::UpdateMenus()
{
    for (PWR_CMenuButton* button : menuButtons)
        button->SyncWithMenu();
}

void PWR_CWindow::RegisterMenuButton(PWR_CMenuButton* button)
{
    // The list holds bare pointers that UpdateMenus calls through, so a button must unregister
    // before it is destroyed.
    menuButtons.push_back(button);
}

void PWR_CWindow::UnregisterMenuButton(PWR_CMenuButton* button)
{
    menuButtons.erase(std::remove(menuButtons.begin(), menuButtons.end(), button), menuButtons.end());
}

void PWR_CWindow::SetMinSize(UNITS width, UNITS height)
{
    minWidth = width;
    minHeight = height;
    canvas->setMinimumSize(static_cast<int>(width), static_cast<int>(height));
}

void PWR_CWindow::GetMinSize(UNITS* width, UNITS* height) const
{
    if (width != nullptr)
        *width = minWidth;
    if (height != nullptr)
        *height = minHeight;
}

void PWR_CWindow::SetKeyFocusView(PWR_CView* view)
{
    keyFocus = view;
    // A native control takes the system's focus itself. For any other view, or null, the canvas
    // takes it, and keys reach the view through Key.
    if (view != nullptr && view->IsNative())
        view->TakeFocus();
    else
        canvas->setFocus(Qt::OtherFocusReason);
}

void PWR_CWindow::NoteKeyFocus(PWR_CView* view)
{
    // Records the focus without moving the system's, unlike SetKeyFocusView.
    keyFocus = view;
}

PWR_CView* PWR_CWindow::GetDeepKeyFocus() const
{
    return keyFocus;
}

namespace {
// Gathers views depth first in subview order, a holder before its contents. A hidden or inactive
// view is passed over together with everything inside it.
void CollectFocusable(PWR_CSubview& holder, std::vector<PWR_CView*>& stops)
{
    for (PWR_CView* view : holder.GetSubviews()) {
        if (!view->IsShown() || !view->IsActive())
            continue;
        if (view->ClassCanGetKeyFocus())
            stops.push_back(view);
        if (auto* inner = dynamic_cast<PWR_CSubview*>(view))
            CollectFocusable(*inner, stops);
    }
}
} // namespace

void PWR_CWindow::MoveFocus(bool forward)
{
    // Registered tab stops replace the order of the view tree altogether; when the navigator names
    // no next view, the focus stays put.
    if (navigator.TabStopCount() > 0) {
        if (PWR_CView* next = navigator.Next(keyFocus, forward))
            next->SetKeyFocus();
        return;
    }
    std::vector<PWR_CView*> stops;
    CollectFocusable(*this, stops);
    if (stops.empty())
        return;
    const auto current = std::find(stops.begin(), stops.end(), keyFocus);
    std::size_t index = 0;
    if (current != stops.end()) {
        const auto position = static_cast<std::size_t>(current - stops.begin());
        // Wraps at both ends. Adding the size before taking 1 keeps the unsigned value from going
        // below zero: with three stops, backward from 0 gives 2.
        index = forward ? (position + 1) % stops.size() : (position + stops.size() - 1) % stops.size();
    } else if (!forward) {
        // Without a current stop, moving forward starts at the first and moving backward at the
        // last.
        index = stops.size() - 1;
    }
    stops[index]->SetKeyFocus();
}

// Called from the view destructor, so the pointer may be compared but the view no longer used as
// its full type.
void PWR_CWindow::ForgetView(PWR_CView* view)
{
    navigator.RemoveTabStop(view);
    if (keyFocus == view)
        keyFocus = nullptr;
    if (mouseTarget == view)
        mouseTarget = nullptr;
}

void PWR_CWindow::DrawNow()
{
    // repaint draws before it returns, where update would wait for the event loop.
    canvas->repaint();
}

void PWR_CWindow::FillWorkspace()
{
    const QRect workspace = PlacementArea();
    // Other frames, and sub-windows whose workspace is hidden, keep their size.
    if (dynamic_cast<QMdiSubWindow*>(frameWidget) != nullptr && !workspace.isEmpty())
        frameWidget->setGeometry(workspace);
}

void PWR_CWindow::BringToFront()
{
    PWR_CGlobalClassLib::GetDesktop()->SetFrontWindow(this);
}

PWR_COverlay& PWR_CWindow::GetOverlay()
{
    // Made on first use; until then PaintCanvas has no overlay to draw.
    if (!overlay)
        overlay = std::make_unique<PWR_COverlay>(port.get());
    return *overlay;
}

// The order decides what lies on top: background, views, overlay, then the caret. The port may use
// the painter just between BeginPaint and EndPaint, since it belongs to the caller.
void PWR_CWindow::PaintCanvas(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, XvtToQColor(GetEnvironment().GetBackgroundColor()));
    port->BeginPaint(&painter);
    PaintView(*this, painter, PWR_CRect::FromRCT(XvtFromQRect(area)));
    if (overlay)
        overlay->Paint(port.get());
    port->DrawCaret();
    port->EndPaint();
}

void PWR_CWindow::PaintView(PWR_CView& view, QPainter& painter, const PWR_CRect& clip)
{
    if (!view.IsVisible())
        return;
    // A native view draws itself, but its subviews are still visited below.
    if (!view.IsNative()) {
        // Saving and restoring keeps one view's pens, fonts and clipping from reaching the next.
        painter.save();
        view.GetEnvironment().SetDrawingEnv(port.get());
        view.Draw(clip);
        painter.restore();
    }
    if (auto* holder = dynamic_cast<PWR_CSubview*>(&view)) {
        PWR_CRect limit;
        const bool limited = holder->GetContentClip(&limit);
        if (limited) {
            painter.save();
            // Intersecting keeps the limits of outer holders in force, so nested scrolling areas
            // stay inside each other.
            painter.setClipRect(XvtToQRect(limit.ToRCT()), Qt::IntersectClip);
        }
        // Works on a copy of the list, so that a change to the subviews during drawing does not
        // upset the iteration.
        for (PWR_CView* inner : std::vector<PWR_CView*>(holder->GetSubviews()))
            PaintView(*inner, painter, limited ? clip.Intersection(limit) : clip);
        if (limited)
            painter.restore();
    }
}

void PWR_CWindow::CanvasMouse(MouseKind kind, const PWR_CPoint& point, short button, bool shift, bool control)
{
    PWR_CView* hit = FindHitView(point);
    if (hit == nullptr)
        hit = this;
    switch (kind) {
    case MouseKind::Down:
        // The pressed view receives the moves and the release that follow, even when the pointer
        // has left it.
        mouseTarget = hit;
        if (hit->ClassCanGetKeyFocus())
            SetKeyFocusView(hit);
        hit->MouseDown(point, button, shift, control);
        break;
    case MouseKind::Move:
        (mouseTarget != nullptr ? mouseTarget : hit)->MouseMove(point, button, shift, control);
        break;
    case MouseKind::Up:
        if (PWR_CView* target = mouseTarget != nullptr ? mouseTarget : hit) {
            // Cleared before the call, because MouseUp may end the view or the window, and nothing
            // here is touched afterwards.
            mouseTarget = nullptr;
            target->MouseUp(point, button, shift, control);
        }
        break;
    case MouseKind::Double:
        hit->MouseDouble(point, button, shift, control);
        break;
    }
}

void PWR_CWindow::CanvasWheel(const PWR_CPoint& point, int delta)
{
    // The window is left out as a target; a view that does not scroll passes the turn up its
    // enclosures.
    if (PWR_CView* hit = FindHitView(point); hit != nullptr && hit != this)
        hit->MouseWheel(point, delta);
}

void PWR_CWindow::CanvasResized(int width, int height)
{
    // Taken before the frame changes, since the glue works from the difference between the old and
    // the new local frame. SizeWindow comes last, so an override finds the subviews already
    // placed.
    const PWR_CRect oldLocal = GetLocalFrame();
    const PWR_CRect frame = GetFrame();
    SetFrameOnly(PWR_CRect(frame.left, frame.top, frame.left + static_cast<UNITS>(width),
                           frame.top + static_cast<UNITS>(height)));
    GlueSubviews(oldLocal, GetLocalFrame());
    SizeWindow(width, height);
}

void PWR_CWindow::HandleCloseRequest()
{
    if (closed)
        return;
    // With a cancel command set, a modal window is not closed here: the command is sent, and
    // closing is up to whoever handles it. Otherwise MayClose can refuse.
    if (IsModal() && PWR_PCWindow::itsCANCELcmd != 0)
        DoCommand(PWR_PCWindow::itsCANCELcmd, nullptr);
    else if (MayClose())
        Close();
}

void PWR_CWindow::HandleActivated()
{
    // A closed window has already left the desktop and must not be noted there again.
    if (!closed)
        PWR_CGlobalClassLib::GetDesktop()->NoteActivated(this);
}

PWR_CNotifier* PWR_CWindow::GetNextHandler() const
{
    // Commands that no view handled go to the document, or straight to the application when the
    // window has none.
    if (document != nullptr)
        return document;
    return PWR_CGlobalClassLib::GetApplication();
}
