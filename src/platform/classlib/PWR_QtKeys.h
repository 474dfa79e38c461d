#pragma once
// Qt key and mouse events in the class library's terms.
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_Defs.h"

class QKeyEvent;
class QMouseEvent;

PWR_CKey PWR_KeyFromQt(const QKeyEvent& event);
short PWR_ButtonFromQt(const QMouseEvent& event);
