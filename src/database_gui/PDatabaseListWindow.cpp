#include "database_gui/PDatabaseListWindow.h"

#include "common/CommandIds.h"
#include "database/PPrimerDatabaseDoc.h"
#include "database_gui/PPrimerDatabaseWindow.h"
#include "platform/classlib/PWR_NListBox.h"
#include "widgets/PCGlobalUser.h"

PDatabaseListWindow::PDatabaseListWindow(PPrimerDatabaseWindow& owner, const PWR_CRect& region)
    : PWR_PCWindow(owner.GetDocument(), region, "", WSF_NO_MENUBAR, W_CHILD, 0, &owner), owner(owner)
{
    list = new PWR_NListBox(this, GetLocalFrame());
    list->Suspend();
    for (const PDatabasePrimer& database : owner.GetDoc().GetDatabases())
        list->Add(database.GetName());
    list->Resume();
    list->SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    list->SetCommand(CommandIds::kDatabaseChoiceCommand);
}

void PDatabaseListWindow::DoCommand(long command, void* data)
{
    owner.DoCommand(command, data);
}
