#pragma once
// A key press: the character (0 for keys without one), the virtual key and the modifiers.
enum VirtualKey { K_BS = 8, K_TAB = 9, K_ENTER = 13, K_ESC = 27, K_DEL = 127,
                  K_UP = 301, K_DOWN = 302, K_RIGHT = 303, K_LEFT = 304, K_PREV = 305, K_NEXT = 306,
                  K_HOME = 307, K_END = 308, K_INS = 309, K_BTAB = 315, K_F1 = 330 };
// The characters Ctrl+C, Ctrl+V and Ctrl+X type.
enum ControlCharacter { K_CTRL_C = 3, K_CTRL_V = 22, K_CTRL_X = 24 };

class PWR_CKey {
public:
    PWR_CKey(int charCode, int virtualKey, bool shift = false, bool control = false)
        : charCode(charCode), virtualKey(virtualKey), shift(shift), control(control) {}

    int GetChar() const { return charCode; }
    int GetVirtualKey() const { return virtualKey; }
    bool IsShift() const { return shift; }
    bool IsControl() const { return control; }

private:
    int charCode;
    int virtualKey;
    bool shift;
    bool control;
};
