#pragma once
// The database list under the name field of the Primer Database window: the names of every
// database; choosing one sends its command to the Primer Database window.
#include "platform/classlib/PWR_PCWindow.h"

class PPrimerDatabaseWindow;
class PWR_NListBox;

class PDatabaseListWindow : public PWR_PCWindow {
public:
    PDatabaseListWindow(PPrimerDatabaseWindow& owner, const PWR_CRect& region);

    PWR_NListBox* GetList() const { return list; }
    void DoCommand(long command, void* data = nullptr) override;

private:
    PPrimerDatabaseWindow& owner;
    PWR_NListBox* list = nullptr;
};
