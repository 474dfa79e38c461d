#pragma once
// Plain value types of the toolkit's function interface.
#include <cstdint>
#include <string>
#include <vector>

class XvtDrawPort;
class XvtPrintRecord;
class XvtHelpFile;

using WINDOW = XvtDrawPort*;
constexpr WINDOW NULL_WIN = nullptr;
using PRINT_RCD = XvtPrintRecord;
using XVT_HELP_INFO = XvtHelpFile*;

// Colours hold 0x00RRGGBB in the low three bytes; the high byte only names the colour.
using COLOR = std::uint32_t;
constexpr COLOR COLOR_BLACK = 0x07000000;
constexpr COLOR COLOR_WHITE = 0x0BFFFFFF;
constexpr COLOR COLOR_RED = 0x01FF0000;
constexpr COLOR COLOR_GREEN = 0x0200FF00;
constexpr COLOR COLOR_BLUE = 0x030000FF;
constexpr COLOR COLOR_GRAY = 0x09808080;
constexpr COLOR COLOR_LTGRAY = 0x0AC0C0C0;
constexpr COLOR COLOR_DKGRAY = 0x08404040;
constexpr COLOR XvtMakeColor(int red, int green, int blue)
{
    return (static_cast<COLOR>(red & 0xFF) << 16) | (static_cast<COLOR>(green & 0xFF) << 8) |
           static_cast<COLOR>(blue & 0xFF);
}
constexpr int XvtColorRed(COLOR color) { return (color >> 16) & 0xFF; }
constexpr int XvtColorGreen(COLOR color) { return (color >> 8) & 0xFF; }
constexpr int XvtColorBlue(COLOR color) { return color & 0xFF; }

struct PNT {
    int h = 0;
    int v = 0;
};

struct RCT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

enum XvtPattern { PAT_NONE = 0, PAT_HOLLOW = 1, PAT_SOLID = 2 };
enum XvtPenStyle { P_SOLID = 0, P_DOT = 1, P_DASH = 2 };
enum XvtDrawMode { M_COPY = 0, M_XOR = 1 };

struct CPEN {
    int width = 1;
    XvtPattern pat = PAT_SOLID;
    XvtPenStyle style = P_SOLID;
    COLOR color = COLOR_BLACK;
};

struct CBRUSH {
    XvtPattern pat = PAT_SOLID;
    COLOR color = COLOR_WHITE;
};

// Numbers from 100 on name the program's own cursors (res/cursors/<number>.png).
enum XvtCursor : int { CURSOR_ARROW = 0, CURSOR_IBEAM = 1, CURSOR_CROSS = 2, CURSOR_PLUS = 3, CURSOR_WAIT = 4,
                       CURSOR_HAND = 5 };

// Folders and file specifications use '/' paths; a folder text ends without a separator
// except for the root.
struct DIRECTORY {
    std::string path;
};

struct FILE_SPEC {
    DIRECTORY dir;
    std::string name;
    std::string type;
    // The type list a save box offers ("GenBank (*.gb *.gbk)"), the first chosen to begin
    // with; empty for the one type above. On FL_OK type holds the chosen one's first suffix.
    std::vector<std::string> types;
};
