#pragma once
// Supplies the children of a tree item when the item is expanded.
#include "platform/classlib/PWR_CTreeItemInfo.h"

#include <vector>

class PWR_CTreeNodeItem;

class PWR_CTreeSource {
public:
    virtual ~PWR_CTreeSource() = default;
    virtual std::vector<PWR_CTreeItemInfo> ListChildren(const PWR_CTreeNodeItem& node) = 0;
};
