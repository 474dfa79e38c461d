#include "platform/classlib/PWR_CMenuBar.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuResource.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/XvtQt.h"

#include <algorithm>

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>

PWR_CMenuBar::PWR_CMenuBar(long resourceId, PWR_CWindow* owner) : resourceId(resourceId), owner(owner)
{
    const auto items = PWR_CMenuResource::Load(resourceId);
    if (!items)
        return;
    for (const PWR_CMenuItem& item : *items) {
        if (item.IsSubmenu())
            menus.push_back(BuildMenu(item));
    }
}

PWR_CMenuBar::~PWR_CMenuBar()
{
    for (QMenu* menu : menus)
        delete menu;
}

QMenu* PWR_CMenuBar::BuildMenu(const PWR_CMenuItem& submenu)
{
    auto* menu = new QMenu(XvtToQString(submenu.GetCaption()));
    submenus[submenu.GetId()] = menu;
    actions[submenu.GetId()] = menu->menuAction();
    for (const PWR_CMenuItem& item : submenu.GetItems())
        AddItem(menu, item);
    return menu;
}

void PWR_CMenuBar::AddItem(QMenu* menu, const PWR_CMenuItem& item, QAction* before)
{
    if (item.IsSeparator()) {
        menu->insertSeparator(before);
        return;
    }
    if (item.IsSubmenu()) {
        QMenu* inner = BuildMenu(item);
        inner->setParent(menu, inner->windowFlags());
        menu->insertMenu(before, inner);
        inner->menuAction()->setEnabled(item.IsEnabled());
        return;
    }
    auto* action = new QAction(XvtToQString(item.GetCaption()), menu);
    menu->insertAction(before, action);
    const std::string shortcut = item.GetShortcut();
    if (!shortcut.empty())
        action->setShortcut(QKeySequence(XvtToQString(shortcut)));
    action->setCheckable(item.IsCheckable());
    action->setChecked(item.IsChecked());
    action->setEnabled(item.IsEnabled());
    const long id = item.GetId();
    action->setData(static_cast<qlonglong>(id));
    QObject::connect(action, &QAction::triggered, action, [this, id, action](bool checked) {
        // The program sets the check mark itself.
        if (action->isCheckable())
            action->setChecked(!checked);
        const auto modifiers = QGuiApplication::keyboardModifiers();
        owner->DoMenuCommand(id, (modifiers & Qt::ShiftModifier) != 0, (modifiers & Qt::ControlModifier) != 0);
    });
    actions[id] = action;
}

bool PWR_CMenuBar::HasItem(long id) const
{
    return actions.count(id) != 0;
}

void PWR_CMenuBar::SetEnabled(long id, bool enabled)
{
    if (const auto found = actions.find(id); found != actions.end())
        found->second->setEnabled(enabled);
}

bool PWR_CMenuBar::IsEnabled(long id) const
{
    const auto found = actions.find(id);
    return found != actions.end() && found->second->isEnabled();
}

void PWR_CMenuBar::SetChecked(long id, bool checked)
{
    if (const auto found = actions.find(id); found != actions.end()) {
        found->second->setCheckable(true);
        found->second->setChecked(checked);
    }
}

bool PWR_CMenuBar::IsChecked(long id) const
{
    const auto found = actions.find(id);
    return found != actions.end() && found->second->isChecked();
}

bool PWR_CMenuBar::IsCheckable(long id) const
{
    const auto found = actions.find(id);
    return found != actions.end() && found->second->isCheckable();
}

std::string PWR_CMenuBar::GetText(long id) const
{
    const auto found = actions.find(id);
    return found != actions.end() ? XvtFromQString(found->second->text()) : std::string();
}

std::string PWR_CMenuBar::GetCaption(long id) const
{
    std::string caption;
    const std::string text = GetText(id);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        caption += text[i];
    }
    return caption;
}

void PWR_CMenuBar::Forget(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* inner = action->menu()) {
            Forget(inner);
            std::erase_if(submenus, [inner](const auto& entry) { return entry.second == inner; });
        }
        std::erase_if(actions, [action](const auto& entry) { return entry.second == action; });
    }
}

void PWR_CMenuBar::ReplaceSubmenu(const PWR_CMenuItem& submenu)
{
    const auto found = submenus.find(submenu.GetId());
    if (found == submenus.end()) {
        menus.push_back(BuildMenu(submenu));
        DoUpdate();
        return;
    }
    QMenu* menu = found->second;
    Forget(menu);
    qDeleteAll(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    menu->clear();
    menu->setTitle(XvtToQString(submenu.GetCaption()));
    for (const PWR_CMenuItem& item : submenu.GetItems())
        AddItem(menu, item);
}

void PWR_CMenuBar::AppendItem(long submenuId, const PWR_CMenuItem& item)
{
    if (const auto found = submenus.find(submenuId); found != submenus.end())
        AddItem(found->second, item);
}

void PWR_CMenuBar::ReplaceItem(long id, const PWR_CMenuItem& replacement)
{
    const auto found = actions.find(id);
    if (found == actions.end())
        return;
    QAction* former = found->second;
    const auto holder = std::find_if(submenus.begin(), submenus.end(),
                                     [former](const auto& entry) { return entry.second->actions().contains(former); });
    if (holder == submenus.end())
        return;
    QMenu* menu = holder->second;
    QMenu* formerMenu = former->menu();
    if (formerMenu != nullptr) {
        Forget(formerMenu);
        std::erase_if(submenus, [formerMenu](const auto& entry) { return entry.second == formerMenu; });
    }
    actions.erase(found);
    AddItem(menu, replacement, former);
    menu->removeAction(former);
    if (formerMenu != nullptr)
        formerMenu->deleteLater();
    else
        former->deleteLater();
}

void PWR_CMenuBar::RemoveItem(long id)
{
    const auto found = actions.find(id);
    if (found == actions.end() || submenus.count(id) != 0)
        return;
    QAction* action = found->second;
    actions.erase(found);
    for (auto& [submenuId, menu] : submenus)
        menu->removeAction(action);
    action->deleteLater();
}

void PWR_CMenuBar::DoUpdate()
{
    PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication();
    if (application != nullptr && application->GetTaskWindow() != nullptr)
        application->GetTaskWindow()->RefreshMenus();
}

bool PWR_CMenuBar::Choose(long id)
{
    const auto found = actions.find(id);
    if (found == actions.end() || !found->second->isEnabled() || submenus.count(id) != 0)
        return false;
    found->second->trigger();
    return true;
}
