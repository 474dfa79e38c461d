#pragma once
// A list of texts with single or multiple selection. A selection change sends the command, a
// double click the double-click command.
#include "platform/classlib/PWR_CNativeView.h"

#include <vector>

class PWR_NListBox : public PWR_CNativeView {
public:
    PWR_NListBox(PWR_CSubview* enclosure, const PWR_CRect& region, bool multipleSelection = false);

    // position -1 appends.
    void Add(const std::string& text, int position = -1);
    void Remove(int position);
    void Clear();
    int GetCount() const;
    std::string GetItem(int position) const;
    void SelectItem(int position, bool selected = true);
    void DeselectAll();
    bool IsSelected(int position) const;
    // The first selected position, -1 when none.
    int GetSelectPosition() const;
    std::string GetFirstSelectedItem() const;
    std::vector<int> GetSelectedPositions() const;
    std::vector<std::string> GetSelectedItems() const;
    void SetDoubleCommand(long command) { doubleCommand = command; }
    // Stops and restarts drawing while many items change.
    void Suspend();
    void Resume();
    // Acts as a double click on the item.
    void DoubleClick(int position);

private:
    long doubleCommand = 0;
    bool changing = false;
};
