#pragma once
// A tree whose items get their children from the tree source when they are expanded. Focus,
// expansion and double clicks send TREEcmd with a PWR_CTreeEvent as data.
#include "platform/classlib/PWR_CNativeView.h"
#include "platform/classlib/PWR_CTreeEvent.h"
#include "platform/classlib/PWR_CTreeNodeItem.h"

#include <map>
#include <memory>

class PWR_CTreeSource;
class QTreeWidgetItem;

class PWR_CTreeView : public PWR_CNativeView {
public:
    PWR_CTreeView(PWR_CSubview* enclosure, const PWR_CRect& region);

    void SetSource(PWR_CTreeSource* newSource) { source = newSource; }
    PWR_CTreeNodeItem* SetRoot(const std::string& text);
    PWR_CTreeNodeItem* GetRoot() const { return root.get(); }
    // Reads the item's children from the source again and shows them opened.
    void Expand(PWR_CTreeNodeItem* node);
    void Collapse(PWR_CTreeNodeItem* node);
    // Moves the focus to the item, as a click would.
    void FocusItem(PWR_CTreeNodeItem* node);
    PWR_CTreeNodeItem* GetFocusItem() const;

private:
    void Report(PWR_CTreeEvent::Kind kind, PWR_CTreeNodeItem* node);
    void ShowChildren(PWR_CTreeNodeItem* node);
    QTreeWidgetItem* ItemOf(const PWR_CTreeNodeItem* node) const;
    PWR_CTreeNodeItem* NodeOf(const QTreeWidgetItem* item) const;
    void Forget(const PWR_CTreeNodeItem* node);

    PWR_CTreeSource* source = nullptr;
    std::unique_ptr<PWR_CTreeNodeItem> root;
    std::map<const PWR_CTreeNodeItem*, QTreeWidgetItem*> items;
    bool expanding = false;
};
