#include "primer/PDependentWindow.h"

PDependentWindow::~PDependentWindow()
{
    if (forget && !keeper.expired())
        forget(this);
}

void PDependentWindow::SetRecordKeeper(std::weak_ptr<const void> newKeeper,
                                       std::function<void(PDependentWindow*)> newForget)
{
    keeper = std::move(newKeeper);
    forget = std::move(newForget);
}
