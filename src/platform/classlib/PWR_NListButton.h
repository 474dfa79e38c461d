#pragma once
// A drop-down list of texts; the user's choice sends the command.
#include "platform/classlib/PWR_CNativeView.h"

class PWR_NListButton : public PWR_CNativeView {
public:
    PWR_NListButton(PWR_CSubview* enclosure, const PWR_CRect& region);

    void Add(const std::string& text, int position = -1);
    void Remove(int position);
    void Clear();
    int GetCount() const;
    std::string GetItem(int position) const;
    void SelectItem(int position);
    int GetSelectPosition() const;
    std::string GetSelectedItem() const;
    // Chooses the item as the user would, sending the command.
    void Choose(int position);
};
