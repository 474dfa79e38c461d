#pragma once
// One item of a tree view; it owns its children, which the tree's source supplies when the
// item is expanded.
#include "platform/classlib/PWR_CTreeItemInfo.h"

#include <memory>
#include <string>
#include <vector>

class PWR_CTreeNodeItem {
public:
    PWR_CTreeNodeItem(PWR_CTreeItemInfo info, PWR_CTreeNodeItem* parent);

    const std::string& GetText() const { return info.text; }
    // The text's field by tab-separated position; empty when there is no such field.
    std::string GetTabField(int field) const;
    bool IsTerminal() const { return info.terminal; }
    PWR_CTreeNodeItem* GetParent() const { return parent; }
    const std::vector<std::unique_ptr<PWR_CTreeNodeItem>>& GetChildren() const { return children; }
    bool IsLoaded() const { return loaded; }

    void SetChildren(const std::vector<PWR_CTreeItemInfo>& infos);

private:
    PWR_CTreeItemInfo info;
    PWR_CTreeNodeItem* parent;
    std::vector<std::unique_ptr<PWR_CTreeNodeItem>> children;
    bool loaded = false;
};
