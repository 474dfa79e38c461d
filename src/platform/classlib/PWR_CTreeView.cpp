#include "platform/classlib/PWR_CTreeView.h"

#include "platform/classlib/PWR_CTreeSource.h"
#include "platform/toolkit/XvtQt.h"

#include <QPersistentModelIndex>
#include <QTimer>
#include <QTreeWidget>

namespace {
QTreeWidget* Tree(QWidget* widget)
{
    return static_cast<QTreeWidget*>(widget);
}

QString Shown(const PWR_CTreeNodeItem& node)
{
    return XvtToQString(node.GetTabField(0));
}
} // namespace

PWR_CTreeView::PWR_CTreeView(PWR_CSubview* enclosure, const PWR_CRect& region) : PWR_CNativeView(enclosure, region)
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    AttachWidget(tree);
    QObject::connect(tree, &QTreeWidget::itemExpanded, GetContext(), [this](QTreeWidgetItem* item) {
        PWR_CTreeNodeItem* node = NodeOf(item);
        if (expanding || node == nullptr)
            return;
        if (!node->IsLoaded())
            Expand(node);
        else
            Report(PWR_CTreeEvent::EXPANDED, node);
    });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, GetContext(),
                     [this](QTreeWidgetItem* item) { Report(PWR_CTreeEvent::COLLAPSED, NodeOf(item)); });
    QObject::connect(tree, &QTreeWidget::currentItemChanged, GetContext(), [this](QTreeWidgetItem* item) {
        if (item != nullptr)
            Report(PWR_CTreeEvent::FOCUS, NodeOf(item));
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, GetContext(),
                     [this](QTreeWidgetItem* item) { Report(PWR_CTreeEvent::DOUBLE_CLICK, NodeOf(item)); });
}

PWR_CTreeNodeItem* PWR_CTreeView::SetRoot(const std::string& text)
{
    QTreeWidget* tree = Tree(GetWidget());
    tree->blockSignals(true);
    tree->clear();
    items.clear();
    root = std::make_unique<PWR_CTreeNodeItem>(PWR_CTreeItemInfo{text, false, 0}, nullptr);
    auto* item = new QTreeWidgetItem(tree, QStringList{Shown(*root)});
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    items[root.get()] = item;
    tree->blockSignals(false);
    return root.get();
}

void PWR_CTreeView::Expand(PWR_CTreeNodeItem* node)
{
    if (node == nullptr || ItemOf(node) == nullptr || node->IsTerminal())
        return;
    for (const auto& child : node->GetChildren())
        Forget(child.get());
    node->SetChildren(source != nullptr ? source->ListChildren(*node) : std::vector<PWR_CTreeItemInfo>{});
    ShowChildren(node);
    Report(PWR_CTreeEvent::EXPANDED, node);
}

void PWR_CTreeView::ShowChildren(PWR_CTreeNodeItem* node)
{
    QTreeWidgetItem* item = ItemOf(node);
    expanding = true;
    // Closed first, so that the view keeps no layout of items that go.
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setExpanded(false);
    qDeleteAll(item->takeChildren());
    for (const auto& child : node->GetChildren()) {
        auto* childItem = new QTreeWidgetItem(item, QStringList{Shown(*child)});
        childItem->setChildIndicatorPolicy(child->IsTerminal() ? QTreeWidgetItem::DontShowIndicator
                                                               : QTreeWidgetItem::ShowIndicator);
        items[child.get()] = childItem;
    }
    item->setChildIndicatorPolicy(node->GetChildren().empty() ? QTreeWidgetItem::DontShowIndicator
                                                              : QTreeWidgetItem::ShowIndicator);
    item->setExpanded(true);
    expanding = false;
}

void PWR_CTreeView::Collapse(PWR_CTreeNodeItem* node)
{
    if (QTreeWidgetItem* item = ItemOf(node))
        item->setExpanded(false);
}

void PWR_CTreeView::FocusItem(PWR_CTreeNodeItem* node)
{
    QTreeWidgetItem* item = ItemOf(node);
    if (item == nullptr)
        return;
    QTreeWidget* tree = Tree(GetWidget());
    tree->setCurrentItem(item);
    // A tree made before its window shows has no viewport to scroll yet; the first turn of
    // the event loop comes after the showing.
    const QPersistentModelIndex focused(tree->currentIndex());
    QTimer::singleShot(0, tree, [tree, focused] {
        if (focused.isValid())
            tree->scrollTo(focused, QAbstractItemView::PositionAtCenter);
    });
}

PWR_CTreeNodeItem* PWR_CTreeView::GetFocusItem() const
{
    return NodeOf(Tree(GetWidget())->currentItem());
}

void PWR_CTreeView::Report(PWR_CTreeEvent::Kind kind, PWR_CTreeNodeItem* node)
{
    if (node == nullptr)
        return;
    PWR_CTreeEvent event{kind, node};
    DoCommand(TREEcmd, &event);
}

QTreeWidgetItem* PWR_CTreeView::ItemOf(const PWR_CTreeNodeItem* node) const
{
    const auto found = items.find(node);
    return found != items.end() ? found->second : nullptr;
}

PWR_CTreeNodeItem* PWR_CTreeView::NodeOf(const QTreeWidgetItem* item) const
{
    for (const auto& [node, shown] : items) {
        if (shown == item)
            return const_cast<PWR_CTreeNodeItem*>(node);
    }
    return nullptr;
}

void PWR_CTreeView::Forget(const PWR_CTreeNodeItem* node)
{
    for (const auto& child : node->GetChildren())
        Forget(child.get());
    items.erase(node);
}
