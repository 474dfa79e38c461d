#pragma once
// The class library's global object: the application, the desktop, new ids, the standard
// font, the screen rectangle and the print manager that the print library plugs in.
#include "platform/classlib/PWR_CFont.h"
#include "platform/classlib/PWR_CRect.h"
#include "platform/toolkit/XvtTypes.h"

class PWR_CApplication;
class PWR_CDesktop;
class PWR_CPrintMgr;
class PWR_CTaskWindow;

class PWR_CGlobalClassLib {
public:
    static PWR_CApplication* GetApplication();
    static void SetApplication(PWR_CApplication* application);
    // The application's task window; null before there is one.
    static PWR_CTaskWindow* GetTaskWindow();
    static PWR_CDesktop* GetDesktop();
    // A new id, different from every id given before.
    static long GetId();
    static PWR_CPrintMgr* GetPrintMgr();
    static void SetPrintMgr(PWR_CPrintMgr* printMgr);
    // While a print job draws a page, views draw into the job's window instead of their own.
    static void SetPrintWindow(WINDOW printWindow);
    static WINDOW GetPrintWindow();
    static PWR_CFont GetSTDFont();
    // The screen in logical units.
    static PWR_CRect GetMAXRect();
};
