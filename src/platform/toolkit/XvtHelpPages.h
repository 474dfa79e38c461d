#pragma once
// The pages of the help folder: a numbered topic is the page "<topic>.html", a named page
// "<name>.html". Only a plain name names a page, so that no name leads out of the folder.
#include <optional>
#include <string>

class XvtHelpPages {
public:
    explicit XvtHelpPages(std::string folder);

    const std::string& GetFolder() const { return folder; }
    std::string TopicPath(long topic) const;
    // Nothing for a name that is empty, holds a '/' or a NUL, or is "." or "..".
    std::optional<std::string> PagePath(const std::string& name) const;

private:
    std::string folder;
};
