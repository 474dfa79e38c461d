#pragma once
// A window's menu bar, made from a menu resource. Items are addressed by their ids; choosing
// one sends the id to the owning window's DoMenuCommand.
#include "platform/classlib/PWR_CMenuItem.h"

#include <map>
#include <string>
#include <vector>

class PWR_CWindow;
class QAction;
class QMenu;

class PWR_CMenuBar {
public:
    PWR_CMenuBar(long resourceId, PWR_CWindow* owner);
    ~PWR_CMenuBar();
    PWR_CMenuBar(const PWR_CMenuBar&) = delete;
    PWR_CMenuBar& operator=(const PWR_CMenuBar&) = delete;

    long GetResourceId() const { return resourceId; }
    bool HasItem(long id) const;
    void SetEnabled(long id, bool enabled);
    bool IsEnabled(long id) const;
    void SetChecked(long id, bool checked);
    bool IsChecked(long id) const;
    bool IsCheckable(long id) const;
    // The item's text without mnemonic marks and shortcut.
    std::string GetCaption(long id) const;
    std::string GetText(long id) const;

    // Replaces the items of a submenu (a missing one is added at the end of the bar).
    void ReplaceSubmenu(const PWR_CMenuItem& submenu);
    void AppendItem(long submenuId, const PWR_CMenuItem& item);
    // Puts another item, a command or a submenu, in the place of the item `id`.
    void ReplaceItem(long id, const PWR_CMenuItem& replacement);
    void RemoveItem(long id);
    void DoUpdate();

    const std::vector<QMenu*>& GetMenus() const { return menus; }
    // Runs the item as if the user chose it; false when it is missing or disabled.
    bool Choose(long id);

private:
    QMenu* BuildMenu(const PWR_CMenuItem& submenu);
    // Before `before`, or at the end without it.
    void AddItem(QMenu* menu, const PWR_CMenuItem& item, QAction* before = nullptr);
    void Forget(QMenu* menu);

    long resourceId;
    PWR_CWindow* owner;
    std::vector<QMenu*> menus;
    std::map<long, QAction*> actions;
    std::map<long, QMenu*> submenus;
};
