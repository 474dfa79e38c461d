#pragma once
// A document: its file, whether it needs saving, its windows and its place in the command
// chain between its windows and the application.
#include "platform/classlib/PWR_CEnvironment.h"
#include "platform/classlib/PWR_CNotifier.h"
#include "platform/classlib/PWR_CTypeInfo.h"
#include "platform/toolkit/XvtTypes.h"

#include <vector>

class PWR_CApplication;
class PWR_CWindow;

class PWR_CDocument : public PWR_CNotifier {
public:
    PWR_CDocument(PWR_CApplication* application, long id);
    // Deletes the windows that are still open.
    ~PWR_CDocument() override;

    static const PWR_CTypeInfo& StaticTypeInfo();
    virtual const PWR_CTypeInfo* GetRunTimeTypeInfo() const { return &StaticTypeInfo(); }

    long GetId() const { return id; }
    PWR_CApplication* GetApplication() const { return application; }

    virtual bool NeedsSaving() const { return needsSaving; }
    void SetSave(bool save) { needsSaving = save; }
    const FILE_SPEC& GetFileSpec() const { return fileSpec; }
    void SetFileSpec(const FILE_SPEC& spec) { fileSpec = spec; }
    bool HasFileSpec() const { return !fileSpec.name.empty(); }

    // Saves to the document's file, asking for one first when it has none.
    virtual bool DoSave();
    // Asks for a file ("Save as:") and saves to it.
    virtual bool DoSaveAs();
    virtual bool DoOpen();
    // Closes every window; false when one of them stays open.
    virtual bool DoClose();
    virtual void BuildWindow();
    // Writes the document to its file; the default writes nothing.
    virtual bool WriteFile(const FILE_SPEC& spec);

    void AddWindow(PWR_CWindow* window);
    void RemoveWindow(PWR_CWindow* window);
    const std::vector<PWR_CWindow*>& GetWindows() const { return windows; }
    int GetNumWindows() const { return static_cast<int>(windows.size()); }
    bool CloseAll();
    virtual void UpdateMenus();

    void SetEnvironment(const PWR_CEnvironment& newEnvironment) { environment = newEnvironment; }
    const PWR_CEnvironment& GetEnvironment() const { return environment; }
    PRINT_RCD* GetPrintRecord() const;

protected:
    PWR_CNotifier* GetNextHandler() const override;
    // For the destructor of a document whose windows read it: they close at once, while all of
    // it still stands (the event loop deletes them later, and their destructors do not reach
    // it); one that refuses to close is deleted now.
    void CloseWindowsForGood();

private:
    PWR_CApplication* application;
    long id;
    bool needsSaving = false;
    FILE_SPEC fileSpec;
    std::vector<PWR_CWindow*> windows;
    PWR_CEnvironment environment;
};
