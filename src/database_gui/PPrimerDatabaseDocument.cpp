/*
 * Brings up the databases and their window: DoOpen loads the table before BuildWindow makes the
 * window or brings an open one to the front.
 */
#include "database_gui/PPrimerDatabaseDocument.h"

#include "database_gui/PPrimerDatabaseWindow.h"

#include <utility>

PPrimerDatabaseDocument::PPrimerDatabaseDocument(PWR_CApplication* application, long id, PPrimerDatabaseHost& host,
                                                 PMessageSink& messages, const std::string& tablePath)
    : PWR_CDocument(application, id), host(&host), doc(tablePath, messages)
{
}

// The window closed, or goes now; it lets go of the document only as it closes.
PPrimerDatabaseDocument::~PPrimerDatabaseDocument()
{
    // The pointer is cleared before the delete, so GetWindow gives null while the window is going.
    delete std::exchange(window, nullptr);
}

bool PPrimerDatabaseDocument::DoOpen()
{
    if (!doc.LoadDatabases())
        return false;
    BuildWindow();
    return true;
}

bool PPrimerDatabaseDocument::DoSave()
{
    return doc.SaveDatabases();
}

void PPrimerDatabaseDocument::BuildWindow()
{
    if (window != nullptr) {
        window->CloseDatabaseList();
        window->BringToFront();
        return;
    }
    // Both calls come before the window is made, because its constructor reads the current
    // database and the saved flag to set its name field, rows and Save item.
    doc.ShowDatabase(0);
    doc.SetSaved(true);
    window = new PPrimerDatabaseWindow(*this);
}
