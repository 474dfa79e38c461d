#pragma once
// The primer databases as a class-library document: it holds the databases and their working
// copy, reads and writes data/PRIMERDB.TBL, and owns the Primer Database window.

#include "database/PPrimerDatabaseDoc.h"
#include "platform/classlib/PWR_CDocument.h"

#include <string>

class PMessageSink;
class PPrimerDatabaseHost;
class PPrimerDatabaseWindow;

class PPrimerDatabaseDocument : public PWR_CDocument {
public:
    // Messages go to the sink: the toolkit's message boxes in the program.
    PPrimerDatabaseDocument(PWR_CApplication* application, long id, PPrimerDatabaseHost& host,
                            PMessageSink& messages, const std::string& tablePath);
    // The window goes first: it reads the document while it goes.
    ~PPrimerDatabaseDocument() override;

    PPrimerDatabaseDoc& GetDoc() { return doc; }
    PPrimerDatabaseHost& GetHost() const { return *host; }
    // The next primer design takes the document over with its databases and window.
    void SetHost(PPrimerDatabaseHost& design) { host = &design; }
    PPrimerDatabaseWindow* GetWindow() const { return window; }
    void SetWindow(PPrimerDatabaseWindow* shown) { window = shown; }

    // Reads the table again and shows the window, or brings the open one to the front; false
    // when the table could not be read and nothing is open.
    bool DoOpen() override;
    // Writes every database; false, with the user told, when the write failed.
    bool DoSave() override;
    void BuildWindow() override;
    bool NeedsSaving() const override { return doc.NeedsSaving(); }

private:
    PPrimerDatabaseHost* host;
    PPrimerDatabaseDoc doc;
    PPrimerDatabaseWindow* window = nullptr;
};
