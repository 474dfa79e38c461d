#pragma once
// One item of a menu: a command, a separator or a submenu with its own items. The text may
// hold '&' before the mnemonic and a tab before the shortcut ("&Open\tCtrl+O").
#include <string>
#include <vector>

class PWR_CMenuItem {
public:
    static PWR_CMenuItem Command(long id, std::string text, bool checkable = false);
    static PWR_CMenuItem Separator();
    static PWR_CMenuItem Submenu(long id, std::string text, std::vector<PWR_CMenuItem> items = {});

    long GetId() const { return id; }
    const std::string& GetText() const { return text; }
    // The text without the shortcut.
    std::string GetCaption() const;
    std::string GetShortcut() const;
    bool IsSeparator() const { return separator; }
    bool IsSubmenu() const { return submenu; }
    bool IsCheckable() const { return checkable; }
    bool IsChecked() const { return checked; }
    bool IsEnabled() const { return enabled; }
    void SetChecked(bool state) { checked = state; }
    void SetEnabled(bool state) { enabled = state; }
    const std::vector<PWR_CMenuItem>& GetItems() const { return items; }
    std::vector<PWR_CMenuItem>& GetItems() { return items; }

private:
    long id = 0;
    std::string text;
    bool separator = false;
    bool submenu = false;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    std::vector<PWR_CMenuItem> items;
};
