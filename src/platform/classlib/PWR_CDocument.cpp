#include "platform/classlib/PWR_CDocument.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/xvt_dm.h"

#include <algorithm>

PWR_CDocument::PWR_CDocument(PWR_CApplication* application, long id) : application(application), id(id)
{
    if (application != nullptr)
        environment = application->GetEnvironment();
}

PWR_CDocument::~PWR_CDocument()
{
    while (!windows.empty())
        delete windows.back();
    if (application != nullptr)
        application->RemoveDocument(this);
}

const PWR_CTypeInfo& PWR_CDocument::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20020, "CDocument");
    return info;
}

bool PWR_CDocument::DoSave()
{
    if (!HasFileSpec())
        return DoSaveAs();
    if (!WriteFile(fileSpec))
        return false;
    needsSaving = false;
    return true;
}

bool PWR_CDocument::DoSaveAs()
{
    FILE_SPEC spec = fileSpec;
    if (xvt_dm_post_file_save(&spec, "Save as:") != FL_OK)
        return false;
    if (!WriteFile(spec))
        return false;
    fileSpec = spec;
    needsSaving = false;
    return true;
}

bool PWR_CDocument::DoOpen()
{
    return true;
}

bool PWR_CDocument::DoClose()
{
    return CloseAll();
}

void PWR_CDocument::BuildWindow()
{
}

bool PWR_CDocument::WriteFile(const FILE_SPEC&)
{
    return true;
}

void PWR_CDocument::AddWindow(PWR_CWindow* window)
{
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.push_back(window);
}

void PWR_CDocument::RemoveWindow(PWR_CWindow* window)
{
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

void PWR_CDocument::CloseWindowsForGood()
{
    CloseAll();
    while (!windows.empty())
        delete windows.back();
}

bool PWR_CDocument::CloseAll()
{
    for (PWR_CWindow* window : std::vector<PWR_CWindow*>(windows))
        window->Close();
    return windows.empty();
}

void PWR_CDocument::UpdateMenus()
{
    for (PWR_CWindow* window : windows)
        window->UpdateMenus();
}

PRINT_RCD* PWR_CDocument::GetPrintRecord() const
{
    return application != nullptr ? application->GetPrintRecord() : nullptr;
}

PWR_CNotifier* PWR_CDocument::GetNextHandler() const
{
    return application;
}
