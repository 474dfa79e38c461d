#include "platform/toolkit/xvt_cb.h"

#include "platform/toolkit/XvtQt.h"

#include <QClipboard>
#include <QGuiApplication>

bool xvt_cb_put_text(const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(XvtToQString(text));
    return true;
}

std::optional<std::string> xvt_cb_get_text()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || clipboard->text().isEmpty())
        return std::nullopt;
    return XvtFromQString(clipboard->text());
}
