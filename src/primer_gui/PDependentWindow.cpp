#include "primer_gui/PDependentWindow.h"

#include "primer/ThermodynamicModelNote.h"

PDependentWindow::~PDependentWindow()
{
    LeaveRecord();
}

void PDependentWindow::SetRecordKeeper(std::weak_ptr<const void> newKeeper,
                                       std::function<void(PDependentWindow*)> newForget)
{
    keeper = std::move(newKeeper);
    forget = std::move(newForget);
}

// The record lets go of the window as it closes, not when the event loop deletes it later.
void PDependentWindow::Close()
{
    LeaveRecord();
    PWR_PCWindow::Close();
}

void PDependentWindow::LeaveRecord()
{
    if (forget && !keeper.expired())
        forget(this);
    forget = nullptr;
}

bool PDependentWindow::NameTheModelInForce(const std::string& title)
{
    const std::string named = WithThermodynamicModel(title);
    if (named == GetTitle())
        return false;
    SetTitle(named);
    return true;
}
