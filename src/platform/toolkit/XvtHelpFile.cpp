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

void XvtHelpFile::Display(long topic)
{
    if (browser == nullptr) {
        browser = new QTextBrowser;
        browser->setWindowTitle("Help");
        browser->resize(600, 450);
        browser->setOpenLinks(true);
        browser->setSearchPaths({XvtToQString(folder)});
    }
    const QString path = XvtToQString(TopicPath(topic));
    if (QFile::exists(path))
        browser->setSource(QUrl::fromLocalFile(path));
    else
        browser->setPlainText(QString("Help topic %1 is not available.").arg(topic));
    browser->show();
    browser->raise();
}

std::string XvtHelpFile::GetShownText() const
{
    return browser != nullptr ? XvtFromQString(browser->toPlainText()) : std::string();
}
