#pragma once

class PWR_CKey;
class PWR_CRect;
class PWR_CWindow;

// The key handler that the program's dialogs share: Enter sends OK, every other key
// goes to the class library's window key handling.
void DialogDoKey(PWR_CWindow& dialog, const PWR_CKey& key);

// The buttons every dialog answers alike: Cancel closes it, Help opens its help topic.
// True when the command was one of them, so the caller's own switch may skip it.
bool DialogDoCancelOrHelp(PWR_CWindow& dialog, long command, long helpTopic);

// The application's task window, the parent of the program's dialogs; null without one.
PWR_CWindow* DialogParentWindow();

// A rectangle of the size in the global logical units, centred on the screen.
PWR_CRect MakeScreenRect(int width, int height);
