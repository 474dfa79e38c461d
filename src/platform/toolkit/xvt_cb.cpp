/*
 * Puts text on the system clipboard and reads it back, converting between std::string and QString.
 * Both calls get the clipboard from OpenClipboard and treat a null one as failure.
 */
#include "platform/toolkit/xvt_cb.h"

#include "platform/toolkit/XvtQt.h"
#include "platform/toolkit/XvtResponder.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Returns null when an installed responder refuses the clipboard; without a responder the system
// clipboard is used.
QClipboard* OpenClipboard()
{
    const XvtResponder* responder = XvtResponder::Get();
    return responder != nullptr && responder->RefusesClipboard() ? nullptr : QGuiApplication::clipboard();
}

} // namespace

bool xvt_cb_put_text(const std::string& text)
{
    QClipboard* clipboard = OpenClipboard();
    if (clipboard == nullptr)
        return false;
    const QString put = XvtToQString(text);
    clipboard->setText(put);
    // The text is on the clipboard only once the program owns it.
    return clipboard->text() == put;
}

std::optional<std::string> xvt_cb_get_text()
{
    QClipboard* clipboard = OpenClipboard();
    if (clipboard == nullptr || clipboard->text().isEmpty())
        return std::nullopt;
    return XvtFromQString(clipboard->text());
}
