#include "platform/os/OsXDisplay.h"

#include <xcb/xcb.h>

bool OsXDisplay::Answers(const char* display)
{
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}
