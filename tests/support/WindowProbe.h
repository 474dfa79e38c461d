// Finds the views of a window and works them as a user would.
#pragma once

#include "platform/classlib/PWR_CSubview.h"

#include <string>
#include <vector>

class PWR_CButton;
class PWR_CNativeView;
class PWR_CWindow;
class PWR_CView;
class PWR_NLineText;
class PWR_NListBox;

namespace WindowProbe {

// Every view of the type in the holder, depth first in creation order.
template <class View>
std::vector<View*> FindAll(PWR_CSubview& holder)
{
    std::vector<View*> found;
    for (PWR_CView* view : holder.GetSubviews()) {
        if (auto* match = dynamic_cast<View*>(view))
            found.push_back(match);
        if (auto* inner = dynamic_cast<PWR_CSubview*>(view)) {
            for (View* deeper : FindAll<View>(*inner))
                found.push_back(deeper);
        }
    }
    return found;
}

// The button that sends the command; fails the test when there is none.
PWR_CButton* ButtonWithCommand(PWR_CSubview& holder, long command);
// The picture button that shows the image (900 OK, 901 Cancel ...), whatever command it sends;
// fails the test when there is none.
PWR_CButton* ButtonWithImage(PWR_CSubview& holder, long imageId);
void Click(PWR_CButton& button);
// Clicks the picture button showing the image; fails the test when there is none.
void ClickImage(PWR_CSubview& holder, long imageId);
// Clicks a native control (a radio button, a check box) in its middle.
void ClickControl(PWR_CNativeView& control);
// Clicks the one-line field where its caret would go to the column.
void ClickTextAt(PWR_NLineText& field, int column);
// Clicks the list's entry at the position.
void ClickItem(PWR_NListBox& list, int position);
// The list's entries, top to bottom.
std::vector<std::string> ItemsOf(const PWR_NListBox& list);
// Types the text into the field key by key, as the keyboard would.
void Type(PWR_NLineText& field, const std::string& text);
void ClearField(PWR_NLineText& field);
// Presses a key ("Ctrl+H", "Home", "PgDown") on the view, in its active window, as the
// keyboard would: the window's menu shortcuts see it first, and Ctrl with a letter carries the
// control character an X server sends with it.
void PressKey(PWR_CView& view, const std::string& keys);
// Presses a key on whatever has the keyboard focus now, as the keyboard would.
void PressKeyWhereFocused(const std::string& keys);
// What a native control draws with: whether its font is fixed-pitch, and its ground colour as
// 0xRRGGBB.
bool DrawsFixedPitch(PWR_CNativeView& control);
unsigned GroundColour(PWR_CNativeView& control);
// The darkest colour the control paints (0xRRGGBB): its text colour where it shows text.
unsigned DarkestColour(PWR_CNativeView& control);
// The colour (0xRRGGBB) the window shows at a point of window coordinates, painted afresh.
unsigned ColourAt(PWR_CWindow& window, const PWR_CPoint& point);
// The colours of an area of window coordinates, row by row.
std::vector<unsigned> ColoursIn(PWR_CWindow& window, const PWR_CRect& area);
// Turns the mouse wheel over the middle of the view by notches (positive away from the user).
void TurnWheel(PWR_CView& view, int notches);
// The left button pressed, moved with the button held and released at points of the view's
// window, as the mouse does it.
void PressMouse(PWR_CView& view, const PWR_CPoint& point);
void DragMouseTo(PWR_CView& view, const PWR_CPoint& point);
void ReleaseMouse(PWR_CView& view, const PWR_CPoint& point);
// What of the window's texts cannot be read whole: a dialog's title wider than the room its
// frame leaves beside an icon and three buttons on each side (24 pixels each), a button, check box or
// radio button narrower than its text beside its mark, a view that reaches over the frame of the
// view that holds it. Empty when everything fits.
std::vector<std::string> ClippedTexts(PWR_CWindow& window);
// Runs pending events and deletes the windows that were closed.
void Settle();

} // namespace WindowProbe
