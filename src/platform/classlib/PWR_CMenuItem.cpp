#include "platform/classlib/PWR_CMenuItem.h"

#include <utility>

PWR_CMenuItem PWR_CMenuItem::Command(long id, std::string text, bool checkable)
{
    PWR_CMenuItem item;
    item.id = id;
    item.text = std::move(text);
    item.checkable = checkable;
    return item;
}

PWR_CMenuItem PWR_CMenuItem::Separator()
{
    PWR_CMenuItem item;
    item.separator = true;
    return item;
}

PWR_CMenuItem PWR_CMenuItem::Submenu(long id, std::string text, std::vector<PWR_CMenuItem> items)
{
    PWR_CMenuItem item;
    item.id = id;
    item.text = std::move(text);
    item.submenu = true;
    item.items = std::move(items);
    return item;
}

std::string PWR_CMenuItem::GetCaption() const
{
    return text.substr(0, text.find('\t'));
}

std::string PWR_CMenuItem::GetShortcut() const
{
    const auto tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}
