#include "platform/classlib/PWR_QtKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

int VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up:
        return K_UP;
    case Qt::Key_Down:
        return K_DOWN;
    case Qt::Key_Left:
        return K_LEFT;
    case Qt::Key_Right:
        return K_RIGHT;
    case Qt::Key_PageUp:
        return K_PREV;
    case Qt::Key_PageDown:
        return K_NEXT;
    case Qt::Key_Home:
        return K_HOME;
    case Qt::Key_End:
        return K_END;
    case Qt::Key_Insert:
        return K_INS;
    case Qt::Key_Delete:
        return K_DEL;
    case Qt::Key_Backtab:
        return K_BTAB;
    case Qt::Key_Tab:
        return K_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return K_ENTER;
    case Qt::Key_Escape:
        return K_ESC;
    case Qt::Key_Backspace:
        return K_BS;
    default:
        break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return K_F1 + (qtKey - Qt::Key_F1);
    return 0;
}

// Ctrl with a letter is that letter's control character whatever text the platform sent; its
// virtual key stays the letter, so Ctrl+H is never taken for Backspace nor Ctrl+I for Tab.
PWR_CKey ControlLetter(int qtKey, bool shift)
{
    const int letter = 'A' + (qtKey - Qt::Key_A);
    return PWR_CKey(letter - 'A' + 1, letter, shift, true);
}

} // namespace

PWR_CKey PWR_KeyFromQt(const QKeyEvent& event)
{
    const bool shift = (event.modifiers() & Qt::ShiftModifier) != 0;
    const bool control = (event.modifiers() & Qt::ControlModifier) != 0;
    if (control && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return ControlLetter(event.key(), shift);
    const int virtualKey = VirtualKeyOf(event.key());
    int charCode = 0;
    if (virtualKey == K_ENTER || virtualKey == K_TAB || virtualKey == K_ESC || virtualKey == K_BS)
        charCode = virtualKey;
    else if (virtualKey == K_BTAB)
        charCode = 0;
    else if (!event.text().isEmpty() && event.text().at(0).unicode() < 256)
        charCode = event.text().at(0).unicode();
    if (virtualKey == K_TAB && shift)
        return PWR_CKey(0, K_BTAB, shift, control);
    return PWR_CKey(charCode, virtualKey != 0 ? virtualKey : charCode, shift, control);
}

short PWR_ButtonFromQt(const QMouseEvent& event)
{
    if (event.button() == Qt::RightButton || (event.buttons() & Qt::RightButton) != 0)
        return MOUSE_RIGHT;
    if (event.button() == Qt::MiddleButton)
        return MOUSE_MIDDLE;
    return MOUSE_LEFT;
}
