#include "platform/classlib/PWR_CTreeNodeItem.h"

#include <utility>

PWR_CTreeNodeItem::PWR_CTreeNodeItem(PWR_CTreeItemInfo info, PWR_CTreeNodeItem* parent)
    : info(std::move(info)), parent(parent)
{
}

std::string PWR_CTreeNodeItem::GetTabField(int field) const
{
    std::size_t start = 0;
    for (int i = 0; i < field; ++i) {
        start = info.text.find('\t', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    return info.text.substr(start, info.text.find('\t', start) - start);
}

void PWR_CTreeNodeItem::SetChildren(const std::vector<PWR_CTreeItemInfo>& infos)
{
    children.clear();
    for (const PWR_CTreeItemInfo& child : infos)
        children.push_back(std::make_unique<PWR_CTreeNodeItem>(child, this));
    loaded = true;
}
