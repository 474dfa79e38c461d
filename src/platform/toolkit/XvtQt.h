#pragma once
// Conversions between the toolkit's values and Qt's, for the platform layer's own use.
#include "platform/toolkit/XvtFont.h"
#include "platform/toolkit/XvtTypes.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>

QColor XvtToQColor(COLOR color);
QFont XvtToQFont(const XvtFont& font);
QRect XvtToQRect(const RCT& rect);
RCT XvtFromQRect(const QRect& rect);
QString XvtToQString(const std::string& text);
std::string XvtFromQString(const QString& text);
// Qt counts positions in a text in UTF-16 units, the program in characters (TextLength's
// unit); these turn one into the other.
int XvtCharactersBefore(const QString& text, int utf16Position);
int XvtUtf16Position(const QString& text, int characters);

class QWidget;
// The window a box or dialog belongs to: the open modal window, else the active window, else
// the program's main window. Never none while the program shows a window, so that no box opens
// on its own behind the program's windows.
QWidget* XvtDialogParent();
