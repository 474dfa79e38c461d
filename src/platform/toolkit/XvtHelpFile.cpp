#include "platform/toolkit/XvtHelpFile.h"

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
    delete browser;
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
    if (browser == nullptr) {
        browser = new QTextBrowser;
        browser->setWindowTitle("Help");
        browser->resize(600, 450);
        browser->setOpenLinks(true);
        browser->setSearchPaths({XvtToQString(pages.GetFolder())});
    }
    const QString file = XvtToQString(path);
    if (!path.empty() && QFile::exists(file))
        browser->setSource(QUrl::fromLocalFile(file));
    else
        browser->setPlainText(XvtToQString(missing));
    browser->show();
    browser->raise();
}

std::string XvtHelpFile::GetShownText() const
{
    return browser != nullptr ? XvtFromQString(browser->toPlainText()) : std::string();
}
