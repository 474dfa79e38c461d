/*
 * Finds views in a window, sends them mouse, key and wheel events through Qt, and reads back what
 * they show. Native controls get events on their own widget; other views get them through the
 * canvas of their window, in that canvas's coordinates. Colours are read from a fresh grab of the
 * widget or from its palette, with the alpha byte masked off. Failed lookups are reported as test
 * failures rather than thrown.
 */
#include "WindowProbe.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CNativeView.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/toolkit/XvtDrawPort.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace WindowProbe {

// Returns the first match in the order of FindAll. The failure does not stop the test, so callers
// must be ready for null.
PWR_CButton* ButtonWithCommand(PWR_CSubview& holder, long command)
{
    for (PWR_CButton* button : FindAll<PWR_CButton>(holder)) {
        if (button->GetCommand() == command)
            return button;
    }
    ADD_FAILURE() << "No button sends command " << command;
    return nullptr;
}

PWR_CButton* ButtonWithImage(PWR_CSubview& holder, long imageId)
{
    for (PWR_CButton* button : FindAll<PWR_CButton>(holder)) {
        if (button->GetImageId() == imageId)
            return button;
    }
    ADD_FAILURE() << "No button shows image " << imageId;
    return nullptr;
}

void Click(PWR_CButton& button)
{
    QTest::mouseClick(button.GetWidget(), Qt::LeftButton);
}

void ClickImage(PWR_CSubview& holder, long imageId)
{
    // A miss has already been reported by ButtonWithImage, so null only skips the click.
    if (PWR_CButton* button = ButtonWithImage(holder, imageId))
        Click(*button);
}

void ClickControl(PWR_CNativeView& control)
{
    QTest::mouseClick(control.GetWidget(), Qt::LeftButton);
}

void ClickTextAt(PWR_NLineText& field, int column)
{
    auto* widget = static_cast<QLineEdit*>(field.GetWidget());
    const int middle = widget->height() / 2;
    // Tries each pixel at mid height and lets Qt say where the caret would land, so no letter
    // widths are assumed. A column scrolled out of sight is not found and fails the test.
    for (int x = 0; x < widget->width(); ++x) {
        if (widget->cursorPositionAt(QPoint(x, middle)) == column) {
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, middle));
            return;
        }
    }
    ADD_FAILURE() << "no point of the field puts the caret at " << column;
}

void ClickItem(PWR_NListBox& list, int position)
{
    auto* widget = static_cast<QListWidget*>(list.GetWidget());
    QListWidgetItem* item = widget->item(position);
    // ASSERT leaves only this function; the calling test runs on.
    ASSERT_NE(item, nullptr) << "no entry at " << position;
    // The entry must be scrolled into view before its rectangle is taken, because that rectangle
    // is relative to the viewport, which is also what receives the click.
    widget->scrollToItem(item);
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, widget->visualItemRect(item).center());
}

std::vector<std::string> ItemsOf(const PWR_NListBox& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetItem(i));
    return items;
}

void Type(PWR_NLineText& field, const std::string& text)
{
    // The keys go in at the caret; text already in the field is not cleared first.
    field.GetWidget()->setFocus();
    QTest::keyClicks(field.GetWidget(), QString::fromStdString(text));
}

void ClearField(PWR_NLineText& field)
{
    // A change by program, not by keys: Qt emits textChanged for it but not textEdited.
    static_cast<QLineEdit*>(field.GetWidget())->clear();
}

namespace {

QWidget* KeyTarget(PWR_CView& view)
{
    if (auto* native = dynamic_cast<PWR_CNativeView*>(&view))
        return native->GetWidget();
    return view.GetCWindow()->GetCanvas();
}

QString TextOf(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl with a letter becomes its control character: Ctrl+A gives 1, Ctrl+H gives 8 and Ctrl+Z
    // gives 26.
    if ((modifiers & Qt::ControlModifier) != 0 && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    const char ascii = QTest::keyToAscii(key);
    return ascii != 0 ? QString(QChar::fromLatin1(ascii)) : QString();
}

int TitleWidth(const std::string& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(QString::fromStdString(title));
}

// The width a control needs to show its text, or 0 when it shows none.
int TextNeed(const QWidget& control)
{
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    if (button == nullptr || button->text().isEmpty())
        return 0;
    const QStyle* style = button->style();
    const int text = button->fontMetrics().horizontalAdvance(button->text());
    if (qobject_cast<const QCheckBox*>(button) != nullptr)
        return text + style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    if (qobject_cast<const QRadioButton*>(button) != nullptr)
        return text + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    // A push button needs its margin on both sides: text 40 wide with a margin of 4 needs 48.
    return text + 2 * style->pixelMetric(QStyle::PM_ButtonMargin);
}

std::string Describe(const PWR_CView& view)
{
    if (const auto* text = dynamic_cast<const PWR_CText*>(&view))
        return "\"" + text->GetText() + "\"";
    return "\"" + view.GetTitle() + "\"";
}

bool Holds(const PWR_CRect& outer, const PWR_CRect& inner)
{
    // Edges that coincide still count as inside.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

namespace {
void SendKey(QWidget* target, const std::string& keys)
{
    // Only the first combination of the sequence is sent, so the string must name at least one.
    const QKeyCombination combination = QKeySequence(QString::fromStdString(keys))[0];
    const Qt::Key key = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QTest::sendKeyEvent(QTest::Click, target, key, TextOf(key, modifiers), modifiers);
}
} // namespace

void PressKey(PWR_CView& view, const std::string& keys)
{
    QWidget* target = KeyTarget(view);
    // Controls added to a shown window, the menu bar among them, show once events run.
    QApplication::processEvents();
    // A widget gets the keyboard focus only in an active window. activateWindow merely asks the
    // window system, so setActiveWindow makes it active for Qt at once, before setFocus.
    target->window()->activateWindow();
    QApplication::setActiveWindow(target->window());
    target->setFocus(Qt::OtherFocusReason);
    SendKey(target, keys);
}

void PressKeyWhereFocused(const std::string& keys)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
    SendKey(target, keys);
}

bool DrawsFixedPitch(PWR_CNativeView& control)
{
    // QFontInfo describes the font actually found, whereas QFont holds only what was asked for.
    return QFontInfo(control.GetWidget()->font()).fixedPitch();
}

unsigned GroundColour(PWR_CNativeView& control)
{
    // Reads the active colour group, so the answer is the same whether or not the window is
    // active.
    return control.GetWidget()->palette().color(QPalette::Active, QPalette::Base).rgb() & 0xFFFFFFu;
}

unsigned ColourAt(PWR_CWindow& window, const PWR_CPoint& point)
{
    const QImage image = window.GetPort()->GetWidget()->grab().toImage();
    // The point is used directly as an image position, so it must lie inside the widget, and it
    // matches only at a device pixel ratio of 1.
    return image.pixel(static_cast<int>(point.x), static_cast<int>(point.y)) & 0xFFFFFFu;
}

std::vector<unsigned> ColoursIn(PWR_CWindow& window, const PWR_CRect& area)
{
    const QImage image = window.GetPort()->GetWidget()->grab().toImage();
    std::vector<unsigned> colours;
    // Right and bottom are excluded: left 10, right 12, top 5 and bottom 6 give two colours.
    for (auto y = static_cast<int>(area.top); y < static_cast<int>(area.bottom); ++y) {
        for (auto x = static_cast<int>(area.left); x < static_cast<int>(area.right); ++x)
            colours.push_back(image.pixel(x, y) & 0xFFFFFFu);
    }
    return colours;
}

unsigned DarkestColour(PWR_CNativeView& control)
{
    const QImage image = control.GetWidget()->grab().toImage();
    // Starts from white, which is therefore the result for a wholly white control. qGray compares
    // weighted brightness, and on a tie the first pixel stays.
    QRgb darkest = 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qGray(pixel) < qGray(darkest))
                darkest = pixel;
        }
    }
    return darkest & 0xFFFFFFu;
}

void TurnWheel(PWR_CView& view, int notches)
{
    const PWR_CRect frame = view.GetGlobalFrame();
    const QPointF middle((frame.Left() + frame.Right()) / 2.0, (frame.Top() + frame.Bottom()) / 2.0);
    QWidget* canvas = view.GetCWindow()->GetCanvas();
    // Qt counts 120 units to a notch, so -2 notches send -240, towards the user.
    QWheelEvent event(middle, canvas->mapToGlobal(middle), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &event);
}

namespace {
void SendMouse(PWR_CView& view, QEvent::Type type, const PWR_CPoint& point)
{
    QWidget* canvas = view.GetCWindow()->GetCanvas();
    const QPointF at(static_cast<double>(point.x), static_cast<double>(point.y));
    // Qt's held buttons describe the state after the event: the left button is held on a press and
    // a move, and no longer on its release. A move itself is caused by no button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}
} // namespace

void PressMouse(PWR_CView& view, const PWR_CPoint& point)
{
    SendMouse(view, QEvent::MouseButtonPress, point);
}

void DragMouseTo(PWR_CView& view, const PWR_CPoint& point)
{
    SendMouse(view, QEvent::MouseMove, point);
}

void ReleaseMouse(PWR_CView& view, const PWR_CPoint& point)
{
    SendMouse(view, QEvent::MouseButtonRelease, point);
}

std::vector<std::string> ClippedTexts(PWR_CWindow& window)
{
    std::vector<std::string> clipped;
    // Comes to 192 pixels, so a title 200 wide needs a frame of at least 392.
    constexpr int kFrameRoom = 2 * (24 + 3 * 24);
    if (window.GetWindowType() == W_MODAL &&
        window.GetFrameWidget()->width() < TitleWidth(window.GetTitle()) + kFrameRoom)
        clipped.push_back("the title \"" + window.GetTitle() + "\"");
    for (PWR_CView* view : FindAll<PWR_CView>(window)) {
        // A view gets both this check and the frame check below, so it can be listed twice.
        if (const auto* native = dynamic_cast<PWR_CNativeView*>(view);
            native != nullptr && native->GetWidget()->width() < TextNeed(*native->GetWidget()))
            clipped.push_back(Describe(*view) + " in its control");
        PWR_CSubview* holder = view->GetEnclosure();
        PWR_CRect scrolled;
        // Views of a scrolling holder may lie outside it by design.
        if (holder == nullptr || holder->GetContentClip(&scrolled))
            continue;
        if (!Holds(holder->GetGlobalFrame(), view->GetGlobalFrame()))
            clipped.push_back(Describe(*view) + " over the frame of its holder");
    }
    return clipped;
}

void Settle()
{
    // Closing may post deferred deletions, which processEvents does not carry out by itself, so
    // they are sent explicitly afterwards. Pointers to windows deleted this way must not be used
    // after this call.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace WindowProbe
