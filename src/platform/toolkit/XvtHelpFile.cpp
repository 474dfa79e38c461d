#include "platform/toolkit/XvtHelpFile.h"

#include "platform/toolkit/XvtHelpWindow.h"
#include "platform/toolkit/XvtQt.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>

#include <utility>

XvtHelpFile::XvtHelpFile(std::string folder) : pages(std::move(folder))
{
}

XvtHelpFile::~XvtHelpFile()
{
    delete window.data();
}

void XvtHelpFile::Display(long topic)
{
    Show(TopicPath(topic), "Help topic " + std::to_string(topic) + " is not available.");
}

void XvtHelpFile::DisplayPage(const std::string& name)
{
    Show(pages.PagePath(name).value_or(std::string()), "The help page " + name + " is not available.");
}

void XvtHelpFile::Show(const std::string& path, const std::string& missing)
{
    if (window.isNull())
        window = new XvtHelpWindow(XvtToQString(pages.GetFolder()));
    QTextBrowser* browser = window->GetBrowser();
    const QString file = XvtToQString(path);
    if (!path.empty() && QFile::exists(file))
        browser->setSource(QUrl::fromLocalFile(file));
    else
        browser->setPlainText(XvtToQString(missing));
    window->ComeForward();
}

XvtHelpWindow* XvtHelpFile::GetWindow() const
{
    return window.data();
}

std::string XvtHelpFile::GetShownText() const
{
    return window.isNull() ? std::string() : XvtFromQString(window->GetBrowser()->toPlainText());
}
