#include "shell/PDirTreeExpander.h"

#include "platform/classlib/PWR_CTreeNodeItem.h"

#include <algorithm>
#include <filesystem>

PDirTreeExpander& PDirTreeExpander::Instance()
{
    static PDirTreeExpander expander;
    return expander;
}

std::string PDirTreeExpander::FolderOf(const PWR_CTreeNodeItem& node)
{
    std::string part = node.GetTabField(0);
    if (node.GetParent() == nullptr)
        return part;
    const std::string above = FolderOf(*node.GetParent());
    return !above.empty() && above.back() == '/' ? above + part : above + '/' + part;
}

std::vector<PWR_CTreeItemInfo> PDirTreeExpander::ListChildren(const PWR_CTreeNodeItem& node)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(FolderOf(node), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (entries->is_directory(error))
            names.push_back(entries->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<PWR_CTreeItemInfo> children;
    for (const std::string& name : names)
        children.push_back(PWR_CTreeItemInfo{name, false, 0});
    return children;
}
