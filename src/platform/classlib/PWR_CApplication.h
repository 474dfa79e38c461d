#pragma once
// The application object: start-up and shut-down hooks, the main loop with the task window,
// the documents, the units and drawing environment, the print record.
#include "platform/classlib/PWR_CEnvironment.h"
#include "platform/classlib/PWR_CNotifier.h"
#include "platform/toolkit/XvtTypes.h"

#include <memory>
#include <string>
#include <vector>

class PWR_CDocument;
class PWR_CGlobalUser;
class PWR_CTaskWindow;
class PWR_CUnits;

class PWR_CApplication : public PWR_CNotifier {
public:
    PWR_CApplication();
    // Deletes the documents that are left and the task window.
    ~PWR_CApplication() override;

    // Opens the task window with the menu bar, runs StartUp, the event loop and ShutDown.
    int Go(int argc, char** argv, long menuBarId, long aboutBoxId, const std::string& baseName,
           const std::string& appName, const std::string& taskTitle);
    // The task window alone, for Go and for tests that run no event loop.
    void OpenTaskWindow(long menuBarId, const std::string& appName, const std::string& taskTitle);

    virtual void StartUp();
    virtual void ShutDown();
    // Asked before the application ends; false keeps it running. The default closes every
    // document.
    virtual bool DoClose();
    virtual bool DoNew();
    virtual bool DoOpen();
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    // Ends the event loop when DoClose agrees.
    void Quit();
    // Ends the event loop without asking.
    void Terminate();
    // SIGTERM or SIGHUP: what is unsaved is kept as recovery copies, then the loop ends
    // without asking.
    void EndWithoutAsking();
    // Keeps a copy of every unsaved piece of work where the next start finds it; called when the
    // program must end without asking the user: a signal, or the display gone.
    virtual void WriteRecoveryCopies() {}
    bool IsTerminating() const { return terminating; }

    void IApplication(PWR_CGlobalUser* globalUser);
    PWR_CGlobalUser* GetGlobalUser() const { return globalUser.get(); }
    void AddDocument(PWR_CDocument* document);
    void RemoveDocument(PWR_CDocument* document);
    const std::vector<PWR_CDocument*>& GetDocuments() const { return documents; }
    PWR_CTaskWindow* GetTaskWindow() const { return taskWindow; }
    const std::string& GetAppName() const { return appName; }

    // The application keeps the units; they become the global units.
    void SetUnits(std::unique_ptr<PWR_CUnits> units);
    PWR_CUnits* GetUnits() const;
    void SetEnvironment(const PWR_CEnvironment& newEnvironment) { environment = newEnvironment; }
    const PWR_CEnvironment& GetEnvironment() const { return environment; }
    // Made on first use, once the GUI runs.
    PRINT_RCD* GetPrintRecord() const;
    bool DoPageSetUp();

private:
    // The event loop, during which an exit() from inside it (the toolkit's answer to a lost
    // display) keeps the recovery copies and ends the process before any static object goes.
    void RunEventLoop();
    static void EndInsideEventLoop();
    void DeleteDocuments();
    void DeleteTaskWindow();

    std::unique_ptr<PWR_CGlobalUser> globalUser;
    std::vector<PWR_CDocument*> documents;
    PWR_CTaskWindow* taskWindow = nullptr;
    std::unique_ptr<PWR_CUnits> units;
    PWR_CEnvironment environment;
    mutable std::unique_ptr<XvtPrintRecord> printRecord;
    std::string appName;
    bool terminating = false;
};
