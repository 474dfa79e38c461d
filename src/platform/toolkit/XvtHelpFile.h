#pragma once
// An open help file: numbered topics are pages "<topic>.html" in the help folder beside it.
#include <string>

class QTextBrowser;

class XvtHelpFile {
public:
    explicit XvtHelpFile(std::string folder);
    ~XvtHelpFile();
    XvtHelpFile(const XvtHelpFile&) = delete;
    XvtHelpFile& operator=(const XvtHelpFile&) = delete;

    std::string TopicPath(long topic) const;
    // Shows the topic's page, or a line saying that it is missing.
    void Display(long topic);
    std::string GetShownText() const;

private:
    std::string folder;
    QTextBrowser* browser = nullptr;
};
