#pragma once

#include "platform/classlib/PWR_CTreeSource.h"

#include <string>

// Supplies the subfolders of a folder tree's item; one program-wide instance serves every tree.
class PDirTreeExpander : public PWR_CTreeSource {
public:
    static PDirTreeExpander& Instance();

    std::vector<PWR_CTreeItemInfo> ListChildren(const PWR_CTreeNodeItem& node) override;
    // The folder an item stands for: the root's path joined with the texts below it.
    static std::string FolderOf(const PWR_CTreeNodeItem& node);
};
