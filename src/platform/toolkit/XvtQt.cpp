#include "platform/toolkit/XvtQt.h"

#include <QApplication>
#include <QMainWindow>

QColor XvtToQColor(COLOR color)
{
    return QColor(XvtColorRed(color), XvtColorGreen(color), XvtColorBlue(color));
}

QFont XvtToQFont(const XvtFont& font)
{
    QFont qfont(QString::fromStdString(font.GetSystemFamily()));
    qfont.setPointSize(font.GetSize() > 0 ? font.GetSize() : 8);
    qfont.setBold((font.GetStyle() & XVT_FS_BOLD) != 0);
    qfont.setItalic((font.GetStyle() & XVT_FS_ITALIC) != 0);
    qfont.setUnderline((font.GetStyle() & XVT_FS_UNDERLINE) != 0);
    return qfont;
}

QRect XvtToQRect(const RCT& rect)
{
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

RCT XvtFromQRect(const QRect& rect)
{
    return RCT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

QString XvtToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string XvtFromQString(const QString& text)
{
    return text.toUtf8().toStdString();
}

int XvtCharactersBefore(const QString& text, int utf16Position)
{
    int characters = 0;
    for (int at = 0; at < utf16Position && at < text.size(); ++at) {
        if (!text[at].isLowSurrogate() || at == 0 || !text[at - 1].isHighSurrogate())
            ++characters;
    }
    return characters;
}

int XvtUtf16Position(const QString& text, int characters)
{
    int at = 0;
    for (int counted = 0; counted < characters && at < text.size(); ++counted)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    return at;
}

QWidget* XvtDialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) != nullptr && window->isVisible())
            return window;
    }
    return nullptr;
}
