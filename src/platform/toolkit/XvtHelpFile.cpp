#include "platform/toolkit/XvtHelpFile.h"

#include "platform/toolkit/XvtQt.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>
#include <utility>

XvtHelpFile::XvtHelpFile(std::string folder) : folder(std::move(folder))
{
}

XvtHelpFile::~XvtHelpFile()
{
    delete browser;
}

std::string XvtHelpFile::TopicPath(long topic) const
{
    return (std::filesystem::path(folder) / (std::to_string(topic) + ".html")).string();
}

std::string XvtHelpFile::PagePath(const std::string& name) const
{
    return (std::filesystem::path(folder) / (name + ".html")).string();
}

void XvtHelpFile::Display(long topic)
{
    Show(TopicPath(topic), "Help topic " + std::to_string(topic) + " is not available.");
}

void XvtHelpFile::DisplayPage(const std::string& name)
{
    Show(PagePath(name), "The help page " + name + " is not available.");
}

void XvtHelpFile::Show(const std::string& path, const std::string& missing)
{
    if (browser == nullptr) {
        browser = new QTextBrowser;
        browser->setWindowTitle("Help");
        browser->resize(600, 450);
        browser->setOpenLinks(true);
        browser->setSearchPaths({XvtToQString(folder)});
    }
    const QString file = XvtToQString(path);
    if (QFile::exists(file))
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
