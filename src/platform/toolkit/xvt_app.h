#pragma once
// Application-wide toolkit calls: pending events, timers, cursors, pointer capture, screen.
#include "platform/toolkit/XvtTypes.h"

#include <functional>

// Runs the events that are waiting; a call made while another one runs returns at once.
void xvt_app_process_pending_events();

// True while a message box, a file dialog or a modal window is open.
bool xvt_app_is_modal_open();

// Waits the milliseconds by the wall clock while events go on being handled.
void xvt_app_wait(long milliseconds);

// Timer events reach the window's sink (XvtWindowSink::OnTimer) every interval milliseconds.
long xvt_timer_create(WINDOW win, long intervalMs);
// The action runs every interval milliseconds, belonging to no window; xvt_timer_destroy ends it.
long xvt_timer_create_action(long intervalMs, std::function<void()> action);
void xvt_timer_destroy(long timerId);
void xvt_timer_destroy_all(WINDOW win);

// A cursor of XvtCursor, or a program cursor number from 100 on.
void xvt_win_set_cursor(WINDOW win, int cursor);
int xvt_win_get_cursor(WINDOW win);
// The window's text caret, drawn from this state in each paint event.
void xvt_win_set_caret_pos(WINDOW win, PNT topLeft);
void xvt_win_set_caret_size(WINDOW win, int width, int height);
void xvt_win_set_caret_visible(WINDOW win, bool visible);
void xvt_win_trap_pointer(WINDOW win);
void xvt_win_release_pointer();

enum XvtScreenAttr { ATTR_SCREEN_WIDTH = 1, ATTR_SCREEN_HEIGHT = 2, ATTR_CTL_RADIO_SIZE = 205 };
long xvt_vobj_get_attr(WINDOW win, XvtScreenAttr attr);
