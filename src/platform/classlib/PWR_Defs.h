#pragma once
// Shared values of the class library: units, glue, command ids, window types and attributes,
// scroll events, mouse buttons.
#include <cstdint>

using UNITS = float;

// Glue: one byte each for the left, top, right and bottom edge of the enclosure; 0xFF sticks.
using GLUETYPE = std::uint32_t;
constexpr GLUETYPE LEFTSTICKY = 0xFF000000;
constexpr GLUETYPE TOPSTICKY = 0x00FF0000;
constexpr GLUETYPE RIGHTSTICKY = 0x0000FF00;
constexpr GLUETYPE BOTTOMSTICKY = 0x000000FF;
constexpr GLUETYPE NULLSTICKY = 0;
constexpr GLUETYPE ALLSTICKY = LEFTSTICKY | TOPSTICKY | RIGHTSTICKY | BOTTOMSTICKY;

using CommandId = long;
constexpr CommandId NULLcmd = 20003;
constexpr CommandId MODELcmd = 20002;
constexpr CommandId TABLEcmd = 20007;
constexpr CommandId TREEcmd = 20008;
constexpr CommandId RADIOGROUPcmd = 20011;

// Menu items the class library itself takes.
constexpr long M_FILE = 32000;
constexpr long M_FILE_QUIT = 32009;

enum WIN_TYPE { W_TASK = 0, W_DOC = 1, W_PLAIN = 3, W_CHILD = 7, W_MODAL = 9, W_MODELESS = 10 };

// Attributes a native control is made with.
constexpr long CTL_FLAG_DISABLED = 0x1;
constexpr long CTL_FLAG_CHECKED = 0x2;
constexpr long CTL_FLAG_INVISIBLE = 0x4;

constexpr long WSF_NONE = 0;
constexpr long WSF_SIZE = 0x1;
constexpr long WSF_CLOSE = 0x2;
constexpr long WSF_NO_MENUBAR = 0x800;

// Scroll-bar events.
enum SCROLL_CONTROL { SC_LINE_UP = 0, SC_LINE_DOWN = 1, SC_PAGE_UP = 2, SC_PAGE_DOWN = 3, SC_THUMB = 4,
                      SC_THUMBTRACK = 6 };

enum MouseButton { MOUSE_LEFT = 0, MOUSE_RIGHT = 1, MOUSE_MIDDLE = 2 };
