#include "platform/toolkit/XvtHelpPages.h"

#include <filesystem>
#include <utility>

XvtHelpPages::XvtHelpPages(std::string helpFolder) : folder(std::move(helpFolder)) {}

std::string XvtHelpPages::TopicPath(long topic) const
{
    return (std::filesystem::path(folder) / (std::to_string(topic) + ".html")).string();
}

std::optional<std::string> XvtHelpPages::PagePath(const std::string& name) const
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return std::nullopt;
    return (std::filesystem::path(folder) / (name + ".html")).string();
}
