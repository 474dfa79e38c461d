#pragma once
// An open help file: numbered topics are pages "<topic>.html" in the help folder beside it.
#include "platform/toolkit/XvtHelpPages.h"

#include <QPointer>

#include <string>

class XvtHelpWindow;

class XvtHelpFile {
public:
    explicit XvtHelpFile(std::string folder);
    ~XvtHelpFile();
    XvtHelpFile(const XvtHelpFile&) = delete;
    XvtHelpFile& operator=(const XvtHelpFile&) = delete;

    std::string TopicPath(long topic) const { return pages.TopicPath(topic); }
    // Shows the topic's page, or a line saying that it is missing.
    void Display(long topic);
    // Shows the page "<name>.html" of the help folder, or a line saying that it is missing.
    void DisplayPage(const std::string& name);
    std::string GetShownText() const;
    // The window while it is there; null before the first page.
    XvtHelpWindow* GetWindow() const;

private:
    void Show(const std::string& path, const std::string& missing);

    XvtHelpPages pages;
    // A dialog the window stood over may take it along when it is deleted.
    QPointer<XvtHelpWindow> window;
};
